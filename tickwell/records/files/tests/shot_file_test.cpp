/*
 * Exercises the shot-file code. LoadShotHeader fills g_shotState and g_testPlan from a built file,
 * after which ReadShotChannel decodes one directory entry into g_samples and sets sampleCount.
 * WriteShotHeader, CompressChannel and WriteShotTrailer write a file those readers take back.
 * Files come from ShotFileBuilder in the program's coded form, the longer plan form or an old raw
 * form. The tests check the full path each copy of the state keeps, the low-rate sample cap, the
 * refusals and their messages, and UpdatePlanInShot rewriting the plan in place only where that
 * cannot disturb channel data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "ostaline/records/record/ostaBytes.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/tests/shot_channels.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// Each value repeats three times, since it is 32768 + i / 3. Sample 3000 therefore holds 33768,
// and the trace has runs that coding can shorten.
std::vector<std::uint16_t> Ramp(int count) {
    std::vector<std::uint16_t> samples(count);
    for (int i = 0; i < count; ++i) samples[i] = static_cast<std::uint16_t>(32768 + i / 3);
    return samples;
}

// The i-th two-byte sample of a 16-bit channel decoded into a byte buffer.
std::uint16_t Sample16(const std::uint8_t* buffer, int i) { return ReadU16(buffer + 2 * i); }

class ShotFileTest : public TickwellGlobalsTest {
protected:
    // Names the shot in hand SHOT01.DAT, so a message naming another file shows that it names the
    // refused one.
    ShotFileTest() { std::strcpy(g_shotState.displayName, "SHOT01.DAT"); }
    ~ShotFileTest() override {
        // Recomputes the unit globals from unit word 0, which a metric plan loaded from a shot
        // leaves changed.
        g_testPlan.unitSystem = 0;
        SetUnits();
    }

    // A Tickwell file with a contact and a travel channel of the given length.
    ShotFileBuilder TickwellShot(int samples) {
        // Type 2 is one of the types that start closed. The contact trace, channel 3, is 255 from
        // sample 100 and back to 0 by sample 200; channel 28 carries the ramp as a 16-bit travel
        // channel.
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(2).Resistor(1).DateTime("12/31/25", "23:59:58");
        shot.Plan(PlanBuilder().Manufacturer("ACME").Units(kUnitsMetric));
        shot.Channel(3, testsupport::ContactTrace(samples, {100, 200}, 0, 255));
        shot.Channel(28, Ramp(samples));
        return shot;
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(ShotFileTest, LoadsATickwellShotIntoTheGlobals) {
    const std::string path = TickwellShot(20000).Write(dir / "SHOT01.DAT");
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_STREQ(g_shotState.filePath, path.c_str());
    EXPECT_EQ(+g_shotState.channelCount, 2);
    EXPECT_EQ(+g_shotState.channels[1].code, 28);
    EXPECT_EQ(+g_shotState.shotType, 2u);
    EXPECT_EQ(+g_shotState.resistorFlag, 1u);
    EXPECT_EQ(+g_shotState.initiallyClosed, 1u);
    EXPECT_STREQ(g_shotState.date, "12/31/25");
    EXPECT_STREQ(g_shotState.time, "23:59:58");
    EXPECT_EQ(+g_shotState.versionLow, 0x04);
    EXPECT_EQ(+g_shotState.versionHigh, 0x09);
    EXPECT_EQ(+g_shotState.oldFormat, 0u);
    EXPECT_EQ(+g_shotState.lowRate, 0u);
    EXPECT_EQ(FieldText(g_testPlan.manufacturer), "ACME");
    EXPECT_STREQ(g_distanceUnit, "mm");

    ASSERT_EQ(ReadShotChannel(0, g_samples), 1);
    EXPECT_EQ(+g_shotState.sampleCount, 20000);
    EXPECT_EQ(g_samples[99], 0);
    EXPECT_EQ(g_samples[100], 255);
    EXPECT_EQ(g_samples[200], 0);
    ASSERT_EQ(ReadShotChannel(1, g_samples), 1);
    // Ramp sample 3000 is 32768 + 3000 / 3 = 33768.
    EXPECT_EQ(Sample16(g_samples, 3000), 32768 + 1000);
    EXPECT_EQ(Sample16(g_samples, 19999), Sample16(g_samples, 19998));  // the cap's last slot repeats
    EXPECT_TRUE(ui->shown.empty());
}

// An extra channel one sample shorter than the others, 11999 against 12000, marks the shot as low
// rate. The travel channel is then capped at 10000 samples while g_lastSampleCount keeps the
// stored 12000. The same shot without that channel stays at full rate.
TEST_F(ShotFileTest, OneShortChannelMakesTheShotLowRate) {
    ShotFileBuilder shot = TickwellShot(12000);
    shot.Channel(96, std::vector<std::uint16_t>(11999, 128));
    const std::string path = shot.Write(dir / "LOW.DAT");
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(+g_shotState.lowRate, 1u);
    ASSERT_EQ(ReadShotChannel(1, g_samples), 1);
    EXPECT_EQ(+g_shotState.sampleCount, 10000);  // capped at the low rate
    EXPECT_EQ(g_lastSampleCount, 12000u);
    EXPECT_EQ(Sample16(g_samples, 9999), Sample16(g_samples, 9998));

    ASSERT_EQ(LoadShotHeader(TickwellShot(12000).Write(dir / "FULL.DAT")), 1);
    EXPECT_EQ(+g_shotState.lowRate, 0u);
}

// Only types 0, 2 and 4 start closed; types 1, 3, 5 and 6 start open.
TEST_F(ShotFileTest, StartsClosedForOpenOcAndOcoShots) {
    for (std::uint16_t type = 0; type <= 6; ++type) {
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).Channel(1, std::vector<std::uint16_t>(100, 0));
        ASSERT_EQ(LoadShotHeader(shot.Write(dir / "T.DAT")), 1);
        EXPECT_EQ(+g_shotState.initiallyClosed, type == 0 || type == 2 || type == 4 ? 1u : 0u) << type;
    }
}

// A file in the longer plan form loads only the program's share of the plan, so the builder's
// pass/fail flag stays 0. A file with identifier 0xAB01 and raw channels loads as old format. Its
// plan reads as English despite the builder's metric units, and its 300 samples come back as
// stored, the last one 32768 + 99.
TEST_F(ShotFileTest, ReadsOstalineAndOldFiles) {
    ShotFileBuilder ostaline;
    ostaline.Plan(PlanBuilder().Model("G2").PassFailCheck(1)).Channel(1, std::vector<std::uint16_t>(50, 7));
    ASSERT_EQ(LoadShotHeader(ostaline.Write(dir / "OSTA.DAT")), 1);
    EXPECT_EQ(FieldText(g_testPlan.model), "G2");
    EXPECT_EQ(+g_testPlan.passFailCheck, 0u);  // only Tickwell's 5491 bytes are taken

    ShotFileBuilder old;
    old.SetForm(ShotFileBuilder::Form::Tickwell).Identifier(0xAB01).Raw().Plan(PlanBuilder().Units(kUnitsMetric));
    old.Channel(28, Ramp(300));
    ASSERT_EQ(LoadShotHeader(old.Write(dir / "OLD.DAT")), 1);
    EXPECT_EQ(+g_shotState.oldFormat, 1u);
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsEnglish);  // the first versions' files are English
    EXPECT_STREQ(g_distanceUnit, "in.");
    ASSERT_EQ(ReadShotChannel(0, g_samples), 1);  // stored raw
    EXPECT_EQ(+g_shotState.sampleCount, 300);
    EXPECT_EQ(Sample16(g_samples, 299), 32768 + 99);
}

TEST_F(ShotFileTest, RefusesOtherAndDamagedFilesWithTheirMessages) {
    // Each message names the file refused, not SHOT01.DAT, the shot in hand.
    g_shotState.channelCount = 3;
    EXPECT_EQ(LoadShotHeader(dir / "none.DAT"), 0);
    EXPECT_EQ(+g_shotState.channelCount, 0);

    ShotFileBuilder other = TickwellShot(100);
    other.Identifier(0xAB02);
    g_shotState.channelCount = 3;
    EXPECT_EQ(LoadShotHeader(other.Write(dir / "OTHER.DAT")), 0);
    EXPECT_EQ(+g_shotState.channelCount, 0);
    ASSERT_EQ(ui->shown.size(), 2u);
    // The open-failure message carries the system's error text after two carriage returns, while
    // the identifier refusal names the file without its folder.
    EXPECT_EQ(ui->shown[0].text, "Cannot Open Shot " + dir / "none.DAT" + "\r\rNo such file or directory");
    EXPECT_EQ(ui->shown[1].text, "File OTHER.DAT is not a KR5100 - Shot File");

    // Cut short at every length past the identifier: refused, never read beyond the file.
    const std::string bytes = TickwellShot(100).Build().bytes();
    const std::size_t planOffset = TickwellShot(100).PlanOffset();
    // Lengths 14, 21, 28 and on, up to the plan offset, cut the file inside its header or
    // directory; every one must fail without reading past the end of the file.
    for (std::size_t length = 14; length < planOffset; length += 7) {
        dir.WriteFile("CUT.DAT", bytes.substr(0, length));
        g_shotState.channelCount = 3;
        EXPECT_EQ(LoadShotHeader(dir / "CUT.DAT"), 0) << length;
        EXPECT_EQ(+g_shotState.channelCount, 0);
    }
    EXPECT_EQ(ui->shown.back().text, "Shot file CUT.DAT is incomplete or damaged");
}

TEST_F(ShotFileTest, EveryCopyOfTheShotStateReadsItsOwnFileAtALongPath) {
    // Two shots whose 273-byte paths agree in all the field holds, and a third
    // in another long folder: each copy of the shot state, put back in hand,
    // reads its own file.
    const std::string deep = (dir / std::string(120, 'a')) + "/" + std::string(120, 'b');
    const std::string other = (dir / std::string(120, 'c')) + "/" + std::string(130, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::create_directories(other);
    const std::string paths[] = {TickwellShot(300).Write(deep + "/SHOT01.DAT"),
                                 TickwellShot(100).Write(deep + "/SHOT02.DAT"),
                                 TickwellShot(200).Write(other + "/SHOT03.DAT")};
    ASSERT_GE(paths[0].size(), 270u);
    ASSERT_EQ(paths[0].substr(0, sizeof g_shotState.filePath), paths[1].substr(0, sizeof g_shotState.filePath));
    // Returns the sum of all travel samples, or -1 when the channel cannot be read. Ramps of 300
    // and 100 samples give different sums.
    auto travelSum = [] {
        if (!ReadShotChannel(1, g_samples)) return -1L;
        long sum = 0;
        for (int i = 0; i < g_shotState.sampleCount; ++i) sum += Sample16(g_samples, i);
        return sum;
    };
    std::vector<ShotHeaderState> copies;
    std::vector<long> sums;
    for (const std::string& path : paths) {
        ASSERT_EQ(LoadShotHeader(path), 1);
        EXPECT_EQ(g_shotState.FilePath(), path);
        // The fixed field holds the path's first sizeof - 1 characters followed by a terminator.
        EXPECT_EQ(FieldText(g_shotState.filePath), path.substr(0, sizeof g_shotState.filePath - 1));
        copies.push_back(g_shotState);
        sums.push_back(travelSum());
    }
    EXPECT_NE(sums[0], sums[1]);
    // The copies are restored out of load order, with copy 0 used twice. This shows each read
    // follows the copy in hand, not the last file loaded.
    for (int i : {0, 2, 1, 0}) {
        g_shotState = copies[i];
        EXPECT_EQ(travelSum(), sums[i]) << paths[i];
    }
    EXPECT_TRUE(ui->shown.empty());
}

// Only indexes 0 and 1 exist in this two-channel shot. Indexes 2 and -1 both return 0, and the
// message names the full path.
TEST_F(ShotFileTest, ReadShotChannelRefusesAnIndexOutsideTheDirectory) {
    ASSERT_EQ(LoadShotHeader(TickwellShot(100).Write(dir / "S.DAT")), 1);
    EXPECT_EQ(ReadShotChannel(2, g_samples), 0);
    EXPECT_EQ(ReadShotChannel(-1, g_samples), 0);
    EXPECT_EQ(ui->shown.back().text, "Cannot read channel index -1 from shot file " + (dir / "S.DAT"));
}

TEST_F(ShotFileTest, WrittenShotReadsBackWithItsCodedChannels) {
    // A contact with an FF 00 stretch, runs of 5 and 6; a travel with 0x00FF and runs of 3 and 4.
    std::vector<std::uint8_t> contact = {1, 0xFF, 0x00, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0xFF};
    std::vector<std::uint8_t> travel;
    for (std::uint16_t word : {0x00FF, 0x1234, 0x1234, 0x1234, 0x0005, 0x0005, 0x0005, 0x0005, 0x00FF}) {
        travel.push_back(static_cast<std::uint8_t>(word));
        travel.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    const std::string path = dir / "NEW.DAT";
    // The header is written first. Each channel's coded bytes follow, with the file position taken
    // just before them stored as that channel's offset, and the trailer built from g_shotState and
    // g_testPlan comes last.
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(WriteShotHeader(file, "01/02/03", "04:05:06"), 1);
    std::uint8_t coded[200];
    std::uint16_t length = 0, minSample = 0, maxSample = 0;
    const std::vector<std::uint8_t>* channels[] = {&contact, &travel};
    const int codes[] = {5, 29};
    for (int c = 0; c < 2; ++c) {
        // c == 1 marks the travel channel as 16-bit. CompressChannel reports the coded length and
        // the smallest and largest sample through its reference arguments.
        ASSERT_EQ(CompressChannel(c == 1, channels[c]->data(), channels[c]->size(), coded, sizeof coded, length,
                                  minSample, maxSample),
                  1);
        g_shotState.channels[c] = ChannelEntry{static_cast<std::int16_t>(codes[c]), length, minSample, maxSample,
                                               static_cast<std::uint32_t>(std::ftell(file))};
        ASSERT_EQ(std::fwrite(coded, 1, length, file), length);
    }
    // The 15 contact bytes code to 22 bytes, and the 9 travel words (18 bytes) code to 24.
    EXPECT_EQ(+g_shotState.channels[0].length, 1 + 10 + 5 + 5 + 1);  // FF 00 as two runs; 5 bytes single; 6 a run
    EXPECT_EQ(+g_shotState.channels[0].minSample, 0);
    EXPECT_EQ(+g_shotState.channels[0].maxSample, 0xFF);
    EXPECT_EQ(+g_shotState.channels[1].length, 2 * (3 + 3 + 3 + 3));  // 0x00FF as a run of one; 3 single; 4 a run
    g_shotState.channelCount = 2;
    g_shotState.shotType = 1;
    g_testPlan.contactThreshold = 217;
    ASSERT_EQ(WriteShotTrailer(file), 1);
    std::fclose(file);

    const std::string bytes = testsupport::ReadFile(path);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The offset stored at byte 8 is where the plan begins: the file ends exactly
    // kTickwellPlanSize bytes after it.
    EXPECT_EQ(ReadU16(raw + 16), 0x0305);
    EXPECT_EQ(ReadU32(raw + 8), ReadU32(raw) + 6 + 24);
    EXPECT_EQ(bytes.size(), ReadU32(raw + 8) + kTickwellPlanSize);

    // Clears the shot state first, so the reloaded values can only have come from the file.
    ClearShotWorkArea();
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(+g_testPlan.contactThreshold, 217);
    EXPECT_STREQ(g_shotState.date, "01/02/03");
    ASSERT_EQ(ReadShotChannel(0, g_samples), 1);
    ASSERT_EQ(+g_shotState.sampleCount, static_cast<int>(contact.size()));
    EXPECT_EQ(std::vector<std::uint8_t>(g_samples, g_samples + contact.size()), contact);
    ASSERT_EQ(ReadShotChannel(1, g_samples), 1);
    ASSERT_EQ(+g_shotState.sampleCount, static_cast<int>(travel.size() / 2));
    EXPECT_EQ(std::vector<std::uint8_t>(g_samples, g_samples + travel.size()), travel);
}

// 1000 FF 00 pairs would code to 10000 bytes, twice the 5000-byte buffer. The call returns 0 and
// resets length from 1 to 0.
TEST_F(ShotFileTest, CompressChannelRefusesWhatDoesNotFit) {
    std::vector<std::uint8_t> pairs(2000);
    for (std::size_t i = 0; i < pairs.size(); i += 2) pairs[i] = 0xFF;  // FF 00 pairs: ten bytes each
    std::vector<std::uint8_t> out(5000);
    std::uint16_t length = 1, minSample, maxSample;
    EXPECT_EQ(CompressChannel(false, pairs.data(), pairs.size(), out.data(), out.size(), length, minSample, maxSample),
              0);
    EXPECT_EQ(length, 0);
}

// An old-identifier file with version word 0x0101. The update keeps the identifier at byte 12 but
// rewrites the words at 14 and 16, and stores resistor flag 0 two bytes into the directory. The
// reload then sees the new comment and the new flag.
TEST_F(ShotFileTest, UpdatePlanInShotRewritesPlanResistorFlagAndVersionWords) {
    ShotFileBuilder shot = TickwellShot(100);
    shot.Identifier(0xAB01).VersionWord(0x0101);
    const std::string path = shot.Write(dir / "U.DAT");
    g_testPlan = TestPlanRecord{};
    SetFieldText(g_testPlan.comment1, "updated");
    g_shotState.resistorFlag = 0;
    ASSERT_EQ(UpdatePlanInShot(path), 1);
    EXPECT_EQ(+g_shotState.versionLow, 0x04);

    const std::string bytes = testsupport::ReadFile(path);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(ReadU16(raw + 12), 0xAB01);
    EXPECT_EQ(ReadU16(raw + 14), 0x0904);
    EXPECT_EQ(ReadU16(raw + 16), 0x0305);
    EXPECT_EQ(ReadU16(raw + ReadU32(raw) + 2), 0);
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(FieldText(g_testPlan.comment1), "updated");
    EXPECT_EQ(+g_shotState.resistorFlag, 0u);

    // A 60-byte file is too short to update, so the call fails. A missing file fails with a
    // message that names no file.
    const std::string cut = bytes.substr(0, 60);
    dir.WriteFile("CUT.DAT", cut);
    EXPECT_EQ(UpdatePlanInShot(dir / "CUT.DAT"), 0);
    EXPECT_EQ(testsupport::ReadFile(dir / "CUT.DAT"), cut);  // a damaged file is left as it was
    EXPECT_EQ(UpdatePlanInShot(dir / "none.DAT"), 0);
    EXPECT_EQ(ui->shown.back().text, "Cannot open Shot to Update Setup");
}

// A channel row that points into the plan or at the directory's resistor
// flag (a damaged file the loader still opens): an update would change the
// channel's samples.
TEST_F(ShotFileTest, AShotWhoseChannelLiesWhereTheUpdateWritesKeepsItsFile) {
    const ShotFileBuilder shot = TickwellShot(100);
    // The row 6 bytes into the directory gets its offset pointed at the plan, then at the
    // directory start, with a length of 4. The file still loads, but the update returns 0 and
    // leaves every byte as it was.
    const std::size_t rowAt = shot.DirectoryOffset() + 6;
    for (const std::size_t at : {shot.PlanOffset(), shot.DirectoryOffset()}) {
        const std::string path =
            shot.Build().U32(rowAt + 8, static_cast<std::uint32_t>(at)).U16(rowAt + 2, 4).WriteFile(dir / "IN.DAT");
        ASSERT_EQ(LoadShotHeader(path), 1) << at;
        const std::string before = testsupport::ReadFile(path);
        SetFieldText(g_testPlan.comment1, "updated");
        g_shotState.resistorFlag ^= 1;
        EXPECT_EQ(UpdatePlanInShot(path), 0) << at;
        EXPECT_TRUE(testsupport::ReadFile(path) == before) << at;
    }
}

// A shot whose channels are stored raw is of a version that carries no unit
// system: its plan loads as English. A metric plan written into it would come
// back English with its metric numbers, so the file is written again with its
// channels coded: the plan reloads metric with its values, and every channel
// reads back sample for sample, through the rows in hand too.
TEST_F(ShotFileTest, AMetricPlanInARawShotReloadsMetric) {
    const std::string path = TickwellShot(300).Raw().Write(dir / "RAW.DAT");
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsEnglish);
    const auto before = ReadShotChannels();
    // 600 bytes: the travel channel's 300 two-byte samples.
    ASSERT_EQ(before[1].size(), 600u);
    g_testPlan.unitSystem = kUnitsMetric;
    g_testPlan.manualStrokeValue = 2.54;
    SetFieldText(g_testPlan.comment1, "updated");
    ASSERT_EQ(UpdatePlanInShot(path), 1);
    EXPECT_EQ(+g_shotState.versionLow, 0x04);
    EXPECT_EQ(ReadShotChannels(), before);

    // The reload brings back the metric unit word and 2.54 unchanged, together with the date and
    // resistor flag the rewrite carried over.
    ASSERT_EQ(LoadShotHeader(path), 1);
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsMetric);
    EXPECT_EQ(+g_testPlan.manualStrokeValue, 2.54);
    EXPECT_EQ(FieldText(g_testPlan.comment1), "updated");
    EXPECT_STREQ(g_shotState.date, "12/31/25");
    EXPECT_EQ(+g_shotState.resistorFlag, 1u);
    EXPECT_EQ(ReadShotChannels(), before);
}

}  // namespace
