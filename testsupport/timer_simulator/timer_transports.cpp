#include "testsupport/timer_simulator/timer_transports.h"

#include "testsupport/simulator/hid_instrument.h"

namespace testsupport {

platform::FakeHidDevice& PlugTimerHid(TimerSimulator& simulator, platform::FakeHidBackend& bus,
                                      std::uint16_t vendorId) {
    platform::FakeHidDevice& device = bus.AddDevice(vendorId, CHidCom::kFirstProductId);
    device.onWrite = [&simulator, &device](const std::vector<std::uint8_t>& report) {
        device.QueueInput(simulator.Receive(platform::HidReportData(report)), kSimInputReportData);
    };
    // The transducer read-out goes on by itself: each wait for a report with
    // none queued gets the next round.
    device.onIdle = [&simulator, &device] { device.QueueInput(simulator.Idle(), kSimInputReportData); };
    return device;
}

}  // namespace testsupport
