// .dat shot files: loading builder fixtures and the writers' own files, the
// version word, low-rate shots, damaged files, the plan update and the merge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The samples of one loaded channel, as 16-bit values (8-bit channels widened).
std::vector<std::uint16_t> Loaded(ostaGlobals& record, int row) {
    // LoadChannel decodes the row into record.samples, one byte per sample for 8-bit codes and two
    // for wide codes, read back with GetSample16. After it, shot.sampleCount is that channel's
    // sample count, which sizes the result.
    EXPECT_EQ(record.LoadChannel(row, record.samples.data()), 1);
    const bool wide = IsWideChannel(record.shot.channels[row].code);
    std::vector<std::uint16_t> values(record.shot.sampleCount);
    for (int i = 0; i < record.shot.sampleCount; ++i) {
        values[i] = wide ? GetSample16(record.samples.data(), i) : record.samples[i];
    }
    return values;
}

// A channel's code and the samples it should read back as; for 8-bit codes only the low bytes are
// compared.
struct ChannelFixture {
    int code;
    std::vector<std::uint16_t> samples;
};

// A shot of every kind of channel, 15,000 samples each.
std::vector<ChannelFixture> TypicalChannels() {
    // 15,000 is above the 12,000 below which a shot turns low-rate, and below the 20,000 cap, so
    // no channel is cut.
    const int n = 15000;
    return {
        {1, ContactTrace(n, {1000, 1450})},
        {2, ContactTrace(n, {1010, 1460, 1470, 1480})},
        {3, ContactTrace(n, {999}, 0, 0xFF)},
        {25, AnalogWave(n, 128, 100, 333)},
        {28, TravelRamp(n, 900, 2400, 32768, 32768 + 600)},
        {29, TravelRamp(n, 900, 2400, 0x00FF, 0x00FF + 3)},  // 0x00FF samples at the start
        {96, AnalogWave(n, 128, 127, 1000)},
        {98, ContactTrace(n, {500, 501, 502}, 0x00, 0xFF)},  // FF 00 pairs
        {251, AnalogWave(n, 2000, 1500, 777)},
    };
}

// Shot type 2, resistor flag 1, a fixed date and time, and a plan whose model and contact
// threshold the load must copy into the record's plan.
ShotFileBuilder TypicalShot() {
    ShotFileBuilder shot;
    shot.Type(2).Resistor(1).DateTime("12/14/26", "09:30:00");
    shot.Plan(PlanBuilder().Model("From shot").ContactThreshold(190));
    for (const ChannelFixture& channel : TypicalChannels()) shot.Channel(channel.code, channel.samples);
    return shot;
}

void ExpectChannels(ostaGlobals& record, const std::vector<ChannelFixture>& channels) {
    ASSERT_EQ(record.shot.channelCount, static_cast<int>(channels.size()));
    for (std::size_t row = 0; row < channels.size(); ++row) {
        SCOPED_TRACE(::testing::Message() << "code " << channels[row].code);
        EXPECT_EQ(+record.shot.channels[row].code, channels[row].code);
        std::vector<std::uint16_t> expected = channels[row].samples;
        // A channel that is not wide stores one byte per sample, so only the low byte of each
        // fixture value can come back.
        if (!IsWideChannel(channels[row].code)) {
            for (std::uint16_t& value : expected) value &= 0xFF;
        }
        const std::vector<std::uint16_t> loaded = Loaded(record, static_cast<int>(row));
        ASSERT_EQ(loaded.size(), expected.size());
        // std::mismatch reports the first differing index instead of one failure per value across
        // 15,000 samples.
        const auto differ = std::mismatch(loaded.begin(), loaded.end(), expected.begin());
        EXPECT_TRUE(differ.first == loaded.end()) << "first difference at sample " << differ.first - loaded.begin();
    }
}

TEST(ShotFile, BuilderShotReloadsSampleForSample) {
    TempDir dir;
    // The same shot, stored raw and stored coded, must load identically, header fields and samples
    // alike.
    for (bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw" : "coded");
        const std::string path = TypicalShot().Raw(raw).Write(dir / "shot.dat");
        auto record = std::make_unique<ostaGlobals>();
        ASSERT_EQ(record->LoadShotHeader(path), 1);
        EXPECT_EQ(+record->shot.shotType, 2u);
        EXPECT_EQ(+record->shot.resistorFlag, 1u);
        EXPECT_EQ(+record->shot.initiallyClosed, 1u);
        EXPECT_EQ(FieldText(record->shot.date), "12/14/26");
        EXPECT_EQ(FieldText(record->shot.time), "09:30:00");
        EXPECT_EQ(+record->shot.lowRate, 0u);
        EXPECT_EQ(+record->shot.oldFormat, 0u);
        EXPECT_EQ(FieldText(record->plan.model), "From shot");
        EXPECT_EQ(+record->plan.contactThreshold, 190);
        ExpectChannels(*record, TypicalChannels());
        // The sample after the cap's last repeats the one before it.
        EXPECT_EQ(record->samples[2 * 19999], record->samples[2 * 19998]);
    }
}

// Writes a file the way the writers do. The header comes first. Each channel then follows at the
// position ftell gives, and that position is recorded in its row with the code. The trailer is
// written once every row is filled. Code 250 is added with runs and FF 00 pairs that must survive
// coded storage.
TEST(ShotFile, WrittenShotReloadsSampleForSample) {
    TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    SetFieldText(record->plan.comment1, "written");
    record->shot.shotType = 1;
    std::vector<ChannelFixture> channels = TypicalChannels();
    std::vector<std::uint16_t> scrBlock;  // stored as it is: its runs and FF 00 pairs read back as written
    // 1,500 blocks of 10 values give 15,000 samples, the same length as the other channels.
    for (int i = 0; i < 1500; ++i) scrBlock.insert(scrBlock.end(), {7, 7, 7, 7, 7, 7, 7, 0xFF, 0x00, 1});
    channels.push_back({250, scrBlock});

    const std::string path = dir / "written.dat";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    ASSERT_EQ(record->WriteShotHeader(file, "01/02/03", "04:05:06"), 1);
    for (const ChannelFixture& channel : channels) {
        // channelCount++ both picks the next free row and counts it, so the rows follow the order
        // of writing.
        ChannelEntry& row = record->shot.channels[record->shot.channelCount++];
        row.code = static_cast<std::int16_t>(channel.code);
        row.offset = static_cast<std::uint32_t>(std::ftell(file));
        const bool wide = IsWideChannel(channel.code);
        for (std::size_t i = 0; i < channel.samples.size(); ++i) {
            if (wide)
                SetSample16(record->samples.data(), i, channel.samples[i]);
            else
                record->samples[i] = static_cast<std::uint8_t>(channel.samples[i]);
        }
        // Here sampleCount counts bytes: a 15,000-sample wide channel gives 30,000 and an 8-bit
        // one gives 15,000.
        record->shot.sampleCount = static_cast<std::int32_t>(channel.samples.size() * (wide ? 2 : 1));
        // Argument 0 writes the samples as they are; the live-download test passes 1 so that
        // travel is rescaled.
        ASSERT_EQ(record->WriteChannel(file, 0), 1);
    }
    ASSERT_EQ(record->WriteShotTrailer(file), 1);
    std::fclose(file);
    // WriteChannel records each row's extremes. Row 0's contact trace reaches 255, and row 4, code
    // 28, starts its ramp at 32768.
    EXPECT_EQ(+record->shot.channels[0].maxSample, 255);
    EXPECT_EQ(+record->shot.channels[4].minSample, 32768);

    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_EQ(FieldText(loaded->plan.comment1), "written");
    EXPECT_EQ(FieldText(loaded->shot.date), "01/02/03");
    // The written version word reads back as 0x0904, which the version-word table lists as coded
    // storage that keeps the plan's units.
    EXPECT_EQ(+loaded->shot.versionLow, 0x04);
    EXPECT_EQ(+loaded->shot.versionHigh, 0x09);
    EXPECT_EQ(+loaded->shot.initiallyClosed, 0u);
    ExpectChannels(*loaded, channels);
}

// With encoderMode 128 and a doubled scale, WriteChannel with argument 1 scales each travel
// sample's distance from 32768 by 2. So 32768 + 10 is stored as 32768 + 20, and 32768 - 10 as
// 32768 - 20.
TEST(ShotFile, LiveDownloadRescalesEncoderTravel) {
    TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    record->plan.encoderMode = 128;
    record->plan.encoderScale = 125.0 / 9000.0;  // a factor of 1: (s - 32768) x 1 + 32768
    record->plan.encoderScale *= 2.0;            // a factor of 2
    std::FILE* file = std::fopen((dir / "enc.dat").c_str(), "wb");
    ASSERT_EQ(record->WriteShotHeader(file), 1);
    record->shot.channelCount = 1;
    // Code 28, with its data starting at the current file position.
    record->shot.channels[0] = ChannelEntry{28, 0, 0, 0, static_cast<std::uint32_t>(std::ftell(file))};
    SetSample16(record->samples.data(), 0, 32768 + 10);
    SetSample16(record->samples.data(), 1, 32768 - 10);
    // Two 16-bit samples make 4 bytes.
    record->shot.sampleCount = 4;
    ASSERT_EQ(record->WriteChannel(file, 1), 1);
    ASSERT_EQ(record->WriteShotTrailer(file), 1);
    std::fclose(file);
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(dir / "enc.dat"), 1);
    EXPECT_EQ(Loaded(*loaded, 0), (std::vector<std::uint16_t>{32768 + 20, 32768 - 20}));
}

// The words below 0x0200 (0x0000, 0x0100, 0x0101 and 0x0001) force English units over the plan's
// metric, and 0x0000 and 0x0100 also mean raw storage. 0x0200 and 0x0904 read coded and keep
// metric.
TEST(ShotFile, VersionWordChoosesStorageAndUnits) {
    struct Case {
        std::uint16_t word;  // low byte first in the file
        bool raw;
        bool english;
    };
    const Case cases[] = {
        {0x0000, true, true},  {0x0100, true, true},   {0x0101, false, true},
        {0x0001, false, true}, {0x0200, false, false}, {0x0904, false, false},
    };
    TempDir dir;
    platform::ScopedScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string path = ShotFileBuilder()
                                     .VersionWord(c.word)
                                     .Plan(PlanBuilder().Units(kUnitsMetric))
                                     .StoredChannel(1, std::string("\xFF\x00\x06\x00\x07", 5))
                                     .Write(dir / "v.dat");
        auto record = std::make_unique<ostaGlobals>();
        ASSERT_EQ(record->LoadShotHeader(path), 1);
        EXPECT_EQ(+record->plan.unitSystem, c.english ? kUnitsEnglish : kUnitsMetric);
        EXPECT_STREQ(record->distanceUnitText, c.english ? "in." : "mm");
        const std::vector<std::uint16_t> raw = {0xFF, 0x00, 0x06, 0x00, 0x07};
        EXPECT_EQ(Loaded(*record, 0), c.raw ? raw : std::vector<std::uint16_t>(6, 7));
    }
}

// Identifier 0xAB01 still loads and sets oldFormat. 0xAB02 is refused with a single message and
// leaves channelCount at 0.
TEST(ShotFile, OldIdentifierLoadsAndOthersAreRefused) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(ShotFileBuilder().Identifier(0xAB01).Channel(1, {0, 1}).Write(dir / "old.dat")),
              1);
    EXPECT_EQ(+record->shot.oldFormat, 1u);
    const std::string other = ShotFileBuilder().Identifier(0xAB02).Channel(1, {0, 1}).Write(dir / "other.dat");
    EXPECT_EQ(record->LoadShotHeader(other), 0);
    EXPECT_EQ(+record->shot.channelCount, 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "File " + other + " is not a KR5100 - Shot File");
    // A file that cannot be read is named with the system's reason.
    EXPECT_EQ(record->LoadShotHeader(dir / "missing.dat"), 0);
    // An unreadable path gives "Cannot Open Shot", the path, two carriage returns and the system's
    // reason, both for a missing file and for a directory.
    EXPECT_EQ(ui->shown.back().text, "Cannot Open Shot " + dir / "missing.dat" + "\r\rNo such file or directory");
    EXPECT_EQ(record->LoadShotHeader(dir.path()), 0);
    EXPECT_EQ(ui->shown.back().text, "Cannot Open Shot " + dir.path() + "\r\rIs a directory");
}

// A shot is low-rate when either channel holds fewer than 12,000 samples, whichever row it is in.
// So 11,999 then 20,000 is low-rate, and so is 12,000 then 11,999. Neither 12,000 then 20,000 nor
// 20,000 then 12,000 is.
TEST(ShotFile, LowRateFromTheFirstShortChannel) {
    struct Case {
        int firstCount;
        int secondCount;
        bool lowRate;
    };
    const Case cases[] = {{11999, 20000, true}, {12000, 20000, false}, {12000, 11999, true}, {20000, 12000, false}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstCount << ", " << c.secondCount);
        const std::string path = ShotFileBuilder()
                                     .Channel(1, ContactTrace(c.firstCount, {10}))
                                     .Channel(28, TravelRamp(c.secondCount, 0, 5000, 30000, 40000))
                                     .Write(dir / "rate.dat");
        auto record = std::make_unique<ostaGlobals>();
        ASSERT_EQ(record->LoadShotHeader(path), 1);
        EXPECT_EQ(+record->shot.lowRate, c.lowRate ? 1u : 0u);
        // A low-rate shot caps every channel at 10,000 samples.
        Loaded(*record, 1);
        // Row 1 loads capped: 20,000 samples at low rate give 10,000, while 11,999 stays 11,999
        // under either cap.
        EXPECT_EQ(+record->shot.sampleCount, std::min(c.secondCount, c.lowRate ? 10000 : 20000));
    }
}

// The plan of a Tickwell file loads as far as the model. Yet passFailCheck and headerFlags read 0,
// although the builder set them to 1 and 2.
TEST(ShotFile, TickwellShotLoadsWithOstalinesPlanTailZero) {
    TempDir dir;
    PlanBuilder plan;
    plan.Model("Tickwell plan").PassFailCheck(1).HeaderFlags(2);
    const std::string path = ShotFileBuilder()
                                 .SetForm(ShotFileBuilder::Form::Tickwell)
                                 .Plan(plan)
                                 .Channel(1, ContactTrace(13000, {100}))
                                 .Channel(28, TravelRamp(13000, 10, 900, 32768, 33000))
                                 .Write(dir / "tickwell.dat");
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    EXPECT_EQ(FieldText(record->plan.model), "Tickwell plan");
    EXPECT_EQ(+record->plan.passFailCheck, 0u);
    EXPECT_EQ(+record->plan.headerFlags, 0);
    EXPECT_EQ(Loaded(*record, 1), TravelRamp(13000, 10, 900, 32768, 33000));
}

// Every way a file can be incomplete or damaged, each refused with the file named.
TEST(ShotFile, DamagedFilesAreRefused) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    const ShotFileBuilder shot = TypicalShot();
    const ByteImage good = shot.Build();
    // As the cases use the layout: offset 0 holds D, the directory offset, and offset 8 holds P,
    // the plan offset. The directory starts with the shot type and has the row count at +4. Rows
    // start at +6, each with its data offset at +8.
    const std::size_t directory = shot.DirectoryOffset();
    struct Case {
        const char* name;
        ByteImage bytes;
    };
    // Forty rows load in the merge test's full.dat, so 41 is over the limit. The 40 here fails
    // only because the rows run past the end of the file.
    std::vector<Case> cases = {
        {"failed download: D = P = 0", ByteImage(good).U32(0, 0).U32(8, 0)},
        {"D inside the header", ByteImage(good).U32(0, 37)},
        {"D past the end", ByteImage(good).U32(0, static_cast<std::uint32_t>(good.size()))},
        {"P past the end", ByteImage(good).U32(8, static_cast<std::uint32_t>(good.size() + 1))},
        {"shot type 7", ByteImage(good).U16(directory, 7)},
        {"shot type 65535", ByteImage(good).U16(directory, 65535)},
        {"41 directory rows", ByteImage(good).U16(directory + 4, 41)},
        {"rows past the end", ByteImage(good).U16(directory + 4, 40)},
        {"channel past the end", ByteImage(good).U32(directory + 6 + 8, static_cast<std::uint32_t>(good.size() - 10))},
        {"header cut short", ByteImage().Bytes(0, good.bytes().substr(0, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes.WriteFile(dir / "bad.dat");
        auto record = std::make_unique<ostaGlobals>();
        // Cleared before each case, so every case must show exactly one message, naming the file.
        ui->shown.clear();
        EXPECT_EQ(record->LoadShotHeader(path), 0);
        EXPECT_EQ(+record->shot.channelCount, 0);
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Shot file " + path + " is incomplete or damaged");
    }
}

// Cut anywhere before its plan block, a file is refused. A plan block
// shorter than the record (older files) loads as far as it goes, the rest of
// the plan zero, with the channels whole.
TEST(ShotFile, ACutBeforeThePlanIsRefusedAndAShortPlanBlockLoads) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    for (const auto form : {ShotFileBuilder::Form::Ostaline, ShotFileBuilder::Form::Tickwell}) {
        const std::vector<std::uint16_t> contact = ContactTrace(40, {5});
        const std::vector<std::uint16_t> travel = TravelRamp(30, 2, 9, 5, 900);
        const ShotFileBuilder shot = ShotFileBuilder().SetForm(form).Plan(PlanBuilder().Model("Kept")).Channel(1, contact).Channel(28, travel);
        const std::string bytes = shot.Build().bytes();
        auto record = std::make_unique<ostaGlobals>();
        // Every prefix shorter than the plan offset is refused, starting at 0 bytes. The same
        // record is reused throughout, so no earlier load may let a later cut pass.
        for (std::size_t length = 0; length < shot.PlanOffset(); ++length) {
            const std::string path = dir.WriteFile("cut.dat", bytes.substr(0, length));
            EXPECT_EQ(record->LoadShotHeader(path), 0) << "cut at " << length;
        }
        // Plan blocks of 0, 100 and 5,490 bytes all load without a message. The channels lie
        // before the plan, so they read whole, and the plan keeps exactly the bytes present, with
        // the rest zero.
        for (const std::size_t planBytes : {std::size_t{0}, std::size_t{100}, std::size_t{5490}}) {
            SCOPED_TRACE(planBytes);
            const std::string path = dir.WriteFile("short.dat", bytes.substr(0, shot.PlanOffset() + planBytes));
            ui->shown.clear();
            ASSERT_EQ(record->LoadShotHeader(path), 1);
            EXPECT_TRUE(ui->shown.empty());
            EXPECT_EQ(Loaded(*record, 0), contact);
            EXPECT_EQ(Loaded(*record, 1), travel);
            const auto* plan = reinterpret_cast<const std::uint8_t*>(&record->plan);
            EXPECT_EQ(std::memcmp(plan, bytes.data() + shot.PlanOffset(), planBytes), 0);
            EXPECT_TRUE(std::all_of(plan + planBytes, plan + sizeof record->plan, [](std::uint8_t b) { return b == 0; }));
        }
    }
}

// An instrument-native file: the 418-byte head, then frames stored raw.
std::string NativeFrame(const std::string& payload) {
    std::string frame = "\x01\xFF";
    // The length counts the payload plus 5, written low byte first: an 8-byte payload writes 13.
    const std::size_t length = payload.size() + 5;
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(length >> 8);
    frame += payload;
    frame += "\x5A\x00\x00";  // check byte and two more: not samples
    return frame;
}

// The rows are built by hand on a path set with SetFilePath, in device-plan mode, so LoadChannel
// reads the frames at the given offsets without any shot header. Each row's second field is the
// payload size plus 5, the same value as the frame's length.
TEST(ShotFile, InstrumentNativeChannelsDecodeTheirFramePayload) {
    TempDir dir;
    std::string file(418, '\0');
    const std::size_t travelAt = file.size();
    file += NativeFrame(std::string("\x10\x80\x03\x00\x20\x80\x30\x80", 8));  // 8010, run of 3 x 8020, 8030
    const std::size_t contactAt = file.size();
    file += NativeFrame(std::string("\x05\xFE\x03\x09\x06", 5));  // 5, run of 3 x 9, 6 (as code 98)
    const std::string path = dir.WriteFile("native.dat", file);

    auto record = std::make_unique<ostaGlobals>();
    record->devicePlanMode = 1;
    record->plan.headerFlags = 0x02;
    record->shot.SetFilePath(path);
    record->shot.channelCount = 2;
    record->shot.channels[0] =
        ChannelEntry{28, static_cast<std::uint16_t>(8 + 5), 0, 0, static_cast<std::uint32_t>(travelAt)};
    record->shot.channels[1] =
        ChannelEntry{1, static_cast<std::uint16_t>(5 + 5), 0, 0, static_cast<std::uint32_t>(contactAt)};
    EXPECT_EQ(Loaded(*record, 0), (std::vector<std::uint16_t>{0x8010, 0x8020, 0x8020, 0x8020, 0x8030}));
    EXPECT_EQ(Loaded(*record, 1), (std::vector<std::uint16_t>{5, 9, 9, 9, 6}));
}

// The update replaces the Tickwell plan with the full record, so the file ends at PlanOffset +
// kTestPlanSize. The words at 14 and 16 become 0x0904 and 0x040A, and the resistor flag at
// directory + 2 becomes 1.
TEST(UpdatePlanInShot, RewritesThePlanTheResistorFlagAndTheVersionWord) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    const ShotFileBuilder shot =
        ShotFileBuilder().SetForm(ShotFileBuilder::Form::Tickwell).VersionWord(0x0101).Channel(1, {1, 2, 3});
    const std::string path = shot.Write(dir / "shot.dat");
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    SetFieldText(record->plan.model, "updated");
    record->shot.resistorFlag = 1;
    ASSERT_EQ(record->UpdatePlanInShot(path), 1);

    ByteImage updated;
    updated.Bytes(0, ReadFile(path));
    EXPECT_EQ(updated.size(), shot.PlanOffset() + kTestPlanSize);  // the Tickwell plan grew to 5516 bytes
    EXPECT_EQ(updated.GetU16(14), 0x0904);
    EXPECT_EQ(updated.GetU16(16), 0x040A);
    EXPECT_EQ(updated.GetU16(shot.DirectoryOffset() + 2), 1);
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_EQ(FieldText(loaded->plan.model), "updated");
    // The channel data before the plan is untouched, so its samples still read back.
    EXPECT_EQ(Loaded(*loaded, 0), (std::vector<std::uint16_t>{1, 2, 3}));
    // The rewrite goes through a temporary file, which must not remain.
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));
}

// A raw shot's version carries no unit system: the file is written again
// with its channels coded, so a metric plan reloads metric, and the channels
// read as before, through the record's rows too.
TEST(UpdatePlanInShot, ARawShotIsCodedSoItsMetricPlanReloadsMetric) {
    TempDir dir;
    const std::string path = ShotFileBuilder()
                                 .Raw()
                                 .StoredChannel(1, std::string("\xFF\x00\x06\x06\x06\x06\x06\x06\x07", 9))
                                 .Write(dir / "raw.dat");
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    EXPECT_EQ(+record->plan.unitSystem, kUnitsEnglish);
    const std::vector<std::uint16_t> samples = {0xFF, 0x00, 6, 6, 6, 6, 6, 6, 7};
    record->plan.unitSystem = kUnitsMetric;
    record->plan.manualStrokeValue = 2.54;
    // Calling Loaded on the same record after the update shows that its rows still point at the
    // channel in the rewritten, coded file.
    ASSERT_EQ(record->UpdatePlanInShot(path), 1);
    EXPECT_EQ(Loaded(*record, 0), samples);
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_EQ(+loaded->plan.unitSystem, kUnitsMetric);
    // The manualStrokeValue of 2.54 reloads unchanged, and so does the metric unit system.
    EXPECT_EQ(+loaded->plan.manualStrokeValue, 2.54);
    EXPECT_EQ(Loaded(*loaded, 0), samples);
}

// The loader reads the plan right after the directory. A plan offset further
// on is moved there with the plan; channel data lying there refuses the update.
TEST(UpdatePlanInShot, ThePlanGoesWhereTheLoaderReadsIt) {
    // The first half moves the plan 64 bytes further on and points P at it. The update puts the
    // plan back right after the directory, and P reads planAt again.
    TempDir dir;
    platform::ScopedScriptedUi ui;
    const ShotFileBuilder shot = ShotFileBuilder().Plan(PlanBuilder().Model("old")).Channel(1, {1, 2, 3});
    const std::size_t planAt = shot.PlanOffset();
    ByteImage gap = shot.Build();
    gap.Bytes(planAt + 64, gap.bytes().substr(planAt)).U32(8, static_cast<std::uint32_t>(planAt + 64));
    const std::string path = gap.WriteFile(dir / "gap.dat");
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    SetFieldText(record->plan.model, "new");
    ASSERT_EQ(record->UpdatePlanInShot(path), 1);
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_EQ(FieldText(loaded->plan.model), "new");
    ByteImage updated;
    updated.Bytes(0, ReadFile(path));
    EXPECT_EQ(updated.GetU32(8), planAt);
    EXPECT_EQ(Loaded(*loaded, 0), (std::vector<std::uint16_t>{1, 2, 3}));

    // The channel's bytes moved to right after the directory, the plan behind them.
    ByteImage moved = shot.Build();
    // As read here, each row holds its stored length at +2 and its data offset at +8. The
    // channel's bytes are copied into the plan's place, the plan follows them, and both offsets
    // are patched.
    const std::size_t rowAt = shot.DirectoryOffset() + 6;
    const std::string stored = moved.bytes().substr(moved.GetU32(rowAt + 8), moved.GetU16(rowAt + 2));
    const std::string planBytes = moved.bytes().substr(planAt);
    moved.Bytes(planAt, stored).Bytes(planAt + stored.size(), planBytes);
    moved.U32(rowAt + 8, static_cast<std::uint32_t>(planAt)).U32(8, static_cast<std::uint32_t>(planAt + stored.size()));
    const std::string blocked = moved.WriteFile(dir / "blocked.dat");
    // With channel data lying where the plan must go, the update refuses, and the file stays byte
    // for byte as it was.
    EXPECT_EQ(record->UpdatePlanInShot(blocked), 0);
    EXPECT_EQ(ReadFile(blocked), moved.bytes());
    EXPECT_EQ(ui->shown.back().text, "Shot file " + blocked + " is incomplete or damaged");
}

TEST(UpdatePlanInShot, ADamagedOrMissingShotIsLeftAsItWas) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    // Setting D to 0 damages the file, so the update refuses it with the damaged message and
    // writes nothing.
    const std::string damaged = ShotFileBuilder().Channel(1, {1}).Build().U32(0, 0).WriteFile(dir / "bad.dat");
    const std::string before = ReadFile(damaged);
    auto record = std::make_unique<ostaGlobals>();
    EXPECT_EQ(record->UpdatePlanInShot(damaged), 0);
    EXPECT_EQ(ReadFile(damaged), before);
    EXPECT_EQ(ui->shown.back().text, "Shot file " + damaged + " is incomplete or damaged");
    EXPECT_EQ(record->UpdatePlanInShot(dir / "missing.dat"), 0);
    EXPECT_EQ(ui->shown.back().text, "Cannot open Shot to Update Setup");

    // A channel row inside the header, which the update writes anew (coded
    // and raw storage), or inside the plan block of a coded file.
    struct Case {
        bool raw;
        bool inPlan;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        ShotFileBuilder shot;
        shot.Raw(c.raw).Channel(1, {1, 2, 3});
        ByteImage image = shot.Build();
        // Row 0's offset becomes either 0, inside the header, or P, inside the plan block. Both
        // storage forms refuse the first case and a coded file refuses the second, each leaving
        // the file unchanged.
        image.U32(shot.DirectoryOffset() + 6 + 8, c.inPlan ? image.GetU32(8) : 0);
        const std::string overlapping = image.WriteFile(dir / "overlapping.dat");
        EXPECT_EQ(record->UpdatePlanInShot(overlapping), 0);
        EXPECT_EQ(ReadFile(overlapping), image.bytes());
        EXPECT_EQ(ui->shown.back().text, "Shot file " + overlapping + " is incomplete or damaged");
    }
}

// A native file of 418 head bytes followed by "frames" gets the plan appended after its end.
// "OSTA" appears at 16, and the 32-bit value at 20 gives the plan's start: 418 + 6 = 424. The
// model text lies 1,480 bytes into the plan. A second update writes in the same place, so the size
// does not change.
TEST(UpdatePlanInShot, InstrumentNativeShotGetsItsPlanAppendedOnce) {
    TempDir dir;
    const std::string head = std::string("KR-3100 G3      ") + std::string(402, '\0');
    const std::string path = dir.WriteFile("native.dat", head + "frames");
    auto record = std::make_unique<ostaGlobals>();
    record->devicePlanMode = 1;
    SetFieldText(record->plan.model, "first");
    ASSERT_EQ(record->UpdatePlanInShot(path), 1);
    ByteImage file;
    file.Bytes(0, ReadFile(path));
    ASSERT_EQ(file.size(), head.size() + 6 + kTestPlanSize);
    EXPECT_EQ(file.bytes().substr(16, 4), "OSTA");
    EXPECT_EQ(file.GetU32(20), head.size() + 6);
    EXPECT_EQ(file.bytes().substr(head.size() + 6 + 1480, 5), "first");

    SetFieldText(record->plan.model, "again");
    ASSERT_EQ(record->UpdatePlanInShot(path), 1);
    const std::string again = ReadFile(path);
    EXPECT_EQ(again.size(), file.size());
    EXPECT_EQ(again.substr(head.size() + 6 + 1480, 5), "again");
}

// The first shot keeps C1 to C6 and code 28. The second shot's contacts become codes 7 to 12 and
// its travel becomes 29. Both code 99 rows are dropped, giving 14 rows. The result is named "Merge
// - " plus the first file's name, in the same folder.
TEST(MergeShots, TwoSixContactShotsBecomeOne) {
    TempDir dir;
    auto shot = [](std::uint16_t level) {
        ShotFileBuilder builder;
        builder.Type(1);
        for (int contact = 1; contact <= 6; ++contact)
            builder.Channel(contact, ContactTrace(100, {contact * 10}, 0, level));
        builder.Channel(28, TravelRamp(100, 10, 50, 1000, 2000 + level));
        builder.Channel(99, {1, 2, 3});  // not a class that merges
        return builder;
    };
    const std::string first = shot(200).Write(dir / "a.dat");
    const std::string second = shot(100).Write(dir / "b.dat");
    auto record = std::make_unique<ostaGlobals>();
    std::string merged;
    ASSERT_EQ(record->MergeShots({first, second}, merged), 1);
    EXPECT_EQ(merged, dir / "Merge - a.dat");

    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(merged), 1);
    ASSERT_EQ(+loaded->shot.channelCount, 14);
    const int codes[] = {1, 2, 3, 4, 5, 6, 28, 7, 8, 9, 10, 11, 12, 29};
    for (int row = 0; row < 14; ++row) EXPECT_EQ(+loaded->shot.channels[row].code, codes[row]) << row;
    // Row 7, the second shot's first contact, carries the samples built at level 100.
    EXPECT_EQ(Loaded(*loaded, 7), ContactTrace(100, {10}, 0, 100));
    EXPECT_EQ(Loaded(*loaded, 13), TravelRamp(100, 10, 50, 1000, 2100));
    // The merged plan's page table is expected to hold 7 and 2 at these slots and 0 at page 3,
    // slot 16.
    EXPECT_EQ(+loaded->plan.pageChannels[1][0], 7);
    EXPECT_EQ(+loaded->plan.pageChannels[1][16], 2);
    EXPECT_EQ(+loaded->plan.pageChannels[3][16], 0);
}

// A channel with no free code in the merge is left out and named, one line per file listing its
// codes.
TEST(MergeShots, ChannelsPastTheirClassOrUnderATakenCodeAreLeftOutAndNamed) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    // Each shot holds both currents: the second shot's have no free code.
    auto currents = [](std::uint16_t level) {
        return ShotFileBuilder().Type(0).Channel(1, ContactTrace(50, {10}, 0, level)).Channel(96, {1, 2, 3}).Channel(
            97, {4, 5, 6});
    };
    const std::string a = currents(200).Write(dir / "a.dat");
    const std::string b = currents(100).Write(dir / "b.dat");
    // 40 rows, all C1: a file repeating a code gives it one row of the merge.
    ShotFileBuilder repeated;
    repeated.Type(0);
    for (int row = 0; row < 40; ++row) repeated.Channel(1, ContactTrace(50, {row + 1}));
    const std::string full = repeated.Write(dir / "full.dat");
    struct Case {
        std::vector<std::string> files;
        std::vector<int> codes;
        std::string message;
    };
    // Two copies of full.dat give codes 1 and 2: each file's repeated C1 takes one row and is
    // listed once as "C1". In the second case a.dat has already taken I1 and I2 (codes 96 and 97),
    // so b.dat's are left out.
    const Case cases[] = {
        {{full, full}, {1, 2}, "These channels were left out of the merged shot:\nfull.dat: C1\nfull.dat: C1"},
        {{a, b}, {1, 96, 97, 2}, "These channels were left out of the merged shot:\nb.dat: I1, I2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui->shown.clear();
        auto record = std::make_unique<ostaGlobals>();
        std::string merged;
        ASSERT_EQ(record->MergeShots(c.files, merged), 1);
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, c.message);
        auto loaded = std::make_unique<ostaGlobals>();
        ASSERT_EQ(loaded->LoadShotHeader(merged), 1);
        std::vector<int> codes;
        for (int row = 0; row < loaded->shot.channelCount; ++row) codes.push_back(loaded->shot.channels[row].code);
        EXPECT_EQ(codes, c.codes);
    }
    // The second shot's C1 became C2 with its own samples.
    auto loaded = std::make_unique<ostaGlobals>();
    // The second case wrote this file last, and its row 3 is b.dat's C1, renumbered as C2.
    ASSERT_EQ(loaded->LoadShotHeader(dir / "Merge - a.dat"), 1);
    EXPECT_EQ(Loaded(*loaded, 3), ContactTrace(50, {10}, 0, 100));
}

// Raw shots merge into coded output without changing any sample, so runs and FF 00 pairs must be
// coded rather than read as escapes.
TEST(MergeShots, RawStoredShotsMergeIntoCodedSamplesEqualToTheirs) {
    TempDir dir;
    // Runs and FF 00 pairs, which the coded storage reads as escapes unless coded.
    const std::vector<std::uint16_t> contact = ContactTrace(300, {40, 41, 200}, 0x00, 0xFF);
    const std::vector<std::uint16_t> travel = TravelRamp(300, 50, 250, 0x00FF, 0x00FF + 400);
    const std::string first = ShotFileBuilder().Raw().Type(1).Channel(1, contact).Channel(28, travel).Write(dir / "a.dat");
    const std::string second = ShotFileBuilder().Raw().Type(1).Channel(1, travel).Write(dir / "b.dat");
    auto record = std::make_unique<ostaGlobals>();
    std::string merged;
    ASSERT_EQ(record->MergeShots({first, second}, merged), 1);

    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(merged), 1);
    // Three rows: a.dat's contact and travel, then b.dat's contact, which holds the travel values.
    ASSERT_EQ(+loaded->shot.channelCount, 3);
    EXPECT_EQ(Loaded(*loaded, 0), contact);
    EXPECT_EQ(Loaded(*loaded, 1), travel);
    std::vector<std::uint16_t> lowBytes;
    for (std::uint16_t value : travel) lowBytes.push_back(value & 0xFF);
    EXPECT_EQ(Loaded(*loaded, 2), lowBytes);  // an 8-bit channel takes the low bytes
}

// Each refusal shows one message and writes neither the merged file nor a temporary file beside
// it.
TEST(MergeShots, RefusalsLeaveNoFile) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    const std::string open = ShotFileBuilder().Type(0).Channel(1, {1}).Write(dir / "open.dat");
    const std::string close = ShotFileBuilder().Type(1).Channel(1, {1}).Write(dir / "close.dat");
    const std::string bad = ShotFileBuilder().Type(0).Channel(1, {1}).Build().U32(0, 0).WriteFile(dir / "bad.dat");
    // A channel of fewer than 12,000 samples makes a low-rate shot, as the one-sample "open".
    const std::string normalRate = ShotFileBuilder().Type(0).Channel(1, ContactTrace(13000, {100})).Write(dir / "n.dat");
    struct Case {
        std::vector<std::string> files;
        std::string message;
    };
    // The refusals are a type or resistor mismatch, a rate mismatch, a damaged file, a missing
    // file, a single file, and five files where four are allowed.
    const Case cases[] = {
        {{open, close}, "Shot type or resistor don't match"},
        {{open, normalRate}, "Shot sampling rates don't match"},
        {{open, bad}, "Shot file " + bad + " is incomplete or damaged"},
        {{open, dir / "none.dat"}, "Cannot open file " + dir / "none.dat"},
        {{open}, "Select 2 files to merge"},
        {{open, open, open, open, open}, "Merge limited to 4 files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui->shown.clear();
        auto record = std::make_unique<ostaGlobals>();
        std::string merged;
        EXPECT_EQ(record->MergeShots(c.files, merged), 0);
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, c.message);
        EXPECT_FALSE(fs::exists(dir / "Merge - open.dat"));
        EXPECT_FALSE(testsupport::TemporaryLeftBeside(dir / "Merge - open.dat"));
    }
}

}  // namespace

namespace {

// Each travel channel's own factor: the one in hand, not the travel a graph
// page happens to show first.
TEST(StrokeScale, IsTheChannelInHandsOwnWhateverTravelTheGraphPageShows) {
    TempDir dir;
    const std::string path = ShotFileBuilder()
                                 .Channel(1, ContactTrace(13000, {100}))
                                 .Channel(28, TravelRamp(13000, 10, 900, 32768, 32768 + 600))  // 3.0 in.
                                 .Write(dir / "stroke.dat");
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    // A manual stroke of 3.0 over the 300 counts of the channel in hand (1.5 in.) gives a factor
    // of 2.0. The graph page's code 28 spans 600 counts (3.0 in.) and would give 1.0. The samples
    // and sampleCount stay as they were.
    record->plan.manualStroke = 1;
    record->plan.manualStrokeValue = 3.0;
    record->graphWork.pageTravelCount = 1;
    record->graphWork.pageTravels[0] = GraphTravelTrace{28, 1};
    SetSample16(record->samples.data(), 0, 32768);  // the channel under analysis: 1.5 in.
    SetSample16(record->samples.data(), 1, 32768 + 300);
    record->shot.sampleCount = 2;
    record->ComputeStrokeScale();
    EXPECT_DOUBLE_EQ(record->strokeScale, 2.0);
    EXPECT_EQ(GetSample16(record->samples.data(), 1), 32768 + 300);
    EXPECT_EQ(+record->shot.sampleCount, 2);
}

}  // namespace
