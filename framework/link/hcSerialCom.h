#pragma once
// CSerialCom: the serial transport of the instrument link. One serial device,
// opened on demand raw at 8N1 and a settable rate; byte-exact reads whose
// time-outs keep the user interface alive (they pump events) and end early
// when the cancel flag is set, sleeping on the port between looks, so a
// reply is taken as it arrives and a wait costs no processor; and the opt-in plain-text trace of all traffic
// (hcSerialTrace.h).
//
// The device is named by its path, or, when no path is set, by the port
// number n (1-based): the n-th entry of the port list (ListComPorts). All results are 1 for success and 0 for failure.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/link/hcSerialTrace.h"

class CTimer;

namespace platform {
class SerialPort;
}

class CSerialCom {
public:
    static constexpr int kDefaultReadTimeoutMs = 3000;  // Read with a time-out of -1
    static constexpr int kLineByteTimeoutMs = 5000;     // ReadLine, for each byte
    static constexpr int kReadSomeSilenceMs = 2000;     // ReadSome gives up after this
    static constexpr int kSendChunk = 128;              // bytes per write
    static constexpr int kDefaultBaudRate = 19200;

    CSerialCom();
    virtual ~CSerialCom();
    CSerialCom(const CSerialCom&) = delete;
    CSerialCom& operator=(const CSerialCom&) = delete;

    // Settings the link sets before a connection attempt; they take effect at
    // the next open.
    void SetPortNumber(int portNumber) { portNumber_ = portNumber; }
    int GetPortNumber() const { return portNumber_; }
    void SetDevicePath(const std::string& path) { devicePath_ = path; }
    const std::string& GetDevicePath() const { return devicePath_; }
    void SetBaudRate(int baud) { baudRate_ = baud; }  // 0: not yet known
    int GetBaudRate() const { return baudRate_; }
    // When set, ReadLine reads and drops the byte after the CR that ends a line.
    void SetDropLf(int dropLf) { dropLf_ = dropLf; }
    int GetDropLf() const { return dropLf_; }
    // A set cancel flag ends a waiting Read or ReadSome with failure.
    void SetCancel(int cancel) { cancel_ = cancel; }
    int GetCancel() const { return cancel_; }
    // Where the trace goes; by default DefaultSerialTraceFolder(). Takes effect
    // at the next open.
    void SetTraceFolder(const std::string& folder) { traceFolder_ = folder; }

    bool IsOpen() const;
    // 1 when the port is open and configured (at once when it already is: an
    // open port is not reconfigured). With showErrors a failure is shown; a
    // refused permission with what to do about it.
    int Open(int showErrors);
    // The system's error of the last open that could not open the device; 0
    // after any other outcome.
    int GetLastOpenError() const { return lastOpenError_; }
    // The port the last open tried, by its device path or, when its number
    // named no device, as "serial port <n>".
    const std::string& GetLastOpenName() const { return lastOpenName_; }
    // True when that port is not there now: its number names no device, or
    // its device went away (unplugged, switched off) since it was opened.
    bool LastPortGone() const;
    // The device that port number opened last: the port a user chose stays
    // that device though the system's list changes (a device unplugged moves
    // the others up); empty when that number opened nothing yet.
    std::string OpenedDevicePath(int portNumber) const {
        return portNumber == openedNumber_ ? openedPath_ : std::string();
    }
    // The device a port number names in the list of ports (entry n - 1): the
    // device that number opened last while it is there; once it went away
    // (an instrument unplugged comes back as a new device), the list's entry;
    // with none there, the device that went away, so that an open names it.
    // Empty when the number names nothing.
    std::string DeviceForNumber(int portNumber, const std::vector<std::string>& ports) const;
    // The device of the open port; empty while the port is closed.
    std::string OpenDevice() const { return IsOpen() ? lastOpenPath_ : std::string(); }
    // Drops that memory, so that every port number selects by the list again.
    void ForgetOpenedDevice() {
        openedNumber_ = 0;
        openedPath_.clear();
    }
    // Closes the port and the trace file; always 1.
    int Close();
    // Discards pending input, then writes the data in chunks of kSendChunk
    // bytes. 1 only when every byte was written.
    int Send(const void* data, int length);
    // Exactly count bytes within timeoutMs (-1: kDefaultReadTimeoutMs) counted
    // from the start. On failure the bytes already read stay in the buffer.
    int Read(void* buffer, unsigned count, int timeoutMs = -1);
    // One line ended by CR, each byte within timeoutMs. NUL is stored as a
    // blank, the CR is not stored, the text is NUL-terminated. A line that
    // fills capacity - 1 bytes without CR fails.
    int ReadLine(char* buffer, int capacity, int timeoutMs = kLineByteTimeoutMs);
    // Whatever arrives first, up to capacity bytes; 1 with 0 bytes after
    // kReadSomeSilenceMs of silence.
    int ReadSome(void* buffer, unsigned capacity, unsigned* bytesRead);
    // Discards everything received and not yet read; 1 when done.
    int PurgeInput();
    // Bytes waiting in the input queue; 0 when the query fails or the port is closed.
    int BytesWaiting();
    // True when the open port's device hung up or vanished (a cable or adapter
    // pulled, the far end of a pseudo-terminal closed). Reads then fail at
    // once, without waiting out their time-out; the port stays open until
    // closed, so the next open after a close finds the device anew.
    bool LinkLost();
    // Closes the port when its link is lost, so that the next open finds the
    // device its number names now; true when it did.
    bool CloseIfLinkLost();

    // The ports a user can choose: the system's serial devices as sorted
    // paths, then the ports simulators announce (hcPortList.h); 0 when the
    // system's list cannot be read.
    static int ListComPorts(std::vector<std::string>& names);

private:
    // The device path the next open uses; empty when the port number names no device.
    std::string ResolveDevicePath() const;
    // Reads what waits (at most count bytes) and traces it; -1 on a failed
    // read or a hung-up port.
    long TakeWaiting(std::uint8_t* buffer, unsigned count);
    // Sleeps on the port until input arrives, the device hangs up, the
    // read's timer runs out or it is time to look at pending events again.
    void WaitForInput(const CTimer& timer);
    // After a read that took only part of what it needs: sleeps for the wire
    // time of the missing bytes at the port's rate, at most until events are
    // due or the timer runs out. Each wake-up costs far more processor time
    // than the bytes it takes, and the line hands its bytes on in small
    // pieces; waiting for the piece the read needs wakes once for it rather
    // than once for each piece the line delivers.
    void LetTheRestArrive(unsigned missing, const CTimer& timer);

    int portNumber_ = 1;
    std::string devicePath_;
    int baudRate_ = kDefaultBaudRate;
    int dropLf_ = 1;
    int cancel_ = 0;
    int lastOpenError_ = 0;
    std::string lastOpenName_;
    std::string lastOpenPath_;
    int openedNumber_ = 0;
    std::string openedPath_;
    std::string traceFolder_;
    std::unique_ptr<platform::SerialPort> port_;
    hcSerialTrace trace_;
};
