#pragma once
// The simulator's own small description of what the instrument holds: shots
// (header fields and channels of samples by channel code) and test plans (the
// instrument's 256-byte plan record). A later fixture builder can fill these
// from shot files; the frame builder (frame_builder.h) turns a shot into the
// frames the instrument sends.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Test types, coded as the instrument codes them.
enum SimTestType : std::uint8_t { kOpen = 0, kClose, kOpenClose, kCloseOpen, kOpenCloseOpen, kSlowClose, kScr };


struct SimShotHeader {
    int month = 1, day = 1, year = 26;      // year in two figures
    int hour = 0, minute = 0, second = 0;
    // company, station, circuit, operator, manufacturer, model, serial number;
    // the instrument keeps 19 characters of each.
    std::array<std::string, 7> texts;
    std::uint16_t delay1 = 0;
    std::uint16_t delay2 = 0;
    std::uint8_t rateFlags = 0;    // bit 7: resistor channel
    std::uint8_t headerFlags = 0;
    std::uint8_t testType = kOpen;
};

enum SimText { kCompany = 0, kStation, kCircuit, kOperator, kManufacturer, kModel, kSerialNumber };

struct SimChannel {
    std::uint8_t code = 1;  // channel code of the shot data (contacts 1-24, travel 28-33, ...)
    // One value per sample: 8-bit channels use 0-255, 16-bit channels the
    // whole word; the raw block (code 250) holds bytes.
    std::vector<std::uint16_t> samples;
};

struct SimShot {
    int number = 1;
    SimShotHeader header;
    std::vector<std::uint8_t> plan = std::vector<std::uint8_t>(256, 0);  // the instrument's plan record
    std::vector<SimChannel> channels;
};

// A plan as the instrument stores it: its number and its 256-byte plan
// record, whose texts (model at 72, manufacturer at 92, comment at 112, 20
// bytes each, NUL-padded) its plan listing shows.
struct SimPlan {
    int number = 1;
    std::vector<std::uint8_t> record = std::vector<std::uint8_t>(256, 0);

    // Writes the three texts into the record, 20 characters of each kept.
    SimPlan& SetTexts(std::string_view model, std::string_view manufacturer, std::string_view comment);
};

// A small shot with contacts, a voltage, a coil current and a travel channel,
// for the simulator program and for tests that need some shot.
SimShot MakeSampleShot(int number, std::uint8_t testType = kOpenClose);

// The sample shot with channels whose data, coded plainly, would make a data
// frame of two payload bytes ending in ':', the shape of a channel start: a
// contact, a voltage and channel 99 whose second sample is ':', a travel and
// a 16-bit channel of one word whose high byte is ':', 58 zeros on a contact,
// and a voltage whose last frame would hold two such bytes.
SimShot MakeColonTailShot(int number, std::uint8_t testType = kOpen);

// The sample shot with a rotary encoder on its travel channel: the encoder
// counts 25 to 9 degrees (the instrument's 2.78 counts a degree), and its
// shaft turns `turns` steps of 9 degrees, one step every 10 samples from
// sample 100 (a negative count turns it the other way), then stands.
inline constexpr int kEncoderCountsPerStep = 25;
inline constexpr double kEncoderDegreesPerStep = 9.0;
SimShot MakeEncoderShot(int number, int turns, std::uint8_t testType = kOpenClose);
// The encoder step (from 0 to turns) the shaft stands at at sample i.
int EncoderStepAt(std::size_t i, int turns);

}  // namespace testsupport
