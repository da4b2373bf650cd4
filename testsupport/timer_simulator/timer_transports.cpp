#include "testsupport/timer_simulator/timer_transports.h"

#include <poll.h>
#include <unistd.h>

#include "framework/link/hcHidCom.h"
#include "testsupport/simulator/hid_instrument.h"

namespace testsupport {

TimerPty::TimerPty(TimerSimulator& simulator) : simulator_(simulator) {
    if (pty_.ok()) thread_ = std::thread([this] { Serve(); });
}

TimerPty::~TimerPty() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void TimerPty::Serve() {
    std::string pending;  // answers the line has not taken yet
    while (!stop_) {
        pollfd waitFor{pty_.MasterFd(), static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
        ::poll(&waitFor, 1, 20);
        char buffer[4096];
        ssize_t got = ::read(pty_.MasterFd(), buffer, sizeof buffer);
        if (got > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            pending += simulator_.Receive(std::string_view(buffer, static_cast<std::size_t>(got)));
        }
        if (!pending.empty()) {
            ssize_t put = ::write(pty_.MasterFd(), pending.data(), pending.size());
            if (put > 0) pending.erase(0, static_cast<std::size_t>(put));
        }
    }
}

platform::FakeHidDevice& PlugTimerHid(TimerSimulator& simulator, platform::FakeHidBackend& bus) {
    platform::FakeHidDevice& device = bus.AddDevice(CHidCom::kDefaultVendorId, CHidCom::kFirstProductId);
    device.onWrite = [&simulator, &device](const std::vector<std::uint8_t>& report) {
        device.QueueInput(simulator.Receive(platform::HidReportData(report)), kSimInputReportData);
    };
    return device;
}

}  // namespace testsupport
