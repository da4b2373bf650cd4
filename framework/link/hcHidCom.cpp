/*
 * Carries instrument traffic over USB HID. Open enumerates the devices that have the vendor ID and
 * a product ID in the instrument range, and keeps the first one that opens. Write splits bytes
 * into zero-padded output reports that start with report identifier 0. A command held with
 * SetPendingCommand is written only when a read posts its report request. The data of each arrived
 * input report is appended to a byte queue, which HandOut serves from readPosition_.
 * ReportDataBytes decides how much of a report is data: up to the first zero byte, or whole
 * records of recordBytes_ tracked across reports in recordTaken_.
 */
#include "framework/link/hcHidCom.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "framework/link/hcLineRead.h"
#include "framework/link/hcPortAccess.h"
#include "framework/util/hcWait.h"
#include "platform/hid/hid_backend.h"

namespace {

constexpr char kDoneMarker[] = "\r\nDONE\r\n";
constexpr int kDoneMarkerLength = 8;
// After each hand-out, ReadUntilDone checks only the 64 latest start positions for the marker.
constexpr int kDoneSearchPositions = 64;

}  // namespace

CHidCom::CHidCom(std::uint16_t vendorId)
    : vendorId_(vendorId), report_(std::make_unique<std::uint8_t[]>(kReportBufferSize)) {}

CHidCom::~CHidCom() { Close(); }

bool CHidCom::IsInstrumentProduct(std::uint16_t productId) {
    return productId >= kFirstProductId && productId <= kLastProductId;
}

bool CHidCom::Open() {
    if (open_) return true;
    PurgeInput();
    openRefused_ = false;
    // Both flags are reset at every attempt: openFoundNone_ stays true only when no device matched
    // the IDs, and openRefused_ is set when a matching device failed to open for want of access.
    openFoundNone_ = true;
    platform::HidBackend& backend = backend_ ? *backend_ : platform::SystemHid();
    for (const platform::HidDeviceInfo& info : backend.Enumerate()) {
        if (info.vendorId != vendorId_ || !IsInstrumentProduct(info.productId)) continue;
        openFoundNone_ = false;
        device_ = backend.Open(info.path);
        if (device_) break;  // a device that cannot be opened counts as not matching
        if (IsDeviceAccessRefused(info.path)) openRefused_ = true;
    }
    open_ = device_ != nullptr;
    return open_;
}

// The pending command is dropped too, so it is never written to a device opened later.
void CHidCom::Close() {
    device_.reset();
    open_ = false;
    PurgeInput();
    pendingCommand_.clear();
}

int CHidCom::SetPendingCommand(const char* text) {
    // A null text stores an empty command, which PostReadAndWritePending skips; a later call
    // replaces an earlier one.
    pendingCommand_ = text ? text : "";
    return 1;
}

int CHidCom::Write(const void* data, int length) {
    if (!open_ && !Open()) return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // A negative length writes nothing and returns 1.
    const int total = std::max(length, 0);
    std::uint8_t report[kOutputReportLength];
    for (int attempt = 1;; ++attempt) {
        bool written = true;
        for (int at = 0; at < total;) {
            int chunk = std::min(kReportDataBytes, total - at);
            std::memset(report, 0, sizeof report);  // report identifier 0, zero padding
            std::memcpy(report + 1, bytes + at, static_cast<std::size_t>(chunk));
            if (!device_->WriteReport(report, sizeof report)) {
                written = false;
                break;
            }
            at += chunk;
            if (at < total) WaitMs(kWritePauseMs, false);
        }
        // A failed attempt sends the whole message again from its first byte, so chunks already
        // written are repeated.
        if (written) return 1;
        if (attempt >= kWriteAttempts) {
            Close();  // the next write enumerates again: a replugged instrument is found anew
            return 0;
        }
        WaitMs(kWritePauseMs, false);
    }
}

void CHidCom::PostReadAndWritePending() {
    // The buffer is zeroed first because ReportDataBytes treats zero bytes as padding; stale bytes
    // would otherwise count as data.
    std::memset(report_.get(), 0, kReportBufferSize);
    // The read is posted before the command is written, so a read is already pending when the
    // answer arrives.
    device_->PostRead();
    if (!pendingCommand_.empty()) {
        // The command is moved out before writing, so it goes out once; a failed Write closes the
        // port, and the callers check device_.
        std::string command = std::move(pendingCommand_);
        pendingCommand_.clear();
        Write(command.data(), static_cast<int>(command.size()));  // its result is not looked at
    }
}

void CHidCom::SetRecordBytes(int recordBytes) {
    // Zero or a negative size selects text mode, where a report's data ends at its first zero
    // byte.
    recordBytes_ = static_cast<std::size_t>(std::max(recordBytes, 0));
    recordTaken_ = 0;
}

std::size_t CHidCom::ReportDataBytes(std::size_t length) {
    // Byte 0 is the report identifier, so data starts at index 1.
    const std::size_t available = length > 1 ? length - 1 : 0;
    std::size_t data = 0;
    if (recordBytes_ == 0) {
        while (data < available && report_[1 + data] != 0) ++data;
        return data;
    }
    for (std::size_t at = 0; at < available; ++at) {
        if (report_[1 + at] != 0) data = at + 1;
    }
    // The report begins with the rest of a record begun in the last one, and
    // zero bytes inside its last record are that record's, not padding.
    if (recordTaken_ > 0) data = std::max(data, recordBytes_ - recordTaken_);
    const std::size_t intoRecord = (recordTaken_ + data) % recordBytes_;
    // With recordBytes_ 10, recordTaken_ 0 and the last nonzero byte at index 12, data is 13,
    // intoRecord is 3, and data becomes 20. With recordTaken_ 6 and an all-zero report, data is 4,
    // which finishes the record.
    if (intoRecord != 0) data += recordBytes_ - intoRecord;
    data = std::min(data, available);
    recordTaken_ = (recordTaken_ + data) % recordBytes_;
    return data;
}

bool CHidCom::TakeReportData(std::size_t length) {
    const std::size_t run = ReportDataBytes(length);
    // Bytes already handed out are dropped before the queue grows.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(readPosition_));
    readPosition_ = 0;
    queue_.insert(queue_.end(), report_.get() + 1, report_.get() + 1 + run);
    // A report with no data returns false, which Read treats as a failed read.
    return run > 0;
}

int CHidCom::HandOut(std::uint8_t* out, int count) {
    const int take = std::min(BytesWaiting(), count);
    std::memcpy(out, queue_.data() + readPosition_, static_cast<std::size_t>(take));
    readPosition_ += static_cast<std::size_t>(take);
    return take;
}

bool CHidCom::TakeArrivedReport() {
    device_->PostRead();
    std::size_t length = 0;
    // A wait of 0 takes only a report that is already there; otherwise the posted read is
    // withdrawn.
    if (device_->WaitRead(0, report_.get(), kReportBufferSize, &length) != platform::HidWaitResult::Ready) {
        device_->CancelRead();
        return false;
    }
    TakeReportData(length);  // a report without data adds nothing
    return true;
}

int CHidCom::PollInput() {
    if (!open_) return 0;
    // Reports are taken until none is ready or the queue reaches kInputQueueSize.
    while (BytesWaiting() < kInputQueueSize && TakeArrivedReport()) {
    }
    return BytesWaiting();
}

void CHidCom::DrainInput() {
    PurgeInput();
    while (open_ && TakeArrivedReport()) PurgeInput();
}

int CHidCom::Read(void* buffer, int count, int timeoutMs) {
    if (timeoutMs == -1) timeoutMs = kDefaultReadTimeoutMs;
    // A count of 0 or less succeeds without touching the port.
    if (count <= 0) return 1;
    if (!open_) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    int have = 0;
    while (have < count) {
        if (BytesWaiting() == 0) {
            PostReadAndWritePending();
            if (!device_) return 0;  // the pending write gave up and closed the port
            std::size_t length = 0;
            // A report that is already there completes at once; a time-out of 0 waits no further.
            platform::HidWaitResult result = device_->WaitRead(0, report_.get(), kReportBufferSize, &length);
            // With timeoutMs 0, a report not yet there ends the read with 0. Otherwise waiting
            // goes on in slices of kReadSliceMs, with messages pumped and the cancel flag checked
            // between slices.
            for (int left = timeoutMs; result == platform::HidWaitResult::TimedOut;) {
                if (left <= 0) {
                    device_->CancelRead();
                    return 0;
                }
                result = device_->WaitRead(kReadSliceMs, report_.get(), kReportBufferSize, &length);
                if (result != platform::HidWaitResult::TimedOut) break;
                left -= kReadSliceMs;
                PumpMessages();
                if (!device_) return 0;  // a handler run by the pump closed the port
                if (cancel_) {
                    device_->CancelRead();  // given up as at a time-out
                    return 0;
                }
            }
            if (result == platform::HidWaitResult::Failed) return 0;
            if (!TakeReportData(length)) return 0;
        }
        // Bytes handed out stay consumed even when a later report fails, so a 0 result can follow
        // a partly filled buffer.
        have += HandOut(out + have, count - have);
    }
    return 1;
}

int CHidCom::ReadLine(char* buffer, int capacity, int timeoutMs) {
    // Every byte, including the one the line reader drops, goes through Read with the same
    // time-out, so a pending command is written by the first of them.
    return ReadCrLine(
        buffer, capacity, [&](std::uint8_t& byte) { return Read(&byte, 1, timeoutMs) == 1; },
        [&] {
            std::uint8_t dropped;
            Read(&dropped, 1, timeoutMs);
        });
}

int CHidCom::ReadUntilDone(void* buffer, int capacity, unsigned* bytesRead) {
    // If the port cannot be opened, *bytesRead is left as it was.
    if (!open_ && !Open()) return 0;
    *bytesRead = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const int total = std::max(capacity, 0);
    int have = 0;
    while (have < total) {
        if (BytesWaiting() == 0) {
            PostReadAndWritePending();
            if (!device_) return 0;
            std::size_t length = 0;
            platform::HidWaitResult result =
                device_->WaitRead(kUntilDoneWaitMs, report_.get(), kReportBufferSize, &length);
            if (result == platform::HidWaitResult::TimedOut) {
                device_->CancelRead();
                // A time-out here closes the port, so the next open enumerates again.
                Close();
                return 0;
            }
            if (result == platform::HidWaitResult::Failed || !TakeReportData(length)) return 0;
        }
        have += HandOut(out + have, total - have);
        *bytesRead = static_cast<unsigned>(have);
        if (have >= kDoneMarkerLength) {
            int last = have - kDoneMarkerLength;
            // With have 100, last is 92 and the start positions 92 down to 29 are checked.
            for (int at = last; at >= 0 && at > last - kDoneSearchPositions; --at) {
                if (out[at] == '\r' && std::memcmp(out + at, kDoneMarker, kDoneMarkerLength) == 0) {
                    *bytesRead = static_cast<unsigned>(at + kDoneMarkerLength);
                    return 1;
                }
            }
        }
    }
    // A full buffer without the marker still returns 1.
    return 1;
}

void CHidCom::PurgeInput() {
    queue_.clear();
    readPosition_ = 0;
    // recordTaken_ is reset too, so the next report starts a fresh record.
    recordTaken_ = 0;
}
