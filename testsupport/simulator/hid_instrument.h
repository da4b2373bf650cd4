#pragma once
// The simulator behind USB: a device on the fake HID bus with the maker's
// vendor identifier. Each output report's data goes to the simulator at once,
// and its answer is queued as input reports of 64 data bytes, zero-padded.
// A cut link unplugs the device.

#include <cstdint>

#include "framework/link/hcHidCom.h"
#include "platform/hid/fake_hid.h"
#include "testsupport/simulator/instrument_simulator.h"

namespace testsupport {

inline constexpr std::size_t kSimInputReportData = 64;

class HidInstrument {
public:
    // Plugs a device into the bus; the simulator and the bus must outlive this object.
    HidInstrument(InstrumentSimulator& simulator, platform::FakeHidBackend& bus,
                  std::uint16_t vendorId = CHidCom::kDefaultVendorId, std::uint16_t productId = 0x8001);

    platform::FakeHidDevice& Device() { return device_; }

private:
    InstrumentSimulator& simulator_;
    platform::FakeHidDevice& device_;
};

}  // namespace testsupport
