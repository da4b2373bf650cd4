#pragma once
// CHidCom: the USB transport of the instrument link. It finds the first HID
// device of the maker (the vendor identifier, a setting, and a product
// identifier from 0x8001 to 0x800F), writes commands to it in output reports
// of 60 data bytes after report identifier 0, and hands out the data bytes of
// its input reports as a byte stream: the data of each report taken joins a
// byte queue from which the reads hand bytes out.
//
// The pending command: a command that the link sends before reading its
// answer is stored, and written only after the next read has asked for an
// input report, so no answer can slip past. Raw bytes (acknowledgements, hex
// data, the operate block) go out at once through Write.
//
// Buffers are sized here, never by what a device reports. The data of an input
// report is the run of non-zero bytes after the identifier: the instruments pad
// every report with zero bytes and never send a zero inside their text. An
// answer of binary records (SetRecordBytes) may hold zero bytes; only the
// padding after its last record is dropped.
// Results are 1 for success and 0 for failure unless said otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"

namespace platform {
class HidBackend;
class HidDevice;
}  // namespace platform

class CHidCom {
public:
    // Our default for the maker's vendor identifier; the setting
    // (hcAppBase::USBVendorId) overrides it.
    static constexpr std::uint16_t kDefaultVendorId = kDefaultUsbVendorId;
    static constexpr std::uint16_t kFirstProductId = 0x8001;
    static constexpr std::uint16_t kLastProductId = 0x800F;
    static constexpr int kReportDataBytes = 60;        // data bytes written per output report
    static constexpr int kOutputReportLength = 65;     // identifier + the device's 64 bytes
    static constexpr int kReportBufferSize = 8192;     // the largest input report taken
    static constexpr int kInputQueueSize = 65536;      // PollInput stops taking reports here
    static constexpr int kDefaultReadTimeoutMs = 8000; // Read with a time-out of -1
    static constexpr int kReadSliceMs = 100;           // Read waits and pumps in these slices
    static constexpr int kWritePauseMs = 100;          // between chunks and between attempts
    static constexpr int kWriteAttempts = 3;           // whole-message attempts
    static constexpr int kUntilDoneWaitMs = 2000;      // ReadUntilDone, for each report

    explicit CHidCom(std::uint16_t vendorId = kDefaultVendorId);
    ~CHidCom();
    CHidCom(const CHidCom&) = delete;
    CHidCom& operator=(const CHidCom&) = delete;

    void SetVendorId(std::uint16_t vendorId) { vendorId_ = vendorId; }
    std::uint16_t GetVendorId() const { return vendorId_; }
    // The backend the next open enumerates; nullptr (the default) means
    // platform::SystemHid() at the time of the open.
    void SetBackend(platform::HidBackend* backend) { backend_ = backend; }
    // A set cancel flag ends a waiting Read with failure.
    void SetCancel(int cancel) { cancel_ = cancel; }
    int GetCancel() const { return cancel_; }

    // Until set again, input reports carry binary records of recordBytes each
    // (0, the default: text). A report's data then run to its last non-zero
    // byte and on to the end of the record that byte lies in: a record may
    // hold zero bytes anywhere, and one that goes on in the next report is
    // taken whole. Starts a new record.
    void SetRecordBytes(int recordBytes);

    // True for the product identifiers of the maker's instruments.
    static bool IsInstrumentProduct(std::uint16_t productId);

    // Opens the first device of the maker (at once true when already open).
    bool Open();
    bool IsOpen() const { return open_; }
    // True when the last Open found an instrument whose device the user may
    // not open (no udev rule for it).
    bool OpenRefused() const { return openRefused_; }
    // True when the last Open found no instrument among the system's devices
    // (unplugged or switched off).
    bool OpenFoundNone() const { return openFoundNone_; }
    // Closes the device, forgets the unread report bytes and the pending command.
    void Close();

    // Stores the text (nullptr: none) to be written by the next read that asks
    // for a report; always 1.
    int SetPendingCommand(const char* text);
    const std::string& GetPendingCommand() const { return pendingCommand_; }

    // Writes the data now in chunks of kReportDataBytes, kWritePauseMs apart;
    // a failed report restarts the message from its first byte, and after
    // kWriteAttempts failed attempts the port closes. Opens the port first.
    int Write(const void* data, int length);
    // Exactly count bytes; waits for each report in kReadSliceMs slices up to
    // timeoutMs (-1: kDefaultReadTimeoutMs), pumping events and polling the
    // cancel flag. A report without data fails. Does not open the port.
    int Read(void* buffer, int count, int timeoutMs = -1);
    // One CR-ended line (rules in hcLineRead.h), each byte within timeoutMs;
    // the byte after the CR is read with the same time-out and dropped.
    int ReadLine(char* buffer, int capacity, int timeoutMs = -1);
    // Data bytes until capacity is reached or the text "\r\nDONE\r\n" ends
    // them (bytes read then ends just after it). Waits up to kUntilDoneWaitMs
    // for each report without pumping. A time-out, a failed wait or a report
    // without data is a failure (the bytes read so far stay); a time-out also
    // closes the port, so the next write finds the device anew. Opens the port.
    int ReadUntilDone(void* buffer, int capacity, unsigned* bytesRead);
    // Forgets the queued bytes not yet handed out; the next byte starts a record.
    void PurgeInput();
    // Queued data bytes not yet handed out.
    int BytesWaiting() const { return static_cast<int>(queue_.size() - readPosition_); }
    // Without waiting, takes every input report that has already arrived into
    // the queue (reports without data are dropped), while the queue holds
    // fewer than kInputQueueSize bytes; returns BytesWaiting(). 0 when closed.
    int PollInput();
    // Forgets the queued bytes and every input report that has already arrived.
    void DrainInput();

private:
    // Asks for a report and writes the pending command after the request.
    void PostReadAndWritePending();
    // Queues the data of the report just received; false when it has none.
    bool TakeReportData(std::size_t length);
    // The data bytes of a report of length bytes: text's run of non-zero
    // bytes, or whole binary records.
    std::size_t ReportDataBytes(std::size_t length);
    // Asks for a report and queues its data when one has already arrived;
    // false when none had (the request is then given up).
    bool TakeArrivedReport();
    // Hands out up to count queued bytes.
    int HandOut(std::uint8_t* out, int count);

    std::uint16_t vendorId_;
    platform::HidBackend* backend_ = nullptr;
    std::unique_ptr<platform::HidDevice> device_;
    bool open_ = false;
    bool openRefused_ = false;
    bool openFoundNone_ = false;
    int cancel_ = 0;
    std::vector<std::uint8_t> queue_;  // data bytes taken from reports
    std::size_t readPosition_ = 0;     // the next byte of queue_ to hand out
    std::size_t recordBytes_ = 0;      // binary records' size; 0 for text
    std::size_t recordTaken_ = 0;      // bytes of the current record already queued
    std::unique_ptr<std::uint8_t[]> report_;
    std::string pendingCommand_;
};
