#pragma once
// A port the user may not open: the system refuses the serial device to users
// outside the group that owns it, and the instrument's USB device to everyone
// until a udev rule gives the logged-in user access; and a serial port another
// program holds for itself (this program opens its port that way, too). Such a
// port is told with what to do about it, never as a missing instrument; and a
// port that went away is named as such, never blamed on permissions.

#include <string>
#include <vector>

// True for the system errors of a refused open (EACCES, EPERM).
bool IsAccessRefused(int error);
// True when the device file exists and the process may not open it for
// reading and writing.
bool IsDeviceAccessRefused(const std::string& path);
// "Permission to open <ports, joined by ", "> was refused.", then what to do:
// the group dialout for a serial port, the README's udev rule for USB.
std::string PortRefusedText(const std::vector<std::string>& ports);
// True for the system error of a port another program holds (EBUSY).
bool IsPortBusy(int error);
// "<ports> is in use by another program." ("are" for several), then what to do.
std::string PortBusyText(const std::vector<std::string>& ports);
// True for the system errors of a device that is not there (ENOENT, ENODEV,
// ENXIO): an instrument or adapter unplugged or switched off.
bool IsPortGone(int error);
// "<port> is not there: ..." with what happened and what to do.
std::string PortGoneText(const std::string& port);
