/*
 * Checks the natural ordering of device paths, and that the system's listing comes back sorted by
 * it and replaces whatever the vector held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/serial/serial_port.h"

namespace {

TEST(SerialPortList, SortsDevicePathsWithNumbersByValue) {
    // ttyS02x must land between ttyS2 and ttyS10, since its digit run counts as 2.
    std::vector<std::string> paths = {"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2",
                                      "/dev/ttyACM1", "/dev/ttyS02x", "/dev/ttyS1"};
    std::sort(paths.begin(), paths.end(), platform::SerialPathLess);
    EXPECT_EQ(paths, (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyS1", "/dev/ttyS2",
                                               "/dev/ttyS02x", "/dev/ttyS10", "/dev/ttyUSB0"}));
}

TEST(SerialPortList, ListingTheSystemPortsGivesASortedList) {
    // The stale entry must be gone afterwards.
    std::vector<std::string> paths = {"stale"};
    if (!platform::ListSerialPorts(paths)) GTEST_SKIP() << "the system's port list cannot be read here";
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end(), platform::SerialPathLess));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "stale"), 0);
}

}  // namespace
