#include "tickwell/records/protocol/twFrameReceiver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twHex.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/helpers/twWaits.h"

TransferProgress* g_transferDialog = nullptr;

namespace {

// The counters lie in the packed shot state: read and written by value.
void Count(int which, std::uint32_t n = 1) { g_shotState.downloadCounters[which] += n; }
std::uint32_t Counter(int which) { return g_shotState.downloadCounters[which]; }

bool StartsClosed(std::uint32_t shotType) { return shotType == 0 || shotType == 2 || shotType == 4; }

// A BCD byte of the header's date or time as a number (0x45 gives 45).
unsigned TwoFigures(std::uint8_t bcd) { return static_cast<unsigned>(BcdToInt(bcd)) % 100u; }

int HexTimeoutMs() { return UsbLinkSelected() ? kUsbHexTimeoutMs : kSerialHexTimeoutMs; }

// A frame off the wire: the prefix and the longest remainder a frame may have.
std::uint8_t g_wireFrame[kFramePrefixSize + (kMaxFrameLength - 4)];

}  // namespace

DeviceFrame ReceivedFrame() { return DeviceFrame(std::span<std::uint8_t, kDeviceFrameSize>(g_frame)); }

void ShowTransferProgress() {
    if (!g_transferDialog) return;
    g_transferDialog->ShowCounters(static_cast<int>(ReceivedFrame().Code()), static_cast<int>(Counter(kFramesReceived)),
                                   static_cast<long>(Counter(kBytesReceived)), static_cast<int>(Counter(kCheckErrors)),
                                   static_cast<int>(Counter(kHeaderErrors)));
}

int ReadHexBytes(std::uint8_t* dest, std::size_t n, int showProgress) {
    if (n > kHexBufferSize / 2) return 0;
    const std::size_t wanted = 2 * n;
    std::size_t kept = 0;
    while (kept < wanted) {
        PumpAllMessages();
        const std::size_t ask = wanted - kept;
        if (!CommRead(g_hexRaw, static_cast<int>(ask), HexTimeoutMs())) return 0;
        std::size_t keptNow = 0;
        for (std::size_t i = 0; i < ask; ++i) {
            const auto c = static_cast<unsigned char>(g_hexRaw[i]);
            if (c >= 0x21 && c <= 0x7F) g_hexText[kept + keptNow++] = static_cast<char>(c);
        }
        kept += keptNow;
        if (showProgress) {
            Count(kBytesReceived, static_cast<std::uint32_t>(keptNow / 2));
            ShowTransferProgress();
        }
        if (g_abort) return 0;
    }
    // A character that is not a hexadecimal figure makes the frame bad, not a byte of 0.
    if (!std::all_of(g_hexText, g_hexText + wanted, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return 0;
    }
    HexToBytes(g_hexText, dest, wanted);
    return 1;
}

int ReceiveFrame() {
    // The prefix: start, mark, length, and the first two payload bytes.
    std::uint8_t* const wire = g_wireFrame;
    std::size_t at = 0;
    if (g_frameStartConsumed) wire[at++] = kFrameStart;
    g_frameStartConsumed = 0;
    if (!ReadHexBytes(wire + at, kFramePrefixSize - at, 1)) return 0;

    FrameHead head;
    const FrameStatus status = ParseFrameHead(std::span<const std::uint8_t, kFramePrefixSize>(wire, kFramePrefixSize), head);
    if (status != FrameStatus::Good) {
        // A length the buffers cannot take counts with the bad starts: both break the frame layout.
        Count(kHeaderErrors);
        return 0;
    }
    const std::size_t rest = head.WireSize() - kFramePrefixSize;
    if (!ReadHexBytes(wire + kFramePrefixSize, rest, 1)) return 0;
    const std::span<const std::uint8_t> payload(wire + 4, head.PayloadLength());
    if (FrameCheckByte(wire[2], wire[3], payload) != wire[head.length - 1u]) {
        Count(kCheckErrors);
        return 0;
    }
    ReceivedFrame().Store(head, std::span<const std::uint8_t>(wire, head.WireSize()));
    return 1;
}

int ParseHeaderFrame(const std::uint8_t* data, std::size_t length, int live) {
    if (length < kHeaderPayloadMin) return 0;
    if (data[kHeaderTestTypeOffset] <= 6) g_shotState.shotType = data[kHeaderTestTypeOffset];
    g_shotState.initiallyClosed = StartsClosed(g_shotState.shotType) ? 1 : 0;
    g_shotState.resistorFlag = data[kHeaderRateFlagsOffset] >> 7;
    const std::uint8_t* date = data + kHeaderDateOffset;
    const std::uint8_t* time = data + kHeaderTimeOffset;
    std::snprintf(g_shotState.date, sizeof g_shotState.date, "%02u/%02u/%02u", TwoFigures(date[0]),
                  TwoFigures(date[1]), TwoFigures(date[2]));
    std::snprintf(g_shotState.time, sizeof g_shotState.time, "%02u:%02u:%02u", TwoFigures(time[0]),
                  TwoFigures(time[1]), TwoFigures(time[2]));

    if (!live) {
        // Company, Station, Circuit, Operator, Manufacturer, Model, Serial Number:
        // 19 characters of each 20-byte block; the timer pads with 0xFF.
        char* const texts[kHeaderTextCount] = {g_testPlan.company,      g_testPlan.station, g_testPlan.circuit,
                                               g_testPlan.operatorName, g_testPlan.manufacturer,
                                               g_testPlan.model,        g_testPlan.serialNumber};
        std::memset(g_testPlan.company, 0, offsetof(TestPlanRecord, ctOpenLow) - offsetof(TestPlanRecord, company));
        for (std::size_t i = 0; i < kHeaderTextCount; ++i) {
            const std::uint8_t* block = data + kHeaderTextsOffset + i * kHeaderTextSize;
            for (std::size_t c = 0; c + 1 < kHeaderTextSize; ++c) {
                texts[i][c] = block[c] == 0xFF ? '\0' : static_cast<char>(block[c]);
            }
        }
    }
    g_testPlan.delay2 = ReadU16(data + kHeaderDelay2Offset);
    g_testPlan.delay1 = ReadU16(data + kHeaderDelay1Offset);
    std::uint8_t rateFlags = data[kHeaderRateFlagsOffset];
    if (g_forceRateFlags) {
        rateFlags = static_cast<std::uint8_t>((rateFlags & 0xF9) | 0x81);
        g_forceRateFlags = 0;
    }
    g_testPlan.rateFlags = rateFlags;
    g_testPlan.contactThreshold = (rateFlags & 0x04) ? 217 : 190;
    return 1;
}

std::int32_t DecodeFramePayload(const DeviceFrame& frame, std::uint8_t* samples, std::size_t capacity,
                                std::int32_t sampleCount, int channelCode) {
    // The timer codes dynamic resistance (99) and every code above 98 by the
    // contact rules, where the shared decoder takes 99 and 100 as analog bytes.
    const int decodeAs = channelCode == 99 || channelCode == 100 ? 1 : channelCode;
    std::uint32_t decoded = static_cast<std::uint32_t>(std::max(sampleCount, 0));
    const std::span<const std::uint8_t> payload = frame.Payload();
    if (channelCode == kRawChannelCode) {
        // Raw data sent in several frames: each frame's bytes follow the last.
        const std::size_t start = std::min<std::size_t>(decoded, capacity);
        std::uint32_t copied = 0;
        ::DecodeFramePayload(payload.data(), payload.size(), channelCode, 0, samples + start, capacity - start, copied);
        return static_cast<std::int32_t>(start + copied);
    }
    ::DecodeFramePayload(payload.data(), payload.size(), decodeAs, static_cast<int>(g_shotState.shotType), samples,
                         capacity, decoded);
    return static_cast<std::int32_t>(decoded);
}
