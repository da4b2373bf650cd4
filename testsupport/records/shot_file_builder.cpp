/*
 * Turns sample series into the bytes of a shot file. Channel keeps a channel's samples and their
 * extremes, and Stored encodes them raw, coded or as runs according to the version word, the
 * channel code and the runs setting. DirectoryOffset adds the encoded sizes after the 38-byte
 * header, and Build writes the header, each channel's bytes, the directory rows and the plan
 * block. Both DirectoryOffset and Build call Stored again, so the offsets match only while
 * encoding a channel gives the same bytes each time.
 */
#include "testsupport/records/shot_file_builder.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

// Codes 28-33, 251 and 252 are stored as 16-bit words; every other code is stored as one byte per
// sample.
bool IsWide(int code) {
    return (code >= 28 && code <= 33) || code == 251 || code == 252;
}

// Low byte first: 0x1234 is written as 34 12.
void PutWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

std::string StoreRaw(bool wide, const std::vector<std::uint16_t>& samples) {
    std::string out;
    for (std::uint16_t value : samples) {
        if (wide)
            PutWord(out, value);
        else
            out += static_cast<char>(value & 0xFF);
    }
    return out;
}

// In 16-bit channels each 0x00FF word gets a run of one (FF 00 01 00) in front of it. In 8-bit
// channels an FF whose next sample has a low byte of 0 gets FF 00 01 00 in front, so the pair FF,
// 00 becomes FF 00 01 00 FF 00.
std::string StoreCoded(bool wide, const std::vector<std::uint16_t>& samples) {
    std::string out;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (wide) {
            if (samples[i] == 0x00FF) {
                PutWord(out, 0x00FF);  // a run of one 0x00FF
                PutWord(out, 1);
            }
            PutWord(out, samples[i]);
        } else {
            const auto value = static_cast<std::uint8_t>(samples[i]);
            // Only the low byte is tested, because 8-bit channels keep only the low byte.
            const bool pairAhead = i + 1 < samples.size() && (samples[i + 1] & 0xFF) == 0;
            if (value == 0xFF && pairAhead) out += std::string("\xFF\x00\x01\x00", 4);  // a run of one FF
            out += static_cast<char>(value);
        }
    }
    return out;
}

// The same with runs: FF 00 (16-bit: the word 0x00FF), the count and the
// value. A lone 0x00FF word is a run of one; an 8-bit FF before 00 is written
// as two runs of one so that it is not read as a run's start.
std::string StoreRuns(bool wide, const std::vector<std::uint16_t>& samples) {
    std::string out;
    // Shorter runs cost no less than their plain samples, so they are written sample by sample.
    const std::size_t minimumRun = wide ? 4 : 6;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t run = 1;
        while (i + run < samples.size() && samples[i + run] == samples[i]) ++run;
        if (run >= minimumRun) {
            if (wide) {
                PutWord(out, 0x00FF);
            } else {
                out += std::string("\xFF\x00", 2);
            }
            PutWord(out, static_cast<std::uint16_t>(run));
            if (wide) {
                PutWord(out, samples[i]);
            } else {
                out += static_cast<char>(samples[i]);
            }
            i += run;
        } else if (wide) {
            if (samples[i] == 0x00FF) {
                PutWord(out, 0x00FF);
                PutWord(out, 1);
            }
            PutWord(out, samples[i]);
            ++i;
        } else if (samples[i] == 0xFF && i + 1 < samples.size() && samples[i + 1] == 0) {
            // This consumes both samples and writes each as a run of one: FF 00 01 00 FF, then FF
            // 00 01 00 00.
            out += std::string("\xFF\x00\x01\x00\xFF\xFF\x00\x01\x00\x00", 10);
            i += 2;
        } else {
            out += static_cast<char>(samples[i]);
            ++i;
        }
    }
    return out;
}

}  // namespace

// Edges must be ascending sample indices. An index listed twice toggles twice and cancels out, and
// indices at or past count are ignored. For example, count 5 with edges {1, 3} gives low, high,
// high, low, low.
std::vector<std::uint16_t> ContactTrace(int count, const std::vector<int>& edges, std::uint16_t low,
                                        std::uint16_t high) {
    std::vector<std::uint16_t> samples(count, low);
    bool isHigh = false;
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        while (next < edges.size() && edges[next] == i) {
            isHigh = !isHigh;
            ++next;
        }
        samples[i] = isHigh ? high : low;
    }
    return samples;
}

// The widening to long keeps falling ramps exact, and integer division truncates. For example,
// from 1000 to 2000 with start 0 and end 800 gives 1500 at sample 400.
std::vector<std::uint16_t> TravelRamp(int count, int start, int end, std::uint16_t from, std::uint16_t to) {
    std::vector<std::uint16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        if (i <= start) {
            samples[i] = from;
        } else if (i >= end) {
            samples[i] = to;
        } else {
            samples[i] =
                static_cast<std::uint16_t>(from + (static_cast<long>(to) - from) * (i - start) / (end - start));
        }
    }
    return samples;
}

std::vector<std::uint16_t> AnalogWave(int count, std::uint16_t mid, int amplitude, int period) {
    std::vector<std::uint16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const int phase = i % period;
        // Phase 0 gives mid + amplitude and phase period/2 gives mid - amplitude. With period 100
        // and amplitude 10, phase 25 gives |50 - 100| * 20 / 100 - 10 = 0, which is mid. Period
        // must not be zero.
        const int triangle = std::abs(2 * phase - period) * 2 * amplitude / period - amplitude;
        samples[i] = static_cast<std::uint16_t>(mid + triangle);
    }
    return samples;
}

ShotFileBuilder& ShotFileBuilder::Channel(int code, std::vector<std::uint16_t> samples) {
    // An empty series leaves 0xFFFF and 0 as the directory's min and max. Stored then writes the
    // empty stored string.
    std::uint16_t smallest = 0xFFFF;
    std::uint16_t largest = 0;
    for (std::uint16_t& value : samples) {
        if (!IsWide(code)) value &= 0xFF;
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    channels_.push_back({code, std::move(samples), {}, smallest, largest});
    return *this;
}

ShotFileBuilder& ShotFileBuilder::StoredChannel(int code, std::string stored, std::uint16_t minSample,
                                                std::uint16_t maxSample) {
    channels_.push_back({code, {}, std::move(stored), minSample, maxSample});
    return *this;
}

std::string ShotFileBuilder::Stored(const ChannelData& channel) const {
    if (channel.samples.empty()) return channel.stored;
    // A version word with a major byte of 0 or 1 and a minor byte of 0 means raw storage, for
    // example 0x0000. 0x0904 means coded storage.
    const bool raw = (versionWord_ >> 8) <= 1 && (versionWord_ & 0xFF) == 0;
    const bool wide = IsWide(channel.code);
    // Code 250 is written raw even in coded files.
    if (raw || channel.code == 250) return StoreRaw(wide, channel.samples);
    return runs_ ? StoreRuns(wide, channel.samples) : StoreCoded(wide, channel.samples);
}

std::size_t ShotFileBuilder::DirectoryOffset() const {
    std::size_t at = 38;
    for (const ChannelData& channel : channels_) at += Stored(channel).size();
    return at;
}

ByteImage ShotFileBuilder::Build() const {
    ByteImage file(38);
    const std::size_t directory = DirectoryOffset();
    const std::size_t plan = PlanOffset();
    // Fields 0 and 8 point to the directory and the plan block. Field 4 holds 22.
    file.U32(0, static_cast<std::uint32_t>(directory)).U32(4, 22).U32(8, static_cast<std::uint32_t>(plan));
    file.U16(12, identifier_).U16(14, versionWord_).U16(16, form_ == Form::Ostaline ? 0x040A : 0x0305).U16(18, 5);
    file.Text(20, date_, 9).Text(29, time_, 9);
    // The directory holds the shot type, the resistor flag and the channel count. Then comes one
    // 12-byte row per channel: code, stored size, min, max and data offset.
    file.U16(directory, shotType_).U16(directory + 2, resistorFlag_);
    file.U16(directory + 4, static_cast<std::uint16_t>(channels_.size()));
    std::size_t at = 38;
    std::size_t row = directory + 6;
    for (const ChannelData& channel : channels_) {
        const std::string stored = Stored(channel);
        file.Bytes(at, stored);
        file.U16(row, static_cast<std::uint16_t>(channel.code)).U16(row + 2, static_cast<std::uint16_t>(stored.size()));
        file.U16(row + 4, channel.minSample)
            .U16(row + 6, channel.maxSample)
            .U32(row + 8, static_cast<std::uint32_t>(at));
        at += stored.size();
        row += 12;
    }
    // The plan block is cut to the form's size: kSize for Ostaline, kTickwellSize for Tickwell.
    const std::size_t planSize = form_ == Form::Ostaline ? PlanBuilder::kSize : PlanBuilder::kTickwellSize;
    file.Bytes(plan, plan_.bytes().substr(0, planSize));
    return file;
}

}  // namespace testsupport
