// The framed shot download: frames off the link with the acknowledge and
// retry rule, the header frame into the record, and the sections of a shot
// into a shot file through the .dat writers.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "platform/text/cp1252.h"

static_assert(kFrameBufferSize == kDeviceFrameSize, "the record's frame buffer holds one in-memory frame");

namespace {

enum DownloadCounter { kFramesReceived = 0, kPayloadBytes = 1, kCheckErrors = 2, kHeaderErrors = 3 };

constexpr int kPrefixTimeoutMs = 2000;
constexpr int kRestTimeoutMs = 5000;
constexpr int kMaxRetries = 8;  // failed attempts at one frame before the download gives up
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr char kCommunicationError[] = "Communication error with device";

// Test types whose contacts are closed when the shot starts: OPEN, O-C and O-C-O.
bool StartsClosed(std::uint32_t shotType) { return shotType == 0 || shotType == 2 || shotType == 4; }

template <std::size_t N>
void ClearText(char (&text)[N]) {
    std::memset(text, 0, N);
}

}  // namespace

int ostaGlobals::ParseHeaderFrame(std::span<const std::uint8_t> header, int mode) {
    if (header.size() < kHeaderPayloadMin) return 0;
    const std::uint8_t testType = header[kHeaderTestTypeOffset];
    if (testType <= 6) shot.shotType = testType;
    shot.initiallyClosed = StartsClosed(shot.shotType) ? 1 : 0;
    shot.resistorFlag = header[kHeaderRateFlagsOffset] >> 7;

    const std::uint8_t* date = header.data() + kHeaderDateOffset;
    const std::uint8_t* time = header.data() + kHeaderTimeOffset;
    std::snprintf(shot.date, sizeof shot.date, "%02d/%02d/%02d", BcdToInt(date[0]), BcdToInt(date[1]),
                  BcdToInt(date[2]));
    std::snprintf(shot.time, sizeof shot.time, "%02d:%02d:%02d", BcdToInt(time[0]), BcdToInt(time[1]),
                  BcdToInt(time[2]));

    if (mode == 0) {
        ClearText(plan.company);
        ClearText(plan.station);
        ClearText(plan.circuit);
        ClearText(plan.manufacturer);
        ClearText(plan.model);
        ClearText(plan.serialNumber);
        ClearText(plan.operatorName);
        ClearText(plan.comment1);
        ClearText(plan.comment2);
        char* const targets[kHeaderTextCount] = {plan.company,      plan.station, plan.circuit,     plan.operatorName,
                                                 plan.manufacturer, plan.model,   plan.serialNumber};
        for (std::size_t i = 0; i < kHeaderTextCount; ++i) {
            // 19 characters of each 20-byte block; the instrument pads with 0xFF.
            const std::uint8_t* block = header.data() + kHeaderTextsOffset + i * kHeaderTextSize;
            for (std::size_t c = 0; c + 1 < kHeaderTextSize; ++c) {
                targets[i][c] = block[c] == 0xFF ? '\0' : static_cast<char>(block[c]);
            }
        }
    }
    plan.delay2 = ReadU16(header.data() + kHeaderDelay2Offset);
    plan.delay1 = ReadU16(header.data() + kHeaderDelay1Offset);
    plan.rateFlags = header[kHeaderRateFlagsOffset];
    plan.headerFlags = header[kHeaderFlagsOffset];
    plan.contactThreshold = (plan.rateFlags & 0x04) ? 217 : 190;
    return 1;
}

int ostaGlobals::ReceiveFrame(hcDevice& device) {
    std::array<std::uint8_t, kMaxFrameLength + 2u> wire;
    const std::size_t skipped = frameStartConsumed ? 1 : 0;
    wire[0] = kFrameStart;
    if (!device.ReadHex(wire.data() + skipped, static_cast<unsigned>(kFramePrefixSize - skipped), kPrefixTimeoutMs)) {
        return 0;
    }
    frameStartConsumed = 0;

    FrameHead head;
    if (ParseFrameHead(std::span<const std::uint8_t, kFramePrefixSize>(wire.data(), kFramePrefixSize), head) !=
        FrameStatus::Good) {
        ++shot.downloadCounters[kHeaderErrors];
        return 0;
    }
    if (!device.ReadHex(wire.data() + kFramePrefixSize, head.length - 4u, kRestTimeoutMs)) return 0;
    std::span<const std::uint8_t> payload;
    if (ParseFrame(std::span<const std::uint8_t>(wire.data(), head.WireSize()), head, payload) != FrameStatus::Good) {
        ++shot.downloadCounters[kCheckErrors];
        return 0;
    }
    DeviceFrame(frameBuffer).Store(head, wire);
    return 1;
}

namespace {

// One download into one temporary file: the frame loop and what each
// section does with the record and the file.
class ShotDownload {
public:
    ShotDownload(ostaGlobals& record, ostaDevice& device, const std::string& path, int mode)
        : record_(record), device_(device), path_(path), mode_(mode), output_(path) {}

    int Run(int n) {
        ShotHeaderState& shot = record_.shot;
        shot.channelCount = 0;
        std::memset(shot.downloadCounters, 0, sizeof shot.downloadCounters);
        shot.lowRate = 0;
        record_.plan.deviceSeriesShot = device_.GetCompactPlan();

        file_ = output_.file();
        if (!file_) {
            ShowWarning("Unable to open shot file %s: %s", platform::NameForDisplay(path_).c_str(),
                        output_.error().message().c_str());
            return 0;
        }
        if (mode_ == 1) record_.frameStartConsumed = 1;
        if (mode_ == 0) {
            char command[16];
            std::snprintf(command, sizeof command, "%03d\r", n);
            device_.SendCommand(command);  // over USB it goes out with the first frame read
        } else {
            errno = 0;
            if (!record_.WriteShotHeader(file_)) return WriteFailed();
            headerWritten_ = true;
        }
        sectionCode_ = n;

        const DeviceFrame frame(record_.frameBuffer);
        for (;;) {
            if (!ReceiveWithRetries()) return Fail();
            SendQuietly(kAck);  // the instrument resends an unacknowledged frame
            ++shot.downloadCounters[kFramesReceived];
            // The frame's own work is writing the file: a failure then
            // leaves its cause in errno, not the link's last read.
            errno = 0;
            switch (frame.Kind()) {
            case FrameKind::SectionStart:
                if (!StartSection(frame.Code())) return Fail();
                break;
            case FrameKind::Data:
                if (!TakeData(frame.Payload())) return Fail();
                break;
            case FrameKind::End:
                return Finish();
            }
        }
    }

private:
    int ReceiveWithRetries() {
        for (int retries = 0;; ++retries) {
            const int good = record_.ReceiveFrame(device_);
            // After eight failed attempts at one frame the ninth read decides nothing.
            if (retries >= kMaxRetries) return 0;
            if (good) return 1;
            // What is left of the refused frame must not be taken for the start of its resending.
            device_.DiscardInput();
            // A refusal that cannot be sent asks for nothing: the link is cut.
            if (!SendQuietly(kNak) || !SendQuietly(kNak)) return 0;
        }
    }

    bool StartSection(std::uint32_t code) {
        sectionCode_ = static_cast<int>(code);
        if (code == kHeaderSectionCode || code == kPlanSectionCode) return true;
        ShotHeaderState& shot = record_.shot;
        // A channel must follow the header (mode 0 has written nothing yet) and fit the directory.
        if (!headerWritten_ || shot.channelCount >= kMaxShotChannels) return false;
        if (shot.channelCount > 0 && !FinishChannel()) return false;
        const long offset = std::ftell(file_);
        if (offset < 0) {
            WriteFailed();
            return false;
        }
        shot.channels[shot.channelCount] = ChannelEntry{static_cast<std::int16_t>(code), 0, 0, 0,
                                                        static_cast<std::uint32_t>(offset)};
        ++shot.channelCount;
        shot.sampleCount = 0;
        return true;
    }

    bool TakeData(std::span<const std::uint8_t> payload) {
        ShotHeaderState& shot = record_.shot;
        switch (sectionCode_) {
        case kHeaderSectionCode:
            if (!KnownShotType(payload)) return false;
            if (!record_.ParseHeaderFrame(payload, mode_)) return false;
            if (!record_.WriteShotHeader(file_, shot.date, shot.time)) {
                WriteFailed();
                return false;
            }
            headerWritten_ = true;
            return true;
        case kPlanSectionCode:
            if (mode_ != 0) return true;
            if (payload.size() < sizeof(DevicePlanRecord)) return false;
            {
                DevicePlanRecord devicePlan;
                std::memcpy(&devicePlan, payload.data(), sizeof devicePlan);
                ostaGlobals::ConvertDevicePlan(devicePlan, record_.plan, 0);
            }
            return true;
        default: {
            shot.downloadCounters[kPayloadBytes] += static_cast<std::uint32_t>(payload.size());
            std::uint32_t decoded = static_cast<std::uint32_t>(std::max(shot.sampleCount, 0));
            DecodeFramePayload(payload.data(), payload.size(), sectionCode_, static_cast<int>(shot.shotType),
                               record_.samples.data(), record_.samples.size(), decoded);
            shot.sampleCount = static_cast<std::int32_t>(decoded);
            // A channel that fills the whole sample buffer has overrun it: far past any sample cap.
            return decoded < record_.samples.size();
        }
        }
    }

    // A shot type the program does not know is refused, and the file is not
    // written: it could not be opened again (the instrument keeps the shot).
    bool KnownShotType(std::span<const std::uint8_t> header) {
        if (header.size() < kHeaderPayloadMin || header[kHeaderTestTypeOffset] <= kLastShotType) return true;
        ShowWarning("The device sent shot type %u, which this program does not know; the shot was not saved",
                    static_cast<unsigned>(header[kHeaderTestTypeOffset]));
        reported_ = true;
        return false;
    }

    bool FinishChannel() {
        if (record_.WriteChannel(file_, mode_)) return true;
        WriteFailed();
        return false;
    }

    int Finish() {
        // An end before any channel leaves no directory row to finish.
        if (record_.shot.channelCount < 1) return Fail();
        if (!FinishChannel()) return 0;
        if (!record_.WriteShotTrailer(file_) || !output_.Commit()) return WriteFailed();
        return 1;
    }

    // ACK and NAK are sent without a message each: a cut link would show
    // one for every refused frame. The failed download says it once (Fail).
    bool SendQuietly(std::uint8_t control) {
        if (device_.SendBytes(&control, 1, false)) return true;
        sendFailed_ = true;
        return false;
    }

    int Fail() {
        if (!reported_) ShowWarning("%s", sendFailed_ ? kSendFailedMessage : kCommunicationError);
        return 0;
    }

    int WriteFailed() {
        const int error = errno;
        if (error)
            ShowWarning("Unable to write shot file %s\r\r%s", platform::NameForDisplay(path_).c_str(),
                        std::strerror(error));
        else
            ShowWarning("Unable to write shot file %s", platform::NameForDisplay(path_).c_str());
        reported_ = true;
        return 0;
    }

    ostaGlobals& record_;
    ostaDevice& device_;
    const std::string& path_;
    const int mode_;
    ReplacingFile output_;
    std::FILE* file_ = nullptr;
    int sectionCode_ = 0;
    bool headerWritten_ = false;
    bool reported_ = false;
    bool sendFailed_ = false;  // an ACK or NAK could not be sent
};

}  // namespace

int ostaGlobals::DownloadShot(int n, const std::string& path, int mode, ostaDevice& device) {
    ShotDownload download(*this, device, path, mode);
    return download.Run(n);
}
