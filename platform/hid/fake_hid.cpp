/*
 * Implements the test HID bus: each handle that Open returns acts on a FakeHidDevice held by the
 * backend, so a test steers and inspects the port through that struct. Writes and reads fail while
 * the device is unplugged; a read takes the next queued report or times out at once. QueueInput
 * splits data into zero-padded reports, and HidReportData strips that padding from an output
 * report.
 */
#include "platform/hid/fake_hid.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

class FakeHandle final : public HidDevice {
public:
    // Refers into the backend's deque, so the handle must not outlive the backend.
    explicit FakeHandle(FakeHidDevice& device) : device_(device) {}

    bool WriteReport(const std::uint8_t* report, std::size_t length) override {
        if (!device_.plugged) return false;
        if (device_.failWrites > 0) {
            // Counts down: failWrites = 2 fails the next two writes and lets the third through.
            --device_.failWrites;
            device_.events.push_back("write failed");
            return false;
        }
        device_.events.push_back("write");
        device_.writtenReports.emplace_back(report, report + length);
        // The report is stored before onWrite runs, so a simulator answering from onWrite already
        // finds it in writtenReports.
        if (device_.onWrite) device_.onWrite(device_.writtenReports.back());
        return true;
    }

    void PostRead() override { device_.events.push_back("post"); }

    HidWaitResult WaitRead(std::uint32_t, std::uint8_t* report, std::size_t capacity,
                           std::size_t* length) override {
        *length = 0;
        if (!device_.plugged) return HidWaitResult::Failed;
        // onIdle gets one chance to queue reports; if it queues none the wait times out at once.
        if (device_.inputReports.empty() && device_.onIdle) device_.onIdle();
        if (device_.inputReports.empty()) return HidWaitResult::TimedOut;
        const std::vector<std::uint8_t>& next = device_.inputReports.front();
        *length = std::min(capacity, next.size());
        std::memcpy(report, next.data(), *length);
        device_.inputReports.pop_front();
        return HidWaitResult::Ready;
    }

    void CancelRead() override { device_.events.push_back("cancel"); }

private:
    FakeHidDevice& device_;
};

}  // namespace

void FakeHidDevice::QueueInput(std::string_view data, std::size_t reportDataSize) {
    for (std::size_t at = 0; at < data.size(); at += reportDataSize) {
        // Byte 0 stays 0 as the identifier; 70 bytes with size 64 make two 65-byte reports, the
        // second holding 6 data bytes and 58 zeros.
        std::vector<std::uint8_t> report(reportDataSize + 1, 0);
        std::size_t take = std::min(reportDataSize, data.size() - at);
        std::memcpy(report.data() + 1, data.data() + at, take);
        inputReports.push_back(std::move(report));
    }
}

FakeHidDevice& FakeHidBackend::AddDevice(std::uint16_t vendorId, std::uint16_t productId) {
    FakeHidDevice& device = devices_.emplace_back();
    // Paths follow the order of adding, so the first device is /dev/fakehid0.
    device.info = {"/dev/fakehid" + std::to_string(devices_.size() - 1), vendorId, productId};
    return device;
}

std::vector<HidDeviceInfo> FakeHidBackend::Enumerate() {
    std::vector<HidDeviceInfo> present;
    for (const FakeHidDevice& device : devices_) {
        if (device.plugged) present.push_back(device.info);
    }
    return present;
}

std::unique_ptr<HidDevice> FakeHidBackend::Open(const std::string& path) {
    for (FakeHidDevice& device : devices_) {
        if (device.info.path == path && device.plugged && device.canOpen) {
            ++device.openCount;
            return std::make_unique<FakeHandle>(device);
        }
    }
    return nullptr;
}

std::string HidReportData(const std::vector<std::uint8_t>& report) {
    std::size_t end = report.size();
    while (end > 1 && report[end - 1] == 0) --end;
    return end > 1 ? std::string(report.begin() + 1, report.begin() + static_cast<std::ptrdiff_t>(end)) : std::string();
}

}  // namespace platform
