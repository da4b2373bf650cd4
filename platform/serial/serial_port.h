#pragma once
// One serial device, opened raw: no echo, no line editing, no CR or LF
// translation, 8 data bits, no parity, one stop bit, no flow control. The
// port classes of the framework talk to this class; termios stays in here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SerialPort {
public:
    enum class OpenResult { Ok, CannotOpen, BadRate, CannotConfigure };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device for reading and writing, for this process alone, and
    // applies the rate. On CannotOpen, *error holds the system's error number.
    OpenResult Open(const std::string& path, int baud, int* error);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Bytes waiting in the input queue; -1 when the query fails.
    int BytesWaiting();
    // Reads up to count bytes that already wait, without blocking; returns the
    // number read (0 when none waits) or -1 on failure.
    long ReadWaiting(std::uint8_t* buffer, std::size_t count);
    // Writes all bytes within timeoutMs. Anything less (an error, or time up
    // with bytes still unwritten) is a failure.
    bool WriteAll(const std::uint8_t* data, std::size_t count, std::uint32_t timeoutMs);
    // Discards everything received and not yet read.
    bool PurgeInput();
    // True when the device hung up or vanished (an adapter pulled, the far end
    // of a pseudo-terminal closed): nothing more will arrive.
    bool HungUp();
    // Sleeps until input waits, the device hangs up or timeoutMs passes,
    // whichever comes first; returns at once when the port is closed. False
    // when the time passed and nothing came.
    bool WaitForInput(int timeoutMs);

private:
    int fd_ = -1;
};

// True for the rates the port can be set to (the standard rates up to 4 Mbaud).
bool IsSupportedBaudRate(int baud);

// The system's serial devices as paths (/dev/ttyS0, /dev/ttyUSB0, ...), sorted
// by name with numbers in numeric order (ttyS2 before ttyS10). Returns false
// when the system's list cannot be read.
bool ListSerialPorts(std::vector<std::string>& paths);

// Natural order of device paths: digit runs compare by value.
bool SerialPathLess(const std::string& a, const std::string& b);

}  // namespace platform
