// Opens the largest shot the format allows (40 channels of 20,000 samples,
// coded as the program writes them) and decodes every channel, as the
// analysis and the graph pages do, beside a plain copy of the same decoded
// bytes. Two shots: a typical one (contacts with few edges, ramps, waves) and
// a noisy one whose samples hardly compress.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

constexpr int kSamples = 20000;

// The 40 channel codes of a full shot.
std::vector<int> FullShotCodes() {
    std::vector<int> codes;
    for (int code = 1; code <= 33; ++code) codes.push_back(code);  // contacts, voltages, travel
    for (int code : {96, 97, 98, 99, 250, 251, 252}) codes.push_back(code);
    return codes;
}

std::vector<std::uint16_t> TypicalSamples(int code, int row) {
    if (code <= 24) return testsupport::ContactTrace(kSamples, {1000 + 10 * row, 1400 + 13 * row, 1410 + 13 * row});
    if (IsWideChannel(code)) return testsupport::TravelRamp(kSamples, 900, 2400 + 50 * row, 32768, 33368 + row);
    return testsupport::AnalogWave(kSamples, 128, 100, 333 + row);
}

std::vector<std::uint16_t> NoisySamples(std::mt19937& random) {
    std::vector<std::uint16_t> samples(kSamples);
    for (std::uint16_t& value : samples) value = static_cast<std::uint16_t>(random());
    return samples;
}

// Writes the shot with the record's own writers; the path.
std::string WriteFullShot(const std::string& path, bool noisy) {
    auto record = std::make_unique<ostaGlobals>();
    std::mt19937 random(1);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    record->WriteShotHeader(file, "12/14/26", "09:00:00");
    for (int code : FullShotCodes()) {
        const int row = record->shot.channelCount++;
        record->shot.channels[row] =
            ChannelEntry{static_cast<std::int16_t>(code), 0, 0, 0, static_cast<std::uint32_t>(std::ftell(file))};
        const std::vector<std::uint16_t> samples = noisy ? NoisySamples(random) : TypicalSamples(code, row);
        const bool wide = IsWideChannel(code);
        for (int i = 0; i < kSamples; ++i) {
            if (wide)
                SetSample16(record->samples.data(), i, samples[i]);
            else
                record->samples[i] = static_cast<std::uint8_t>(samples[i]);
        }
        record->shot.sampleCount = kSamples * (wide ? 2 : 1);
        if (!record->WriteChannel(file, 0)) std::fprintf(stderr, "channel %d not stored\n", code);
    }
    record->WriteShotTrailer(file);
    std::fclose(file);
    return path;
}

void DecodeEveryChannel(benchmark::State& state, bool noisy) {
    testsupport::TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    if (!record->LoadShotHeader(WriteFullShot(dir / "full.dat", noisy))) {
        state.SkipWithError("the shot did not load");
        return;
    }
    std::int64_t decodedBytes = 0;
    std::int64_t storedBytes = 0;
    for (auto _ : state) {
        decodedBytes = 0;
        storedBytes = 0;
        for (int row = 0; row < record->shot.channelCount; ++row) {
            record->LoadChannel(row, record->samples.data());
            benchmark::DoNotOptimize(record->samples.data());
            decodedBytes += record->shot.sampleCount * (IsWideChannel(record->shot.channels[row].code) ? 2 : 1);
            storedBytes += record->shot.channels[row].length;
        }
    }
    state.SetBytesProcessed(state.iterations() * decodedBytes);
    state.counters["stored_bytes"] = static_cast<double>(storedBytes);
    state.counters["decoded_bytes"] = static_cast<double>(decodedBytes);
}

void BM_DecodeTypicalShot(benchmark::State& state) {
    DecodeEveryChannel(state, false);
}
void BM_DecodeNoisyShot(benchmark::State& state) {
    DecodeEveryChannel(state, true);
}

// The same decoded bytes moved by a plain memory copy, channel by channel.
void BM_CopyDecodedBytes(benchmark::State& state) {
    std::int64_t decodedBytes = 0;
    for (int code : FullShotCodes()) decodedBytes += kSamples * (IsWideChannel(code) ? 2 : 1);
    std::vector<std::uint8_t> source(kChannelBufferSize, 0x5A);
    std::vector<std::uint8_t> dest(kChannelBufferSize);
    for (auto _ : state) {
        for (int code : FullShotCodes()) {
            std::memcpy(dest.data(), source.data(), kSamples * (IsWideChannel(code) ? 2 : 1));
            benchmark::DoNotOptimize(dest.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * decodedBytes);
}

BENCHMARK(BM_DecodeTypicalShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeNoisyShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyDecodedBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
