// Opening a shot as Ostaline does, from the file's bytes: a .dat file or an
// instrument-native file through the test object, which reads the header, the
// directory and the plan, then every channel in the analysis; and the Open
// Test browser's row of it. A .dat shot that opens is written again by the
// program's shot writers and must load back the same. The shot is analysed
// again with its plan's numbers made finite, as the program's dialogs store
// them: every time found is "not found" (0) or within the shot, every
// distance and velocity finite, and each report text of a time reads as
// that time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/analysis_checks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "fuzz/shot_round_trip.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

// A second record of its own storage, for the shot loaded back.
struct ReloadedShot : ostaGlobals {};

void CheckRoundTrip(std::span<const std::uint8_t> bytes) {
    ostaGlobals& first = fuzz::Fresh<ostaGlobals>();
    if (!first.LoadShotHeader(bytes, "SHOT.DAT")) return;
    const std::vector<fuzz::DecodedChannel> channels = fuzz::DecodeChannels(first, bytes);
    const ShotHeaderState loaded = first.shot;

    // Written as a download writes it: header, each channel as the
    // directory's last row, then the directory and the plan.
    fuzz::MemoryShotFile out;
    if (!first.WriteShotHeader(out.get(), loaded.date, loaded.time)) fuzz::Fail("a shot header is not written");
    first.shot.channelCount = 0;
    for (const fuzz::DecodedChannel& channel : channels) {
        const long at = std::ftell(out.get());
        first.shot.channels[first.shot.channelCount++] = ChannelEntry{channel.code, 0, 0, 0, static_cast<std::uint32_t>(at)};
        std::copy(channel.bytes.begin(), channel.bytes.end(), first.samples.begin());
        first.shot.sampleCount = static_cast<std::int32_t>(channel.bytes.size());
        // A channel whose coded form passes the stored length cannot be kept.
        if (!first.WriteChannel(out.get(), 0)) return;
    }
    if (!first.WriteShotTrailer(out.get())) fuzz::Fail("a shot trailer is not written");
    const std::span<const std::uint8_t> written = out.Written(sizeof(TestPlanRecord));

    ReloadedShot& again = fuzz::Fresh<ReloadedShot>();
    if (!again.LoadShotHeader(written, "RESAVED.DAT")) fuzz::Fail("a shot written again does not open");
    const ShotHeaderState& reread = again.shot;
    if (!fuzz::SameHeaderText(reread.date, loaded.date) || !fuzz::SameHeaderText(reread.time, loaded.time) ||
        reread.shotType != loaded.shotType || reread.resistorFlag != loaded.resistorFlag ||
        reread.lowRate != loaded.lowRate)
        fuzz::Fail("a shot written again has another header");
    if (std::memcmp(&again.plan, &first.plan, sizeof first.plan) != 0) fuzz::Fail("a shot written again has another plan");
    if (fuzz::DecodeChannels(again, written) != channels) fuzz::Fail("a shot written again has other channels");
}

// The time of the last sample of the longest channel of the shot in hand,
// in milliseconds: no search finds a time past it.
double ShotLengthMs(ostaTest& test) {
    std::int32_t longest = 0;
    for (int row = 0; row < test.shot.channelCount; ++row)
        if (test.LoadChannel(row, test.samples.data())) longest = std::max(longest, test.shot.sampleCount);
    return longest > 0 ? test.IndexToTime(longest - 1) : 0.0;
}

// The analysis and the report values of the shot in hand, its plan's
// numbers made finite.
void CheckAnalysis(ostaTest& test) {
    const double length = ShotLengthMs(test) + 1e-9;
    fuzz::MakePlanNumbersFinite(test.plan);
    test.AnalyzeShot(test.results);
    const ShotResults& results = test.results;
    for (const auto& row : results.timesByContact)
        for (double time : row) fuzz::CheckTime(time, length);
    for (double wipe : results.wipeByContact) fuzz::CheckFinite(wipe, "a wipe that is not a finite number");
    for (int i = 0; i < 3; ++i) {
        fuzz::CheckTime(results.v2Transitions[i], length);
        fuzz::CheckTime(results.v3Transitions[i], length);
    }
    ReportValues values;
    test.FillReportValues(values);
    fuzz::CheckReportValues(values, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::span<const std::uint8_t> bytes(data, size);
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (test.Load(bytes, "SHOT.DAT")) {
        const ShotBytesInUse inMemory(test, bytes);
        for (int row = 0; row < test.shot.channelCount; ++row) test.LoadChannel(row, test.samples.data());
        CheckAnalysis(test);
    }
    std::string row;
    fuzz::Fresh<ostaTest>().GetShotSummary(bytes, "SHOT.DAT", row);
    CheckRoundTrip(bytes);
    return 0;
}
