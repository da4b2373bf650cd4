/*
 * Opens a serial device non-blocking and for exclusive use, and sets it raw 8N1 with no flow
 * control at a rate taken from a fixed table. Reads then take only bytes already waiting, and
 * writes are time-limited. Waits, input purges and hang-up checks work on the same file
 * descriptor. fd_ is -1 whenever no port is open, and Open closes any earlier port first.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock/clock.h"

namespace platform {
namespace {

struct RateEntry {
    int baud;
    speed_t speed;
};

constexpr RateEntry kRates[] = {
    {1200, B1200},       {2400, B2400},       {4800, B4800},       {9600, B9600},
    {19200, B19200},     {38400, B38400},     {57600, B57600},     {115200, B115200},
    {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
    {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000},
    {4000000, B4000000},
};

// Linear search of kRates; a rate not in the table, such as 14400, answers false and leaves speed
// untouched.
bool SpeedOf(int baud, speed_t* speed) {
    for (const RateEntry& entry : kRates) {
        if (entry.baud == baud) {
            *speed = entry.speed;
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsSupportedBaudRate(int baud) {
    speed_t unused;
    return SpeedOf(baud, &unused);
}

SerialPort::~SerialPort() { Close(); }

SerialPort::OpenResult SerialPort::Open(const std::string& path, int baud, int* error) {
    Close();
    // Non-blocking, so neither the open (waiting for carrier) nor a write can
    // hang the user interface; reads only ever take bytes that already wait.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return OpenResult::CannotOpen;
    }
    // Exclusive use: further opens of the device fail while we hold it.
    if (::ioctl(fd, TIOCEXCL) != 0) {
        if (error) *error = errno;
        ::close(fd);
        return OpenResult::CannotOpen;
    }
    speed_t speed;
    // BadRate is answered only after the device has been opened, and it is closed here; error is
    // not set for this case.
    if (!SpeedOf(baud, &speed)) {
        ::close(fd);
        return OpenResult::BadRate;
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        return OpenResult::CannotConfigure;
    }
    ::cfmakeraw(&settings);  // no echo, no line editing, no CR/LF translation, 8 bits
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // VMIN and VTIME at zero make read return at once with whatever is waiting, even nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0 ||
        ::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ::close(fd);
        return OpenResult::CannotConfigure;
    }
    fd_ = fd;
    return OpenResult::Ok;
}

void SerialPort::Close() {
    if (fd_ >= 0) {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
}

int SerialPort::BytesWaiting() {
    int waiting = 0;
    // Returns -1 when the port is closed or the count cannot be read.
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &waiting) != 0) return -1;
    return waiting;
}

long SerialPort::ReadWaiting(std::uint8_t* buffer, std::size_t count) {
    if (fd_ < 0) return -1;
    if (count == 0) return 0;
    ssize_t got = ::read(fd_, buffer, count);
    // No byte waiting, or an interrupted read, counts as zero bytes rather than an error.
    if (got < 0) return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
    return static_cast<long>(got);
}

bool SerialPort::WriteAll(const std::uint8_t* data, std::size_t count, std::uint32_t timeoutMs) {
    if (fd_ < 0) return false;
    Clock& clock = SystemClock();
    const std::uint32_t start = clock.TickMs();
    std::size_t written = 0;
    while (written < count) {
        ssize_t put = ::write(fd_, data + written, count - written);
        if (put > 0) {
            written += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR) return false;
        // Unsigned subtraction keeps elapsed right across a wrap of the millisecond tick.
        std::uint32_t elapsed = clock.TickMs() - start;
        if (elapsed > timeoutMs) return false;  // output stalled: a short write fails
        pollfd waitFor{fd_, POLLOUT, 0};
        ::poll(&waitFor, 1, static_cast<int>(timeoutMs - elapsed < 10 ? timeoutMs - elapsed : 10));
    }
    return true;
}

// Drops received bytes not yet read; false when the port is closed.
bool SerialPort::PurgeInput() { return fd_ >= 0 && ::tcflush(fd_, TCIFLUSH) == 0; }

bool SerialPort::WaitForInput(int timeoutMs) {
    // With no port it answers true at once, so callers do not wait.
    if (fd_ < 0) return true;
    pollfd waitFor{fd_, POLLIN, 0};  // a hang-up ends the wait too: it is reported whatever is asked
    // A timeout of zero or less polls without waiting; any event, or a poll error, gives true.
    return ::poll(&waitFor, 1, timeoutMs > 0 ? timeoutMs : 0) != 0;
}

bool SerialPort::HungUp() {
    if (fd_ < 0) return false;
    pollfd state{fd_, 0, 0};  // a hang-up and an error are reported whatever is asked
    // With no events asked, only POLLHUP, POLLERR or POLLNVAL can be set.
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace platform
