#pragma once
// The timer simulator behind a serial cable (a pseudo-terminal served by a
// thread) or on the fake HID bus.

#include "framework/link/hcHidCom.h"
#include "platform/hid/fake_hid.h"
#include "testsupport/simulator/pty_instrument.h"
#include "testsupport/timer_simulator/timer_simulator.h"

namespace testsupport {

// The timer behind a serial cable.
using TimerPty = PtyServer<TimerSimulator>;

// Plugs a device with the maker's identifiers (or another vendor's) into the bus; each output
// report's data goes to the simulator at once and its answer is queued as
// input reports. The simulator and the bus must outlive the device.
platform::FakeHidDevice& PlugTimerHid(TimerSimulator& simulator, platform::FakeHidBackend& bus,
                                      std::uint16_t vendorId = CHidCom::kDefaultVendorId);

}  // namespace testsupport
