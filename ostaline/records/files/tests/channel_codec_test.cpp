// The run-length coding of channels: the coded bytes of the documented
// examples, seeded random round trips, the caps and the refusal of what
// cannot be stored.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ostaline/records/files/ostaChannelCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Splits each word low byte first, the layout used here for both wide samples and coded words.
Bytes Words(std::initializer_list<std::uint16_t> words) {
    Bytes bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

Bytes Repeat(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fails the test if coding is refused, and returns only the coded bytes from the 80300-byte
// buffer.
Bytes Encode(bool wide, const Bytes& samples, int cap = 20000) {
    Bytes out(80300);
    EncodedChannel result;
    EXPECT_TRUE(EncodeChannel(wide, samples.data(), samples.size(), cap, out.data(), out.size(), result));
    out.resize(result.length);
    return out;
}

// dest holds cap samples. The result is cut to count samples, or left as the whole buffer when
// count runs past the cap.
Bytes Decode(bool wide, const Bytes& coded, int cap, std::uint32_t& count) {
    Bytes dest((wide ? 2 : 1) * cap);
    count = DecodeChannel(wide, coded.data(), coded.size(), cap, dest.data());
    dest.resize(std::min<std::size_t>(dest.size(), (wide ? 2 : 1) * std::size_t{count}));
    return dest;
}

struct CodingCase {
    const char* name;
    bool wide;
    Bytes samples;
    Bytes coded;
};

TEST(ChannelCodec, DocumentedExamples) {
    // An 8-bit run is FF 00, a little-endian count and the value, so 300 fives become FF 00 2C 01
    // 05. A literal FF followed by 00 is coded as two runs of one, so a reader never mistakes it
    // for a run head. A wide run is 0x00FF, count, value.
    const CodingCase cases[] = {
        {"5 equal bytes are literals", false, Repeat(5, 7), Repeat(5, 7)},
        {"6 equal bytes are a run", false, Repeat(6, 7), {0xFF, 0x00, 6, 0, 7}},
        {"FF 00 is two runs of one", false, {1, 0xFF, 0x00, 2}, {1, 0xFF, 0, 1, 0, 0xFF, 0xFF, 0, 1, 0, 0, 2}},
        {"FF 00 at the end", false, {0xFF, 0x00}, {0xFF, 0, 1, 0, 0xFF, 0xFF, 0, 1, 0, 0}},
        {"FF at the last sample", false, {1, 0xFF}, {1, 0xFF}},
        {"FF before anything but 00", false, {0xFF, 1, 0xFF, 0xFF}, {0xFF, 1, 0xFF, 0xFF}},
        {"run of FF before 00", false, Join({Repeat(6, 0xFF), {0}}), {0xFF, 0, 6, 0, 0xFF, 0}},
        {"run over 255", false, Repeat(300, 5), {0xFF, 0, 0x2C, 0x01, 5}},
        {"3 equal words are literals", true, Words({0x1234, 0x1234, 0x1234}), Words({0x1234, 0x1234, 0x1234})},
        {"4 equal words are a run", true, Words({0x1234, 0x1234, 0x1234, 0x1234}), Words({0x00FF, 4, 0x1234})},
        {"a lone 0x00FF", true, Words({1, 0x00FF, 2}), Words({1, 0x00FF, 1, 0x00FF, 2})},
        {"two 0x00FF are escaped each", true, Words({0x00FF, 0x00FF}), Words({0x00FF, 1, 0x00FF, 0x00FF, 1, 0x00FF})},
        {"four 0x00FF are a run", true, Words({0x00FF, 0x00FF, 0x00FF, 0x00FF}), Words({0x00FF, 4, 0x00FF})},
    };
    for (const CodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encode(c.wide, c.samples), c.coded);
        std::uint32_t count = 0;
        EXPECT_EQ(Decode(c.wide, c.coded, 20000, count), c.samples);
        // count is in samples, so for wide channels it is half the byte size.
        EXPECT_EQ(count * (c.wide ? 2u : 1u), c.samples.size());
    }
}

TEST(ChannelCodec, ReportsTheSmallestAndLargestSample) {
    Bytes out(64);
    EncodedChannel result;
    // The minimum and maximum are 0 and FF even though the FF 00 pair is coded as two runs.
    const Bytes bytes = {9, 0xFF, 0x00, 4};
    ASSERT_TRUE(EncodeChannel(false, bytes.data(), bytes.size(), 20000, out.data(), out.size(), result));
    EXPECT_EQ(result.minSample, 0);
    EXPECT_EQ(result.maxSample, 0xFF);
    const Bytes words = Words({300, 70, 70, 70, 70, 5000});
    ASSERT_TRUE(EncodeChannel(true, words.data(), words.size(), 20000, out.data(), out.size(), result));
    EXPECT_EQ(result.minSample, 70);
    EXPECT_EQ(result.maxSample, 5000);
    // Zero samples give length 0, and the range keeps its starting values of 0xFFFF and 0.
    ASSERT_TRUE(EncodeChannel(true, words.data(), 0, 20000, out.data(), out.size(), result));
    EXPECT_EQ(result.length, 0);
    EXPECT_EQ(result.minSample, 0xFFFF);
    EXPECT_EQ(result.maxSample, 0);
}

// Samples with long and short runs, many FF, 00 and 0x00FF values, and the
// pairs a reader could mistake for runs, at any place including the end.
Bytes RandomSamples(std::mt19937& random, bool wide, std::size_t count) {
    // Kinds 0 to 2 choose the escape value, 3 and 4 choose zero, and 5 to 9 choose any value. Odd
    // kinds make runs of 1 to 400 samples; even kinds make runs of 1 to 3.
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> runLength(1, 400);
    std::uniform_int_distribution<int> anyValue(0, wide ? 0xFFFF : 0xFF);
    Bytes bytes;
    std::size_t samples = 0;
    while (samples < count) {
        const int kind = pick(random);
        const std::uint16_t value = kind < 3 ? (wide ? 0x00FF : 0xFF) : kind < 5 ? 0 : anyValue(random);
        const int run = kind % 2 ? runLength(random) : 1 + kind % 3;
        for (int n = 0; n < run && samples < count; ++n, ++samples) {
            bytes.push_back(static_cast<std::uint8_t>(value));
            if (wide) bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        }
    }
    return bytes;
}

TEST(ChannelCodec, RandomChannelsRoundTrip) {
    // The fixed seed makes the 200 rounds identical on every run. Even rounds are 8-bit, odd
    // rounds 16-bit.
    std::mt19937 random(20261214);
    for (int round = 0; round < 200; ++round) {
        const bool wide = round % 2;
        const std::size_t count = 1 + random() % 6000;
        Bytes samples = RandomSamples(random, wide, count);
        // Rounds 0, 10, 20 and so on get FF 00 appended at the end.
        if (round % 5 == 0 && !wide) {  // FF 00 as the last two samples
            samples.push_back(0xFF);
            samples.push_back(0x00);
        }
        std::uint32_t decoded = 0;
        ASSERT_EQ(Decode(wide, Encode(wide, samples), 20000, decoded), samples) << "round " << round;
    }
}

TEST(ChannelCodec, LongRunsAndTheCap) {
    // 8-bit: a run longer than one count holds is split; decoding keeps the cap.
    const Bytes longRun = Join({Repeat(70000, 3), {0xFF, 0x00}});
    const Bytes coded = Encode(false, longRun);
    // 70000 threes need two runs of 5 bytes each, because one 16-bit count holds at most 65535;
    // the final FF 00 costs 10 bytes.
    EXPECT_EQ(coded.size(), 5u + 5u + 10u);
    std::uint32_t count = 0;
    EXPECT_EQ(Decode(false, coded, 70010, count), longRun);
    // With a cap of 20000, decoding writes only the first 20000 samples but keeps counting the
    // rest.
    EXPECT_EQ(Decode(false, coded, 20000, count), Repeat(20000, 3));
    EXPECT_GT(count, 20000u);  // counted past the cap, nothing written there

    // 16-bit: the coder takes at most the cap.
    Bytes words;
    // i / 7 changes every seventh word, so equal words come in runs of up to 7.
    for (int i = 0; i < 25000; ++i) {
        words.push_back(static_cast<std::uint8_t>(i / 7));
        words.push_back(static_cast<std::uint8_t>(i / 1000));
    }
    const Bytes wideCoded = Encode(true, words, 20000);
    // Only the first 20000 words, 40000 bytes, were coded, so exactly those come back.
    EXPECT_EQ(Decode(true, wideCoded, 20000, count), Bytes(words.begin(), words.begin() + 40000));
    EXPECT_EQ(count, 20000u);
}

TEST(ChannelCodec, DecodingNeverWritesPastTheCap) {
    const int cap = 100;
    struct Case {
        const char* name;
        bool wide;
        Bytes coded;
        std::uint32_t count;
    };
    // Each case gives the count DecodeChannel reports. A run past the cap reports its full count,
    // a run of count 0 adds nothing before the next literal, and an escape cut short counts only
    // the samples before it.
    const Case cases[] = {
        {"8-bit run past the cap", false, {0xFF, 0, 0xFF, 0xFF, 9}, 65535},
        {"16-bit run past the cap", true, Words({0x00FF, 0xFFFF, 9}), 65535},
        {"count 0 writes nothing", false, {1, 0xFF, 0, 0, 0, 9, 2}, 2},
        {"8-bit escape cut short", false, {1, 2, 0xFF, 0, 5, 0}, 2},
        {"16-bit escape cut short", true, Words({1, 0x00FF, 5}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 64 bytes of 0xA5 after the cap must all survive the decode.
        Bytes dest((c.wide ? 2 : 1) * cap + 64, 0xA5);
        EXPECT_EQ(DecodeChannel(c.wide, c.coded.data(), c.coded.size(), cap, dest.data()), c.count);
        for (std::size_t i = (c.wide ? 2 : 1) * cap; i < dest.size(); ++i) ASSERT_EQ(dest[i], 0xA5) << i;
    }
}

TEST(ChannelCodec, RefusesWhatCannotBeStored) {
    Bytes out(80300);
    EncodedChannel result;
    // 40150 pairs, 80300 bytes of input, would code to 401500 bytes, beyond both the buffer and a
    // 16-bit length.
    Bytes pairs;  // every pair FF 00 costs 10 bytes
    for (int i = 0; i < 40150; ++i) pairs.insert(pairs.end(), {0xFF, 0x00});
    EXPECT_FALSE(EncodeChannel(false, pairs.data(), pairs.size(), 20000, out.data(), out.size(), result));
    pairs.resize(2 * 6553);  // 65530 coded bytes still fit the 16-bit length
    EXPECT_TRUE(EncodeChannel(false, pairs.data(), pairs.size(), 20000, out.data(), out.size(), result));
    EXPECT_EQ(result.length, 65530);

    // Alternating 0x00FF and 1 codes 20000 words to 10000 × 3 + 10000 = 40000 words, 80000 bytes.
    // That fits the buffer but not a 16-bit length.
    Bytes escapes;  // 0x00FF between other words: three words each
    for (int i = 0; i < 20000; ++i) escapes.insert(escapes.end(), {i % 2 ? std::uint8_t{1} : std::uint8_t{0xFF}, 0});
    EXPECT_FALSE(EncodeChannel(true, escapes.data(), escapes.size(), 20000, out.data(), out.size(), result));
    // 2000 bytes are 1000 words, which code to 2000 words, 4000 bytes, more than the 3000-byte
    // buffer.
    EXPECT_FALSE(EncodeChannel(true, escapes.data(), 2000, 20000, out.data(), 3000, result));  // small buffer
}

}  // namespace
