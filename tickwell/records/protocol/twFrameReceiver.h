#pragma once
// The receiving side of the timer's framed transfers: frames written as
// hexadecimal text (DeviceFrame.h) read into g_frame, with the download
// counters of g_shotState, the shot header into the globals, and one data
// frame decoded into samples. The shot download (twShotDownload.h) and the
// contact test (twContactTest.h) read their frames here.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ostaline/records/device/DeviceFrame.h"

inline constexpr int kSerialHexTimeoutMs = 20000;  // each hexadecimal read on the serial link
inline constexpr int kUsbHexTimeoutMs = 5000;      // each hexadecimal read over USB

// What the transfer dialog shows of a download in progress.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // "Loading Channel:", "Total Frames:", "Total Bytes:", "Check Sum Errors:",
    // "Protocol Errors:".
    virtual void ShowCounters(int channelCode, int frames, long bytes, int checkErrors, int protocolErrors) = 0;
};

// The dialog of the transfer in progress; null when none runs.
extern TransferProgress* g_transferDialog;

// g_frame as a frame record.
DeviceFrame ReceivedFrame();

// One frame into g_frame: 1 for a good frame; 0 for a failed read or a bad
// frame (a bad start or length counts as a protocol error, a bad check byte
// as a check error).
int ReceiveFrame();

// n bytes sent as 2n hexadecimal characters (blanks, line ends, control
// characters and bytes from 0x80 are skipped) into dest. With showProgress the
// characters read are counted and shown. 0 when a read times out, g_abort is
// set, a kept character is not hexadecimal, or 2n characters do not fit the
// hexadecimal buffers.
int ReadHexBytes(std::uint8_t* dest, std::size_t n, int showProgress);

// The shot header's payload into g_shotState and g_testPlan; a live download
// keeps the plan's texts. 0 (nothing changed) when it is shorter than a header.
int ParseHeaderFrame(const std::uint8_t* data, std::size_t length, int live);

// One data frame's payload of the given channel, decoded after the
// sampleCount bytes already in samples (capacity bytes), by the timer's rules
// (ostaFramePayload.h; the timer codes 99 and above 98 as contacts; raw data,
// code 250, is appended as it came). Returns the bytes now in samples.
std::int32_t DecodeFramePayload(const DeviceFrame& frame, std::uint8_t* samples, std::size_t capacity,
                                std::int32_t sampleCount, int channelCode);

// The five counters into the transfer dialog.
void ShowTransferProgress();
