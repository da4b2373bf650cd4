/*
 * Lays out a shot file in Build: the model at 0, the header payload at kHeaderAt and the frame
 * bytes at kFramesAt. The image is pre-sized to kFramesAt, so the frames start there however short
 * the header payload is. The frame bytes come from the raw override set by Frames, or else from
 * BuildShotFrames over the shot. FirstDataFrameOffset walks the same bytes to find a channel.
 */
#include "testsupport/records/native_shot_builder.h"

#include <stdexcept>

#include "testsupport/simulator/frame_builder.h"

namespace testsupport {

NativeShotBuilder& NativeShotBuilder::Model(std::string_view text) {
    // For example, "KR-3500" keeps its 7 characters and gains 9 spaces. Any text longer than 16
    // characters is cut to 16.
    model_ = std::string(text.substr(0, 16));
    model_.resize(16, ' ');
    return *this;
}

NativeShotBuilder& NativeShotBuilder::Shot(SimShot shot) {
    shot_ = std::move(shot);
    return *this;
}

NativeShotBuilder& NativeShotBuilder::AppendedPlan(const PlanBuilder& plan, std::size_t size) {
    appended_ = plan;
    appendedSize_ = size;
    return *this;
}

NativeShotBuilder& NativeShotBuilder::Frames(std::string bytes) {
    frames_ = std::move(bytes);
    return *this;
}

std::string NativeShotBuilder::FrameBytes() const {
    if (frames_) return *frames_;
    const auto frames = BuildShotFrames(shot_);
    if (!frames) throw std::invalid_argument("the shot's channels cannot be coded into frames");
    std::string bytes;
    for (const auto& frame : *frames) bytes.append(frame.begin(), frame.end());
    return bytes;
}

ByteImage NativeShotBuilder::Build() const {
    ByteImage image(kFramesAt);
    image.Bytes(0, model_);
    const std::vector<std::uint8_t> header = BuildHeaderPayload(shot_.header);
    image.Bytes(kHeaderAt, std::string(header.begin(), header.end()));
    image.Bytes(kFramesAt, FrameBytes());
    if (appended_) {
        // The plan goes right after the last frame byte. Its marker and offset fill bytes 16-23,
        // after the 16-byte model and before the header at 256.
        const std::size_t planAt = image.size();
        image.Bytes(16, "OSTA").U32(20, static_cast<std::uint32_t>(planAt));
        image.Bytes(planAt, appended_->bytes().substr(0, appendedSize_));
    }
    return image;
}

std::size_t NativeShotBuilder::FirstDataFrameOffset(int code) const {
    const std::string bytes = FrameBytes();
    // Each frame's little-endian length word sits at at+2, and the next frame starts length+2
    // bytes on. The walk stops when fewer than 4 bytes remain to hold a length.
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const std::size_t length = static_cast<std::uint8_t>(bytes[at + 2]) | static_cast<std::uint8_t>(bytes[at + 3])
                                                                                  << 8;
        // A 7-byte frame with ':' at at+5 and the code at at+4 is the channel's control frame. The
        // frame after it begins 7+2 = 9 bytes on.
        if (length == 7 && bytes[at + 5] == ':' && static_cast<std::uint8_t>(bytes[at + 4]) == code)
            return kFramesAt + at + 9;
        at += length + 2;
    }
    // 0 cannot be a real result, since every frame lies at or beyond kFramesAt.
    return 0;
}

}  // namespace testsupport
