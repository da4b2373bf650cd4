#pragma once
// For tests: every channel of the shot in hand, read from its file through
// the rows of g_shotState, each as its bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ostaline/records/files/ostaChannelCodec.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"

inline std::vector<std::vector<std::uint8_t>> ReadShotChannels() {
    std::vector<std::vector<std::uint8_t>> read;
    for (int index = 0; index < g_shotState.channelCount; ++index) {
        EXPECT_EQ(ReadShotChannel(index, g_samples), 1);
        const int width = IsWideChannel(g_shotState.channels[index].code) ? 2 : 1;
        read.emplace_back(g_samples, g_samples + width * g_shotState.sampleCount);
    }
    return read;
}
