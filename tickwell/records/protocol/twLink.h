#pragma once
// The timer link: every exchange with the timer goes through these functions,
// which send to and read from the USB HID port or the serial port (the globals
// g_hidPort and g_serialPort), chosen by g_systemConfig.usbEnabled at every
// call, so a change of the setting takes effect at the next exchange. There is
// no fallback from one port to the other. Results are 1 for success and 0 for
// failure; only CommInit shows a message.

#include <cstdint>
#include <string>

inline constexpr int kTimerBaudRate = 115200;
inline constexpr int kSerialReadTimeoutMs = 3000;  // CommRead with -1 on the serial port
inline constexpr int kUsbReadTimeoutMs = 8000;     // CommRead with -1 over USB

// True when the link in use is USB.
bool UsbLinkSelected();

// Opens the link: the HID port (looking for the vendor identifier of the
// setting USBVendorId), or the serial port COM(comPort + 1) at 115200
// baud with the byte after a line's CR dropped. On failure returns 0 after
// one message: the serial port's own (which names the cause), or "Can't
// initialize communications port" for USB (with the cause when known). An
// open port is reused; a serial port whose timer went away is closed and its
// number looked up anew.
int CommInit();
// After the link failed: the port in use when it went away (unplugged,
// switched off), named for the user; empty when it is there.
std::string GoneLinkPort();
// Opens the HID port, or serial port index + 1 at 115200 baud whatever baud says.
int CommOpenPort(int portIndex, int baud);
void CommClose();
// Serial: opens the port when needed, discards pending input, then writes.
// USB: writes at once (does not open the port).
int CommWrite(const void* bytes, int count);
int CommWriteByte(std::uint8_t byte);
// Exactly count bytes within timeoutMs (-1: the port's default).
int CommRead(void* buffer, int count, int timeoutMs);
// One CR-ended line, each byte within timeoutMs; NUL reads as a blank, the CR
// is not stored and the byte after it is dropped (serial: when the line-feed
// flag is set); fails when capacity - 1 characters came without a CR. Clears
// the port's cancel flag first.
int CommReadLine(char* buffer, int capacity, int timeoutMs);
// True when the link is gone: the serial port's device hung up or vanished,
// or the USB port closed (it closes itself after failed writes; its reads
// never open it).
int CommLinkLost();
// Discards what was received and not yet read (over USB: the queued bytes and
// every input report that has arrived).
void CommPurge(int unused = 0);
// Bytes received and not yet read, 0 when the port cannot tell. Over USB the
// input reports that have arrived are taken into the port's byte queue first.
int CommInQueue(int unused = 0);
// Until set again, the timer's answers are binary records of recordBytes each
// (0: text). Over USB the input reports are then taken whole but for the
// padding after the last record; the serial link passes every byte as it is.
void CommSetRecordBytes(int recordBytes);
// The serial port's line-feed flag.
void CommSetCrLf(int dropLf);
