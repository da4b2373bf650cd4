/*
 * Builds simulator records in memory: plan texts go into fixed 20-byte slots of the plan record,
 * and sample shots get a fixed header and six 400-sample channels. The colon-tail and encoder
 * shots start from the sample shot, then replace its channels or rewrite its travel channel.
 */
#include "testsupport/simulator/sim_shot.h"

#include <algorithm>

namespace testsupport {

SimPlan& SimPlan::SetTexts(std::string_view model, std::string_view manufacturer, std::string_view comment) {
    static constexpr std::size_t kTextSize = 20;
    // Each slot is zeroed first, so a shorter text leaves NUL padding and erases any longer
    // earlier text; "SB-145" fills 6 bytes and leaves 14 zeros.
    auto put = [this](std::size_t offset, std::string_view text) {
        const auto at = record.begin() + static_cast<std::ptrdiff_t>(offset);
        std::fill_n(at, kTextSize, 0);
        std::copy_n(text.begin(), std::min(text.size(), kTextSize), at);
    };
    put(72, model);
    put(92, manufacturer);
    put(112, comment);
    return *this;
}

SimShot MakeSampleShot(int number, std::uint8_t testType) {
    SimShot shot;
    shot.number = number;
    SimShotHeader& h = shot.header;
    h.month = 3;
    h.day = 14;
    h.year = 26;
    h.hour = 10;
    h.minute = 25;
    // The second varies with the shot number, wrapping at 60, so shot 61 repeats shot 1's second.
    h.second = number % 60;
    h.texts = {"Sample Utility", "North Yard", "Bay " + std::to_string(number), "J. Operator",
               "Sample Breakers", "SB-145", "SN" + std::to_string(1000 + number)};
    h.delay1 = 500;
    h.delay2 = 300;
    h.testType = testType;

    const std::size_t samples = 400;
    auto contact = [&](std::uint8_t code, std::size_t opensAt) {
        SimChannel channel{code, {}};
        // A contact reads 0xFF until sample opensAt and 0 from then on; the three contacts open at
        // 120, 124 and 131.
        for (std::size_t i = 0; i < samples; ++i) channel.samples.push_back(i < opensAt ? 0xFF : 0);
        return channel;
    };
    shot.channels.push_back(contact(1, 120));
    shot.channels.push_back(contact(2, 124));
    shot.channels.push_back(contact(3, 131));

    SimChannel coil{96, {}};  // coil current around the zero of 128
    // The coil reads 200 for samples 20 through 150 and 128 elsewhere.
    for (std::size_t i = 0; i < samples; ++i) coil.samples.push_back(i < 20 || i > 150 ? 128 : 200);
    shot.channels.push_back(coil);

    SimChannel volts{25, {}};
    // The voltage counts down 250, 249, ..., 244 and repeats every 7 samples.
    for (std::size_t i = 0; i < samples; ++i) volts.samples.push_back(static_cast<std::uint16_t>(250 - i % 7));
    shot.channels.push_back(volts);

    SimChannel travel{28, {}};  // 32768 is zero travel
    for (std::size_t i = 0; i < samples; ++i) {
        // Travel holds still for 100 samples, then rises 40 per sample and holds at 4000 from
        // sample 200 on; sample 150, for example, is 32768 + 2000.
        std::size_t moved = i < 100 ? 0 : (i < 200 ? (i - 100) * 40 : 4000);
        travel.samples.push_back(static_cast<std::uint16_t>(32768 + moved));
    }
    shot.channels.push_back(travel);
    return shot;
}

SimShot MakeColonTailShot(int number, std::uint8_t testType) {
    SimShot shot = MakeSampleShot(number, testType);
    std::vector<std::uint16_t> longTail;  // 1024 single samples fill the first frame
    for (int i = 0; i < 1024; ++i) longTail.push_back(static_cast<std::uint16_t>(7 + i % 2));
    longTail.insert(longTail.end(), {9, ':'});
    // Only the channels change; the number, header and plan stay those of the sample shot.
    shot.channels = {{1, {5, ':'}},
                     {25, {9, ':'}},
                     {28, {':' << 8 | 0x05}},
                     {251, {':' << 8 | 0x01}},
                     {2, std::vector<std::uint16_t>(58, 0)},
                     {99, {4, ':'}},
                     {26, longTail}};
    return shot;
}

int EncoderStepAt(std::size_t i, int turns) {
    // Steps start at sample 100, advance one every 10 samples and clamp at the size of turns; with
    // turns -3, sample 125 gives -2 and sample 135 gives -3.
    const int steps = i < 100 ? 0 : static_cast<int>((i - 100) / 10);
    return turns < 0 ? -std::min(steps, -turns) : std::min(steps, turns);
}

SimShot MakeEncoderShot(int number, int turns, std::uint8_t testType) {
    SimShot shot = MakeSampleShot(number, testType);
    for (SimChannel& channel : shot.channels) {
        if (channel.code != 28) continue;
        for (std::size_t i = 0; i < channel.samples.size(); ++i)
            channel.samples[i] = static_cast<std::uint16_t>(32768 + kEncoderCountsPerStep * EncoderStepAt(i, turns));
    }
    return shot;
}

}  // namespace testsupport
