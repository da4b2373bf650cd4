#include "framework/link/hcSerialCom.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "framework/link/hcLineRead.h"
#include "framework/link/hcPortAccess.h"
#include "framework/link/hcPortList.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcTimer.h"
#include "framework/util/hcWait.h"
#include "platform/text/cp1252.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"

namespace {

// Write time-out of one chunk: 10 ms per byte plus 200 ms.
std::uint32_t ChunkWriteTimeoutMs(std::size_t bytes) { return static_cast<std::uint32_t>(10 * bytes + 200); }

// A waiting read looks at the program's pending events at least this often:
// sooner than a frame of the screen, so the windows stay alive.
constexpr std::uint32_t kEventLookMs = 10;

// Wire time of a byte in microseconds at a rate: a start bit, eight data
// bits and a stop bit.
std::uint64_t ByteWireUs(int baud) { return 10'000'000ull / static_cast<std::uint64_t>(baud); }

// True when the device file is not there (unplugged, switched off).
bool DeviceGone(const std::string& path) { return ::access(path.c_str(), F_OK) != 0 && IsPortGone(errno); }

}  // namespace

CSerialCom::CSerialCom()
    : traceFolder_(DefaultSerialTraceFolder()), port_(std::make_unique<platform::SerialPort>()) {}

CSerialCom::~CSerialCom() { Close(); }

bool CSerialCom::IsOpen() const { return port_->IsOpen(); }

std::string CSerialCom::ResolveDevicePath() const {
    if (!devicePath_.empty()) return devicePath_;
    std::vector<std::string> paths;
    ListSerialPortChoices(paths);
    return DeviceForNumber(portNumber_, paths);
}

std::string CSerialCom::DeviceForNumber(int portNumber, const std::vector<std::string>& ports) const {
    const std::string opened = OpenedDevicePath(portNumber);
    if (!opened.empty() && !DeviceGone(opened)) return opened;
    if (portNumber >= 1 && static_cast<std::size_t>(portNumber) <= ports.size())
        return ports[static_cast<std::size_t>(portNumber - 1)];
    return opened;
}

int CSerialCom::Open(int showErrors) {
    if (port_->IsOpen()) return 1;
    std::string path = ResolveDevicePath();
    int error = ENODEV;
    platform::SerialPort::OpenResult result =
        path.empty() ? platform::SerialPort::OpenResult::CannotOpen : port_->Open(path, baudRate_, &error);
    lastOpenError_ = result == platform::SerialPort::OpenResult::CannotOpen ? error : 0;
    lastOpenPath_ = path;
    lastOpenName_ = path.empty() ? "serial port " + std::to_string(portNumber_) : path;
    switch (result) {
    case platform::SerialPort::OpenResult::Ok:
        openedNumber_ = portNumber_;
        openedPath_ = path;
        break;
    case platform::SerialPort::OpenResult::CannotOpen:
        if (showErrors) {
            const std::string& device = lastOpenName_;
            const std::string name = platform::NameForDisplay(device);
            if (IsPortGone(error)) {
                ShowWarning("Can't open com port for device %s\r\r%s", name.c_str(), PortGoneText(device).c_str());
            } else if (IsAccessRefused(error)) {
                ShowWarning("Can't open com port for device %s error=%d\r\r%s", name.c_str(), error,
                            PortRefusedText({device}).c_str());
            } else if (IsPortBusy(error)) {
                ShowWarning("Can't open com port for device %s\r\r%s", name.c_str(), PortBusyText({device}).c_str());
            } else {
                ShowWarning("Can't open com port for device %s error=%d", name.c_str(), error);
            }
        }
        return 0;
    case platform::SerialPort::OpenResult::BadRate:
        if (showErrors) ShowWarning("Can't initialize com port");
        return 0;
    case platform::SerialPort::OpenResult::CannotConfigure:
        if (showErrors) ShowWarning("Can't initialize com settings");
        return 0;
    }
    trace_.Open(traceFolder_);
    return 1;
}

int CSerialCom::Close() {
    port_->Close();
    trace_.Close();
    return 1;
}

int CSerialCom::Send(const void* data, int length) {
    if (!Open(1)) return 0;
    // A reply read after this command then holds only bytes that came after it.
    port_->PurgeInput();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t total = length > 0 ? static_cast<std::size_t>(length) : 0;
    trace_.Sent(bytes, total);
    for (std::size_t sent = 0; sent < total;) {
        std::size_t chunk = std::min<std::size_t>(kSendChunk, total - sent);
        if (!port_->WriteAll(bytes + sent, chunk, ChunkWriteTimeoutMs(chunk))) return 0;
        sent += chunk;
    }
    return 1;
}

long CSerialCom::TakeWaiting(std::uint8_t* buffer, unsigned count) {
    // One read takes what waits, up to count, without asking first how much.
    long got = port_->ReadWaiting(buffer, count);
    if (got == 0) return port_->HungUp() ? -1 : 0;
    if (got > 0) trace_.Received(buffer, static_cast<std::size_t>(got));
    return got;
}

void CSerialCom::WaitForInput(const CTimer& timer) {
    const std::uint32_t ms = std::min(timer.RemainingMs(), kEventLookMs);
    // A silent wait counts on the program's clock too, so a time-out passes
    // on a clock that moves only when waited on.
    if (!port_->WaitForInput(static_cast<int>(ms))) platform::SystemClock().WaitedMs(ms);
}

void CSerialCom::LetTheRestArrive(unsigned missing, const CTimer& timer) {
    if (baudRate_ <= 0) return;
    const std::uint64_t wireMs = missing * ByteWireUs(baudRate_) / 1000;
    const auto ms = static_cast<std::uint32_t>(std::min<std::uint64_t>({wireMs, kEventLookMs, timer.RemainingMs()}));
    if (ms > 0) platform::SystemClock().SleepMs(ms);
}

int CSerialCom::Read(void* buffer, unsigned count, int timeoutMs) {
    if (!Open(1)) return 0;
    if (timeoutMs == -1) timeoutMs = kDefaultReadTimeoutMs;
    if (count == 0) return 1;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    unsigned have = 0;
    CTimer timer(static_cast<std::uint32_t>(std::max(timeoutMs, 0)));
    for (;;) {
        PumpMessages();
        if (cancel_ || !port_->IsOpen()) return 0;  // cancelled, or a handler closed the port
        long got = TakeWaiting(bytes + have, count - have);
        if (got < 0) return 0;
        have += static_cast<unsigned>(got);
        if (have == count) return 1;
        // Looked at after taking: bytes that already wait are read even
        // when the time-out is 0 or ran out while events were handled.
        if (timer.IsExpired()) return 0;
        if (got > 0)
            LetTheRestArrive(count - have, timer);
        else
            WaitForInput(timer);
    }
}

int CSerialCom::ReadLine(char* buffer, int capacity, int timeoutMs) {
    if (!Open(1)) return 0;
    return ReadCrLine(
        buffer, capacity, [&](std::uint8_t& byte) { return Read(&byte, 1, timeoutMs) == 1; },
        [&] {
            std::uint8_t dropped;
            if (dropLf_) Read(&dropped, 1, -1);
        });
}

int CSerialCom::ReadSome(void* buffer, unsigned capacity, unsigned* bytesRead) {
    *bytesRead = 0;
    if (!Open(1)) return 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    CTimer timer(kReadSomeSilenceMs);
    for (;;) {
        if (timer.IsExpired()) return 1;  // a silent line is not an error here
        PumpMessages();
        if (cancel_ || !port_->IsOpen()) return 0;
        if (capacity == 0 && port_->BytesWaiting() > 0) return 1;
        long got = TakeWaiting(bytes, capacity);
        if (got < 0) return 0;
        if (got > 0) {
            *bytesRead = static_cast<unsigned>(got);
            return 1;
        }
        WaitForInput(timer);
    }
}

int CSerialCom::PurgeInput() { return port_->PurgeInput() ? 1 : 0; }

int CSerialCom::BytesWaiting() { return std::max(port_->BytesWaiting(), 0); }

bool CSerialCom::LastPortGone() const {
    if (lastOpenName_.empty()) return false;  // never tried
    if (lastOpenPath_.empty() || IsPortGone(lastOpenError_)) return true;
    return DeviceGone(lastOpenPath_);
}

bool CSerialCom::LinkLost() { return port_->IsOpen() && port_->HungUp(); }

bool CSerialCom::CloseIfLinkLost() {
    if (!LinkLost()) return false;
    Close();
    return true;
}

int CSerialCom::ListComPorts(std::vector<std::string>& names) { return ListSerialPortChoices(names); }
