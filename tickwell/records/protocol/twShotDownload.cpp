/*
 * Receives one shot from the timer as a stream of checked frames and writes it into a file that
 * replaces the target only when committed. DownloadShot resets the shared g_shotState, opens the
 * ReplacingFile, and then either writes a provisional header (live) or sends the shot number,
 * before handing control to ReceiveShotFrames. That loop acknowledges each good frame and asks
 * again for bad ones. It sends header frames to ParseHeaderFrame and WriteShotHeader, plan frames
 * to ConvertDevicePlan, and channel data into g_samples. FinishChannel codes g_samples into
 * g_packedChannel and appends it at the channel's recorded offset; after the End frame the trailer
 * is written and the file committed.
 */
#include "tickwell/records/protocol/twShotDownload.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ostaline/records/record/DevicePlanRecord.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "platform/text/cp1252.h"
#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/protocol/twFrameReceiver.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twWaits.h"


namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr int kRetryPauseMs = 2000;
constexpr int kCommandPauseMs = 100;
constexpr std::uint8_t kEncoderFitted = 128;
constexpr double kInchesPerCm = 0.393700787;

// Codes 28 to 33 inclusive count as travel channels; only these are rescaled in FinishChannel.
bool IsTravelChannel(int code) { return code >= 28 && code <= 33; }

// The timer's rotary encoder counts are rescaled to the plan's travel scale
// while the channel is still in hand (live shots only).
void RescaleEncoderTravel(int cap) {
    double scale = g_testPlan.encoderScale;
    if (g_testPlan.unitSystem != 0) scale *= kInchesPerCm;
    // The factor works out to scale times 72: with encoderScale 1.0 and unitSystem 0 it is 72, and
    // with a non-zero unitSystem it is about 28.35.
    const double factor = scale * 1000.0 * 9.0 / 125.0;
    // sampleCount counts bytes, two per 16-bit sample, and cap keeps the loop within the channel's
    // sample limit.
    const int words = std::min(g_shotState.sampleCount / 2, cap);
    for (int i = 0; i < words; ++i) {
        // Samples are centred on 32768, so only the distance from the centre is scaled. With
        // factor 72, a sample of 32769 becomes 32768 + 72 = 32840.
        const double moved = (ReadU16(g_samples + 2 * i) - 32768.0) * factor + 32768.0;
        // A non-finite result becomes 0, and the clamp keeps the conversion to long long defined.
        const long long whole = std::isfinite(moved) ? static_cast<long long>(std::clamp(moved, -1e15, 1e15)) : 0;
        WriteU16(g_samples + 2 * i, static_cast<std::uint16_t>(whole));  // kept to 16 bits as the timer's files are
    }
}

// Complete leads to the trailer and commit, Aborted to a CR sent to the timer, and Failed to a
// plain return because the error has already been shown.
enum class LoopEnd { Complete, Aborted, Failed };

}  // namespace

int FinishChannel(std::FILE* file, int live) {
    if (g_shotState.channelCount <= 0) return 1;
    // The entry is worked on as a copy and written back only after its samples are stored and
    // written, so a failure leaves the directory entry's length and extremes untouched.
    ChannelEntry entry = g_shotState.channels[g_shotState.channelCount - 1];
    const bool wide = IsWideChannel(entry.code);
    // DownloadShot always clears lowRate, so downloads here use kSampleCap.
    const int cap = g_shotState.lowRate ? kLowRateSampleCap : kSampleCap;
    if (IsTravelChannel(entry.code) && live && g_testPlan.encoderMode == kEncoderFitted) RescaleEncoderTravel(cap);

    const std::int32_t sampleBytes = g_shotState.sampleCount;
    // A negative sample count is taken as zero bytes.
    const auto bytes = static_cast<std::size_t>(std::max(sampleBytes, 0));
    std::uint16_t length = 0, minSample = 0, maxSample = 0;
    bool stored;
    // The raw channel code is stored uncoded through StoreRawChannel; every other channel goes
    // through CompressChannel, with its width chosen by IsWideChannel.
    if (entry.code == kRawChannelCode) {
        EncodedChannel raw;
        stored = StoreRawChannel(g_samples, bytes, g_packedChannel, sizeof g_packedChannel, raw);
        length = raw.length;
        minSample = raw.minSample;
        maxSample = raw.maxSample;
    } else {
        stored = CompressChannel(wide, g_samples, bytes, g_packedChannel, sizeof g_packedChannel, length, minSample,
                                 maxSample);
    }
    if (!stored) {
        ErrorBox("Channel %d is too large to store", entry.code);
        return 0;
    }
    // This writes at the current file position. Between a section start and FinishChannel nothing
    // else is written to the file, so that position is the offset recorded in the entry.
    if (std::fwrite(g_packedChannel, 1, length, file) != length) {
        ErrorBox("Cannot write shot file %s", platform::NameForDisplay(g_shotState.FilePath()).c_str());
        return 0;
    }
    entry.length = length;
    entry.minSample = minSample;
    entry.maxSample = maxSample;
    g_shotState.channels[g_shotState.channelCount - 1] = entry;
    return 1;
}

namespace {

// The frames of one shot into the open file, until the end frame, an abort
// or a failure (already reported).
LoopEnd ReceiveShotFrames(std::FILE* file, int live) {
    // failures counts bad frame reads in a row and is reset by each good frame.
    int failures = 0;
    // Data frames that come before any section start are decoded with channel -1.
    int channelInHand = -1;
    bool channelOpen = false;
    // A live shot's file starts with a header of its own, but its channels
    // too must follow the timer's header frame: that header is written where
    // the first channel would otherwise begin.
    bool headerReceived = false;
    for (;;) {
        if (!ReceiveFrame()) {
            if (g_abort) return LoopEnd::Aborted;
            if (CommLinkLost()) {
                // Nothing more can come: asking again would only wait out every retry.
                ErrorBox("Communication with the timer was lost");
                return LoopEnd::Failed;
            }
            ShowTransferProgress();
            // A cancel during the pause ends the download as aborted instead of sending the NAKs.
            if (!WaitMsAbortable(kRetryPauseMs)) return LoopEnd::Aborted;
            // Stale bytes are purged first so that the resent frame is read from an empty input.
            CommPurge();
            CommWriteByte(kNak);
            CommWriteByte(kNak);
            // The NAKs for the last attempt have already gone out, so the resent frame is read off
            // the link before giving up.
            if (++failures >= kFrameRetryLimit) {
                ReceiveFrame();  // the frame asked for is read, but no longer used
                ErrorBox("Cannot correct comunication error");
                return LoopEnd::Failed;
            }
            continue;
        }
        failures = 0;
        // ACK goes out as soon as the frame checks good, before its content is handled.
        CommWriteByte(kAck);
        ++g_shotState.downloadCounters[kFramesReceived];

        const DeviceFrame frame = ReceivedFrame();
        switch (frame.Kind()) {
        case FrameKind::SectionStart: {
            const int code = static_cast<int>(frame.Code());
            // Header and plan sections open no channel entry; they only redirect the following
            // data frames.
            if (code == kHeaderSectionCode || code == kPlanSectionCode) {
                channelInHand = code;
                break;
            }
            if (!headerReceived) {
                // The channel's offset would be where the header is still to go.
                ErrorBox("The shot header from the timer is missing");
                return LoopEnd::Failed;
            }
            // The previous channel must be stored before the new one is opened, because
            // sampleCount is reset for it below.
            if (channelOpen && !FinishChannel(file, live)) return LoopEnd::Failed;
            if (g_shotState.channelCount >= kMaxShotChannels) {
                ErrorBox("The shot has more than %d channels", kMaxShotChannels);
                return LoopEnd::Failed;
            }
            ChannelEntry& entry = g_shotState.channels[g_shotState.channelCount++];
            entry = ChannelEntry{};
            entry.code = static_cast<std::int16_t>(code);
            // The channel starts at the current end of the file, after the header and every
            // earlier channel.
            entry.offset = static_cast<std::uint32_t>(std::ftell(file));
            g_shotState.sampleCount = 0;
            channelInHand = code;
            channelOpen = true;
            break;
        }
        case FrameKind::End:
            // The open channel is stored before the header check, so a failure here may follow a
            // channel write.
            if (channelOpen && !FinishChannel(file, live)) return LoopEnd::Failed;
            if (!headerReceived) {
                // Without it the trailer's offsets would overwrite the first channel.
                ErrorBox("The shot header from the timer is missing");
                return LoopEnd::Failed;
            }
            return LoopEnd::Complete;
        case FrameKind::Data:
            if (channelInHand == kHeaderSectionCode) {
                // Once a channel is open, the file position is past where the header belongs.
                if (g_shotState.channelCount > 0) {
                    // Written now, it would land where a channel's samples go.
                    ErrorBox("The shot header from the timer is out of place");
                    return LoopEnd::Failed;
                }
                const std::span<const std::uint8_t> header = frame.Payload();
                // A shot of a type the program does not know could not be opened again: not saved.
                if (header.size() >= kHeaderPayloadMin && header[kHeaderTestTypeOffset] > kLastShotType) {
                    ErrorBox("The timer sent shot type %u, which this program does not know; the shot was not saved",
                             static_cast<unsigned>(header[kHeaderTestTypeOffset]));
                    return LoopEnd::Failed;
                }
                if (!ParseHeaderFrame(header.data(), header.size(), live)) {
                    ErrorBox("The shot header from the timer is incomplete");
                    return LoopEnd::Failed;
                }
                if (!WriteShotHeader(file, g_shotState.date, g_shotState.time)) return LoopEnd::Failed;
                headerReceived = true;
            } else if (channelInHand == kPlanSectionCode && !live) {
                // A short plan block leaves the rest of the record zero.
                DevicePlanRecord device{};
                const std::span<const std::uint8_t> block = frame.Payload();
                // At most sizeof device bytes are copied, so a longer block is cut.
                std::memcpy(&device, block.data(), std::min(block.size(), sizeof device));
                // For stored shots the timer's plan overwrites g_testPlan itself.
                ConvertDevicePlan(device, g_testPlan, 0);
            } else {
                g_shotState.downloadCounters[kBytesReceived] += frame.PayloadLength();
                // DecodeFramePayload appends after the current sampleCount and returns the new
                // byte count.
                g_shotState.sampleCount =
                    DecodeFramePayload(frame, g_samples, sizeof g_samples, g_shotState.sampleCount, channelInHand);
            }
            break;
        }
        ShowTransferProgress();
        // A cancel is honoured after each handled frame, not only during retries.
        if (g_abort) return LoopEnd::Aborted;
    }
}

}  // namespace

int DownloadShot(int shotNumber, const char* fileName, int live) {
    // The channel directory and the counters start empty for every download, because
    // ReceiveShotFrames appends to them.
    g_shotState.channelCount = 0;
    std::memset(g_shotState.downloadCounters, 0, sizeof g_shotState.downloadCounters);
    // The timer sends shots in the current format.
    g_shotState.lowRate = 0;
    g_shotState.oldFormat = 0;
    if (g_transferDialog) g_transferDialog->SetStatusText("Transfering Data");

    const std::string path = PathJoin(g_shotFolder, fileName);
    CopyField(g_shotState.displayName, fileName, sizeof g_shotState.displayName);
    g_shotState.SetFilePath(path);
    g_velocityWarningShown = 0;
    // Nothing reaches the path until target.Commit succeeds below.
    ReplacingFile target(path);
    if (!target.file()) {
        ErrorBox("Cannot Create Shot File %s", platform::NameForDisplay(path).c_str());
        return 0;
    }

    if (live) {
        g_frameStartConsumed = 1;
        // The live header carries no date or time yet; the timer's header frame supplies them
        // later.
        if (!WriteShotHeader(target.file(), nullptr, nullptr)) return 0;
    } else {
        WaitMsAbortable(kCommandPauseMs);
        CommPurge();
        char command[16];
        // A shot number is sent as at least three figures: shot 7 becomes "007\r" and shot 1234
        // becomes "1234\r".
        std::snprintf(command, sizeof command, "%03d\r", shotNumber);
        CommWrite(command, static_cast<int>(std::strlen(command)));
    }

    switch (ReceiveShotFrames(target.file(), live)) {
    case LoopEnd::Complete:
        if (!WriteShotTrailer(target.file()) || !target.Commit()) {
            ErrorBox("Cannot write shot file %s", platform::NameForDisplay(path).c_str());
            return 0;
        }
        return 1;
    case LoopEnd::Aborted:
        // A CR is sent to the timer after a cancel.
        CommWriteByte('\r');
        return 0;
    case LoopEnd::Failed:
        return 0;
    }
    // Reached only if the result lies outside the three enumerators.
    return 0;
}
