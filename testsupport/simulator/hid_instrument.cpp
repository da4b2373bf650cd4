/*
 * Connects a fake HID device to the simulator: each report the program writes is answered by
 * queued input reports, and a cut link unplugs the device.
 */
#include "testsupport/simulator/hid_instrument.h"

namespace testsupport {

HidInstrument::HidInstrument(InstrumentSimulator& simulator, platform::FakeHidBackend& bus,
                             std::uint16_t vendorId, std::uint16_t productId)
    : simulator_(simulator), device_(bus.AddDevice(vendorId, productId)) {
    device_.onWrite = [this](const std::vector<std::uint8_t>& report) {
        device_.QueueInput(simulator_.Receive(platform::HidReportData(report)), kSimInputReportData);
        // This is checked after the answer is queued, so the bytes sent up to the cut are queued
        // before the unplug.
        if (simulator_.IsCut()) device_.plugged = false;
    };
}

}  // namespace testsupport
