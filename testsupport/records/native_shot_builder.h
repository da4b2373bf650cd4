#pragma once
// Instrument-native shot files for fixtures: the 16-byte model field, the
// header frame's payload at 256, then the shot's frames as the instrument
// sends them (header section, plan section, each channel in one or more data
// frames, end mark), each stored raw; optionally a plan appended by Ostaline,
// marked "OSTA" at 16 with its offset at 20. The frames come from the
// simulator's frame builder, so fixtures and simulator agree byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "testsupport/records/byte_image.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/simulator/sim_shot.h"

namespace testsupport {

class NativeShotBuilder {
public:
    static constexpr std::size_t kHeaderAt = 256;
    static constexpr std::size_t kFramesAt = 418;

    // The model field, cut or padded with spaces to 16 bytes.
    NativeShotBuilder& Model(std::string_view text);
    // The shot as the instrument holds it: header fields, its 256-byte plan and channels.
    NativeShotBuilder& Shot(SimShot shot);
    SimShot& shot() { return shot_; }
    // A plan appended after the frames ("OSTA", its offset at 20); size bytes
    // of it (5516, or Tickwell's 5491).
    NativeShotBuilder& AppendedPlan(const PlanBuilder& plan, std::size_t size = PlanBuilder::kSize);
    // Raw bytes in place of the frames.
    NativeShotBuilder& Frames(std::string bytes);

    ByteImage Build() const;
    std::string Write(const std::string& path) const { return Build().WriteFile(path); }
    // Where the first stored frame of the channel with the code lies in
    // Build()'s bytes (its control frame's offset + 9); 0 when absent.
    std::size_t FirstDataFrameOffset(int code) const;

private:
    std::string FrameBytes() const;
    std::string model_ = "Chronatic G2    ";
    SimShot shot_;
    std::optional<PlanBuilder> appended_;
    std::size_t appendedSize_ = PlanBuilder::kSize;
    std::optional<std::string> frames_;
};

}  // namespace testsupport
