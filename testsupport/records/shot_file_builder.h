#pragma once
// Shot files (.dat) for fixtures, written byte by byte from the documented
// layout: the 38-byte header, the channels, the directory and the plan block,
// in Ostaline's form (0x040A at 16, a 5516-byte plan) or Tickwell's (0x0305,
// 5491 bytes), with channels stored coded or raw.
//
// The coder here is deliberately plain and independent of the record code:
// every sample is stored as itself, and only the pairs a reader would take as
// the start of a run (FF 00 in 8-bit channels, the word 0x00FF in 16-bit ones)
// are stored as runs of one.

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/records/byte_image.h"
#include "testsupport/records/plan_builder.h"

namespace testsupport {

// Sample series. 8-bit channels use the low byte of each value.
// A contact: low until the first edge, then toggling between low and high at each edge.
std::vector<std::uint16_t> ContactTrace(int count, const std::vector<int>& edges, std::uint16_t low = 0,
                                        std::uint16_t high = 255);
// A travel trace: from until start, a straight ramp to `to` at end, then to.
std::vector<std::uint16_t> TravelRamp(int count, int start, int end, std::uint16_t from, std::uint16_t to);
// An analog trace (current, voltage): mid plus a triangle wave of the amplitude and period.
std::vector<std::uint16_t> AnalogWave(int count, std::uint16_t mid, int amplitude, int period);

class ShotFileBuilder {
public:
    enum class Form { Ostaline, Tickwell };

    ShotFileBuilder& SetForm(Form form) {
        form_ = form;
        return *this;
    }
    // Channels stored raw (version word 0x0000 at 14) or coded (0x0904).
    ShotFileBuilder& Raw(bool raw = true) {
        versionWord_ = raw ? 0x0000 : 0x0904;
        return *this;
    }
    // Coded channels hold runs of equal samples as a download writes them
    // (16-bit: 4 or more words; 8-bit: 6 or more bytes) instead of each
    // sample on its own.
    ShotFileBuilder& Runs(bool runs = true) {
        runs_ = runs;
        return *this;
    }
    ShotFileBuilder& VersionWord(std::uint16_t word) {
        versionWord_ = word;
        return *this;
    }
    ShotFileBuilder& Identifier(std::uint16_t identifier) {
        identifier_ = identifier;
        return *this;
    }
    ShotFileBuilder& Type(std::uint16_t shotType) {
        shotType_ = shotType;
        return *this;
    }
    ShotFileBuilder& Resistor(std::uint16_t flag) {
        resistorFlag_ = flag;
        return *this;
    }
    ShotFileBuilder& DateTime(std::string date, std::string time) {
        date_ = std::move(date);
        time_ = std::move(time);
        return *this;
    }
    ShotFileBuilder& Plan(const PlanBuilder& plan) {
        plan_ = plan;
        return *this;
    }
    // A channel of samples, coded or raw as the builder's storage says.
    ShotFileBuilder& Channel(int code, std::vector<std::uint16_t> samples);
    // A channel's stored bytes exactly as given, with its directory values.
    ShotFileBuilder& StoredChannel(int code, std::string stored, std::uint16_t minSample = 0,
                                   std::uint16_t maxSample = 0);

    // The file's bytes: D at 0, P at 8, the plan block at P.
    ByteImage Build() const;
    std::string Write(const std::string& path) const { return Build().WriteFile(path); }

    // Where the parts lie in Build()'s bytes.
    std::size_t DirectoryOffset() const;
    std::size_t PlanOffset() const { return DirectoryOffset() + 6 + 12 * channels_.size(); }

private:
    struct ChannelData {
        int code;
        std::vector<std::uint16_t> samples;  // coded when the file is built
        std::string stored;                  // used as it is when there are no samples
        std::uint16_t minSample;
        std::uint16_t maxSample;
    };
    // The stored bytes of a channel in this file's storage.
    std::string Stored(const ChannelData& channel) const;
    Form form_ = Form::Ostaline;
    std::uint16_t versionWord_ = 0x0904;
    bool runs_ = false;
    std::uint16_t identifier_ = 0xAB04;
    std::uint16_t shotType_ = 0;
    std::uint16_t resistorFlag_ = 0;
    std::string date_ = "01/02/26";
    std::string time_ = "10:20:30";
    PlanBuilder plan_;
    std::vector<ChannelData> channels_;
};

}  // namespace testsupport
