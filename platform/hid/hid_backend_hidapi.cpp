// The hidapi implementation of the HID backend (hidraw on Linux). The kernel
// queues a device's input reports from the moment it is opened, so a posted
// read needs no action here: WaitRead takes the next queued report.

#include <hidapi/hidapi.h>

#include <climits>

#include "platform/hid/hid_backend.h"

namespace platform {
namespace {

class HidapiDevice final : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }

    bool WriteReport(const std::uint8_t* report, std::size_t length) override {
        int written = hid_write(device_, report, length);
        return written >= 0 && static_cast<std::size_t>(written) == length;
    }

    void PostRead() override {}

    HidWaitResult WaitRead(std::uint32_t timeoutMs, std::uint8_t* report, std::size_t capacity,
                           std::size_t* length) override {
        *length = 0;
        if (capacity < 2) return HidWaitResult::Failed;
        // hidraw hands out an unnumbered report without its identifier byte.
        int wait = timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs);
        int got = hid_read_timeout(device_, report + 1, capacity - 1, wait);
        if (got < 0) return HidWaitResult::Failed;
        if (got == 0) return HidWaitResult::TimedOut;
        report[0] = 0;
        *length = static_cast<std::size_t>(got) + 1;
        return HidWaitResult::Ready;
    }

    void CancelRead() override {}

private:
    hid_device* device_;
};

class HidapiBackend final : public HidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate() override {
        std::vector<HidDeviceInfo> found;
        if (!Init()) return found;
        hid_device_info* list = hid_enumerate(0, 0);
        for (hid_device_info* info = list; info; info = info->next) {
            if (info->path) found.push_back({info->path, info->vendor_id, info->product_id});
        }
        hid_free_enumeration(list);
        return found;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        if (!Init()) return nullptr;
        hid_device* device = hid_open_path(path.c_str());
        if (!device) return nullptr;
        return std::make_unique<HidapiDevice>(device);
    }

private:
    bool Init() {
        if (!initialised_) initialised_ = hid_init() == 0;
        return initialised_;
    }
    bool initialised_ = false;
};

HidapiBackend g_hidapi;
HidBackend* g_backend = &g_hidapi;

}  // namespace

HidBackend& SystemHid() { return *g_backend; }

void SetSystemHid(HidBackend* backend) { g_backend = backend ? backend : &g_hidapi; }

}  // namespace platform
