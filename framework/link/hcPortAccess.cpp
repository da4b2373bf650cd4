/*
 * Sorts the system error of a failed port open into refused, busy and gone, and builds the text
 * shown for each case, naming the ports by their display names. A refused port's text names both
 * remedies: the group dialout for serial and the udev rule for USB.
 */
#include "framework/link/hcPortAccess.h"

#include <unistd.h>

#include <cerrno>

#include "platform/text/cp1252.h"

bool IsAccessRefused(int error) { return error == EACCES || error == EPERM; }

bool IsDeviceAccessRefused(const std::string& path) {
    // access checks against the real user, and a missing file fails with ENOENT, which is not a
    // refusal, so a file that is not there gives false.
    return ::access(path.c_str(), R_OK | W_OK) != 0 && IsAccessRefused(errno);
}

namespace {

std::string JoinedNames(const std::vector<std::string>& ports) {
    std::string names;
    // The first name gets no separator: {"a", "b"} becomes "a, b", with each name in its display
    // form.
    for (const std::string& port : ports) names += (names.empty() ? "" : ", ") + platform::NameForDisplay(port);
    return names;
}

}  // namespace

bool IsPortBusy(int error) { return error == EBUSY; }

std::string PortBusyText(const std::vector<std::string>& ports) {
    return JoinedNames(ports) + (ports.size() > 1 ? " are" : " is") +
           " in use by another program.\r\r"
           "Close the program that holds the port (another window of this program, too), or choose another port.";
}

bool IsPortGone(int error) { return error == ENOENT || error == ENODEV || error == ENXIO; }

std::string PortGoneText(const std::string& port) {
    return platform::NameForDisplay(port) +
           " is not there: the instrument or its adapter was unplugged or switched off.\r\r"
           "Connect the instrument, switch it on and try again.";
}

std::string PortRefusedText(const std::vector<std::string>& ports) {
    const std::string names = JoinedNames(ports);
    return "Permission to open " + names +
           " was refused.\r\r"
           "For a serial port, add your user to the group dialout "
           "(sudo usermod -aG dialout $USER), then log out and in again.\r"
           "For the USB instrument, install the udev rule given in the README "
           "(/etc/udev/rules.d/70-halcyra-instrument.rules).";
}
