#pragma once
// What the device detection dialog (dlgDeviceDetect) shows and runs, kept
// apart from the window so it is tested without a display.

#include <string>

class hcDevice;

class hcDeviceDetectJob {
public:
    static constexpr char kCaption[] = "Please Wait";
    static constexpr char kStartMessage[] = "Searching for Device ...";
    // The dialog shows the port being tried this often.
    static constexpr int kTickIntervalMs = 500;

    explicit hcDeviceDetectJob(hcDevice& device) : device_(device) {}

    // "Searching for Device on <port> ..." with the port the link is trying.
    std::string TickMessage() const;
    // The detection itself; the link's detected flag tells the outcome.
    void Run();

private:
    hcDevice& device_;
};
