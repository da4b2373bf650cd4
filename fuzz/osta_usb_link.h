#pragma once
// Ostaline's device on the simulated instrument over USB, as the link targets
// drive it: made once for the whole run (the link's buffers are large), with
// a clock on which every wait ends at once.

#include <memory>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/device/ostaDevice.h"
#include "platform/hid/fake_hid.h"
#include "testsupport/link/simulated_link.h"

namespace fuzz {

struct OstaUsbLink {
    OstaUsbLink() { link.Attach(device); }
    platform::FakeHidDevice& Usb() { return *link.UsbDevice(); }

    testsupport::SimulatedLink link{testsupport::LinkTransport::Usb};
    ostaDevice device;
};

// The run's link, with what earlier inputs left in its logs cleared: the
// messages shown, the reports the fake USB device took and the commands the
// simulator heard, which would otherwise grow for the whole run.
inline OstaUsbLink& SharedOstaUsbLink() {
    static RushingClock clock;
    static platform::ScopedClock rushing(clock);
    static const auto shared = std::make_unique<OstaUsbLink>();
    shared->link.ui->shown.clear();
    shared->link.ui->prompts.clear();
    shared->Usb().writtenReports.clear();
    shared->Usb().events.clear();
    shared->link.With([](testsupport::InstrumentSimulator& simulator) {
        simulator.commands.clear();
        simulator.operateBlocks.clear();
    });
    return *shared;
}

}  // namespace fuzz
