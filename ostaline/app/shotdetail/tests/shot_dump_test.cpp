// The shot dump: rows decoded from a shot file, their texts by contact page,
// paging to either end, "Go To" by index and by time.

#include <gtest/gtest.h>

#include <memory>

#include "ostaline/app/shotdetail/ostaShotDump.h"
#include "ostaline/app/tests/shot_fixture.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

constexpr int kSamples = 20000;

// Sample i of a channel: (i + offset) in its low byte.
std::vector<std::uint16_t> Counting(int count, int offset, std::uint16_t base = 0) {
    std::vector<std::uint16_t> samples(count);
    for (int i = 0; i < count; ++i) samples[i] = static_cast<std::uint16_t>(base + ((i + offset) & 0x7F));
    return samples;
}

class ShotDumpTest : public ::testing::Test {
protected:
    void Load(const testsupport::ShotFileBuilder& shot) {
        ASSERT_EQ(record->LoadShotHeader(shot.Write(dir / "SHOT1.DAT")), 1);
    }
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    ostaShotDump dump{*record};
};

TEST_F(ShotDumpTest, RowsHoldTheSamplesOfEachChannelByContactPage) {
    Load(testsupport::ShotFileBuilder()
             .Channel(1, Counting(kSamples, 0))
             .Channel(8, Counting(kSamples, 3))
             .Channel(25, Counting(kSamples, 5))
             .Channel(26, Counting(kSamples, 6))
             .Channel(28, Counting(kSamples, 0, 0x8000))
             .Channel(32, Counting(kSamples, 1, 0x9000)));
    dump.FillDumpRows(100);
    EXPECT_EQ(ostaShotDump::HeaderText(0), "C1  C2  C3  C4  C5  C6  V1  V2  I1   T1   T2   T3");
    EXPECT_EQ(ostaShotDump::RowText(g_dumpRows[0], 0), "100 000 000 000 000 000 105 106 000 8064 0000 0000");
    EXPECT_EQ(ostaShotDump::RowText(g_dumpRows[9], 0), "109 000 000 000 000 000 114 115 000 806D 0000 0000");
    // Page 2: contacts 7-12 with travels 4-6; no probe channel gives 000 under I1.
    EXPECT_EQ(ostaShotDump::HeaderText(1), "C7  C8  C9  C10 C11 C12 V1  V2  I1   T4   T5   T6");
    EXPECT_EQ(ostaShotDump::RowText(g_dumpRows[0], 1), "000 103 000 000 000 000 105 106 000 0000 9065 0000");

    dump.first = 100;
    EXPECT_EQ(dump.IndexText(0), "101");
    dump.first = 0;
    EXPECT_EQ(dump.IndexText(0), "1");
    EXPECT_EQ(dump.TimeText(0), "0.100");  // two sample periods
    EXPECT_EQ(dump.IndexText(3), "4");
}

// A channel shorter than another shows 0 past its own samples, not what the
// channel before it left in the buffer.
TEST_F(ShotDumpTest, SamplesPastAShortChannelReadZero) {
    Load(testsupport::ShotFileBuilder()
             .Channel(1, std::vector<std::uint16_t>(kSamples, 7))
             .Channel(2, std::vector<std::uint16_t>(100, 9)));
    dump.FillDumpRows(50);
    EXPECT_EQ(g_dumpRows[0].contact[0], 7);
    EXPECT_EQ(g_dumpRows[0].contact[1], 9);
    dump.FillDumpRows(500);
    EXPECT_EQ(g_dumpRows[0].contact[0], 7);
    EXPECT_EQ(g_dumpRows[0].contact[1], 0);
}

TEST_F(ShotDumpTest, PagingStopsAtEitherEnd) {
    Load(testsupport::ShotFileBuilder().Channel(1, Counting(kSamples, 0)));
    EXPECT_FALSE(dump.Prev());
    EXPECT_FALSE(dump.Home());
    int pages = 0;
    while (dump.Next()) ++pages;
    EXPECT_EQ(dump.first, 19990);
    EXPECT_EQ(pages, 1999);
    EXPECT_TRUE(dump.End());
    EXPECT_EQ(dump.first, 19989);
    EXPECT_FALSE(dump.Next());
    EXPECT_FALSE(dump.End());
    EXPECT_TRUE(dump.Prev());
    EXPECT_EQ(dump.first, 19979);
    EXPECT_TRUE(dump.Home());
    EXPECT_EQ(dump.first, 0);

    record->shot.lowRate = 1;
    while (dump.Next()) {
    }
    EXPECT_EQ(dump.first, 9990);
    dump.End();
    EXPECT_EQ(dump.first, 9989);
}

TEST_F(ShotDumpTest, GoToTakesAnIndexOrATime) {
    Load(testsupport::ShotFileBuilder().Channel(1, Counting(kSamples, 0)));
    struct Case {
        const char* text;
        int first;  // -1: not in range
    };
    // At 0.05 ms a sample, 50.4 ms is whole period 1008, index 1007.
    const Case cases[] = {
        {"15", 10}, {"10", 10}, {"19990", 19990}, {"50", 50}, {"50.4 ms", 1000}, {"50.4", 1000},
        {"50 ms", 990}, {"50 MS", 990}, {"0", -1}, {"19991", -1}, {"abc", -1}, {"", -1},
        {"+15", 10}, {"+50.4 ms", 1000}, {"-5 ms", -1}, {"999 ms", 19970}, {"1000 ms", -1},
        // Past the end, where a 16-bit index would wrap to 3 (page 0) or 1006.
        {"3277 ms", -1}, {"3327.4 ms", -1}, {"1e9 ms", -1}, {"99999999999", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dump.first = 500;
        ui->shown.clear();
        EXPECT_EQ(dump.GoToSample(c.text), c.first >= 0);
        if (c.first >= 0) {
            EXPECT_EQ(dump.first, c.first);
            EXPECT_TRUE(ui->shown.empty());
        } else {
            EXPECT_EQ(dump.first, 500);
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].text, "Not in range");
        }
    }
    record->shot.lowRate = 1;
    EXPECT_TRUE(dump.GoToSample("9990"));
    EXPECT_FALSE(dump.GoToSample("9991"));
}

}  // namespace
