#pragma once
// The HID backend: how the framework's USB port reaches human-interface
// devices. The port class talks only to this interface; the program uses the
// hidapi implementation (hid_backend_hidapi.cpp), tests an in-memory fake
// (fake_hid.h) or the instrument simulator on top of it.
//
// Reports are byte arrays whose byte 0 is the report identifier (0 for a
// device without numbered reports, like the instruments); the data follows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

enum class HidWaitResult { Ready, TimedOut, Failed };

// One open device.
class HidDevice {
public:
    virtual ~HidDevice() = default;
    // Writes one output report (report[0] the identifier); false unless the
    // whole report was taken.
    virtual bool WriteReport(const std::uint8_t* report, std::size_t length) = 0;
    // Asks for the next input report. Reports that arrive from now on are kept
    // for WaitRead, so a command written after this call cannot lose its answer.
    virtual void PostRead() = 0;
    // Waits up to timeoutMs for the report asked for. On Ready, report[0] holds
    // the identifier and *length the bytes stored (never more than capacity).
    virtual HidWaitResult WaitRead(std::uint32_t timeoutMs, std::uint8_t* report,
                                   std::size_t capacity, std::size_t* length) = 0;
    // Gives up the request made by PostRead.
    virtual void CancelRead() = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // The HID devices present now.
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Opens a device for reading and writing; nullptr when it cannot be opened.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
};

// The backend in force: hidapi unless one was installed.
HidBackend& SystemHid();
// Installs a backend; nullptr restores hidapi. The caller keeps ownership.
void SetSystemHid(HidBackend* backend);

// Installs a backend for the lifetime of the guard.
class ScopedHid {
public:
    explicit ScopedHid(HidBackend& backend) : previous_(&SystemHid()) { SetSystemHid(&backend); }
    ~ScopedHid() { SetSystemHid(previous_); }
    ScopedHid(const ScopedHid&) = delete;
    ScopedHid& operator=(const ScopedHid&) = delete;

private:
    HidBackend* previous_;
};

}  // namespace platform
