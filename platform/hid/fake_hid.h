#pragma once
// An in-memory HID bus for tests: devices the test plugs in, input reports it
// queues, and a record of what the port under test did (posted reads, written
// reports, cancels) in order. A wait with no queued report times out at once,
// so time-outs cost no real time.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid/hid_backend.h"

namespace platform {

struct FakeHidDevice {
    HidDeviceInfo info;
    bool plugged = true;
    bool canOpen = true;
    int failWrites = 0;  // the next n report writes fail
    int openCount = 0;

    // Input reports waiting for the port, each with its identifier at byte 0.
    std::deque<std::vector<std::uint8_t>> inputReports;
    // Every output report the device took, as written.
    std::vector<std::vector<std::uint8_t>> writtenReports;
    // "post", "write", "write failed", "cancel" in the order the port did them.
    std::vector<std::string> events;
    // Called with each output report taken (the simulator answers from here).
    std::function<void(const std::vector<std::uint8_t>&)> onWrite;
    // Called when the port waits for a report and none is queued: a device
    // that sends of itself queues its next reports here.
    std::function<void()> onIdle;

    // Queues data as input reports of reportDataSize bytes after identifier 0,
    // the last one padded with zero bytes.
    void QueueInput(std::string_view data, std::size_t reportDataSize = 64);
};

class FakeHidBackend final : public HidBackend {
public:
    FakeHidDevice& AddDevice(std::uint16_t vendorId, std::uint16_t productId);

    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;

private:
    std::deque<FakeHidDevice> devices_;  // a deque keeps references stable
};

// The data bytes of an output report: the bytes after the identifier without
// the zero padding at its end. Zero bytes inside the data stay (a command may
// hold one, as the timer's 'X', 0, n, CR for contacts 10 to 12).
std::string HidReportData(const std::vector<std::uint8_t>& report);

}  // namespace platform
