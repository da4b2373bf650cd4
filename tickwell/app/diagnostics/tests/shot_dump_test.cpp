// The channel dump file and the pages of the shot dump.

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/common/outsized_inputs.h"
#include "testsupport/link/simulated_link.h"
#include "tickwell/app/diagnostics/ShotDump.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using testsupport::ReadFile;

// Each test begins with one shot written into the fixture's folder and loaded, so g_shotState
// describes it. Channel 98 holds 7s and channel 0 holds 9s, so these channels can be told apart
// from empty samples.
class ShotDumpTest : public ShotFolderTest {
protected:
    ShotDumpTest() {
        Write("s.dat", Shot(0)
                           .Channel(1, {0, 0, 255, 255})
                           .Channel(25, {0x10, 0xFF, 3, 4})
                           .Channel(28, {0x8000, 0x1234, 0x0001, 0xFFFF})
                           .Channel(98, {7, 7, 7, 7})
                           .Channel(0, {9, 9, 9, 9}));
        EXPECT_EQ(LoadShotHeader(folder / "s.dat"), 1);
    }
};

TEST_F(ShotDumpTest, TheDumpFileListsBytesOrTravelWords) {
    // A name without a folder lands in the shot folder. Byte samples print as two hex digits, but
    // the minimum drops its leading zero (3, not 03).
    ASSERT_EQ(DumpChannel("v.txt", "25"), 1);
    EXPECT_EQ(ReadFile(folder / "v.txt"),
              " Dump of Channel ID 25 Index 1\n"
              " Min Data 3 Max Data FF\n\n"
              " Index    Data\n"
              "-------  ------\n"
              "  1        10\n"
              "  2        FF\n"
              "  3        03\n"
              "  4        04\n");
    // A leading space before the ID is accepted, and channel 28's samples print as four hex
    // digits.
    ASSERT_EQ(DumpChannel(folder / "t.txt", " 28"), 1);
    const std::string travel = ReadFile(folder / "t.txt");
    EXPECT_NE(travel.find("  1       8000\n  2       1234\n  3       0001\n  4       FFFF\n"), std::string::npos) << travel;
    // Channel 26 is not in the shot, and the missing folder keeps the file from opening; both
    // calls return 0, each with its own message.
    EXPECT_EQ(DumpChannel("x.txt", "26"), 0);
    EXPECT_EQ(DumpChannel(folder / "no/such/folder/d.txt", "1"), 0);
    // 2^32 + 1 is no ID, not channel 1; nor is a text without a number channel 0.
    for (const char* refused : {"4294967297", "-1", "", "abc"}) EXPECT_EQ(DumpChannel("w.txt", refused), 0) << refused;
    // No refused ID creates its file.
    EXPECT_FALSE(std::filesystem::exists(folder / "w.txt"));
    // Six messages in call order, one for each failing call above.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ID is not in shot", "Cannot open dump file", "ID is not in shot",
                                                 "ID is not in shot", "ID is not in shot", "ID is not in shot"}));
    ASSERT_EQ(DumpChannel("zero.txt", "0"), 1);  // only a typed 0 is channel 0
}

TEST_F(ShotDumpTest, APageShowsTenSamplesOfItsChannels) {
    ShotDumpPages pages;
    ASSERT_TRUE(pages.Fill());
    EXPECT_EQ(pages.Heading(), "C1  C2  C3  C4  C5  C6  V1  V2  I1   T1   T2   T3");
    const std::vector<std::string> rows = pages.Rows();
    ASSERT_EQ(rows.size(), 10u);
    // Row 1 is the second sample: 255 comes from channel 25's 0xFF under V1, 007 from channel 98
    // under I1, and 1234 from channel 28 under T1.
    EXPECT_EQ(rows[1], "000 000 000 000 000 000 255 000 007 1234 0000 0000");
    EXPECT_EQ(rows[4], "000 000 000 000 000 000 000 000 000 0000 0000 0000");  // past the channels' end
    // Indexes are shown counted from 1, so row 3 is sample 4.
    EXPECT_EQ(pages.IndexText(3), "4");
    // Contact page 1 shows the next six contacts and travel channels 4 to 6, while V1, V2 and I1
    // stay.
    pages.SetContactPage(1);
    EXPECT_EQ(pages.Heading(), "C7  C8  C9  C10 C11 C12 V1  V2  I1   T4   T5   T6");
}

struct PagingCase {
    int lowRate;
    const char* steps;  // N next, P prev, H home, E end
    int first;
};

TEST_F(ShotDumpTest, PagingStopsAtTheShotsEnds) {
    // Pages move by ten and clamp. Prev at 0 stays at 0, and Next from the last page start (19989
    // at full rate, 9989 at low rate) stays there. Prev from that start goes back ten, to 19979.
    const PagingCase cases[] = {
        {0, "NN", 20}, {0, "P", 0}, {0, "NP", 0}, {0, "E", 19989}, {0, "EN", 19989},
        {0, "EP", 19979}, {0, "EH", 0}, {1, "E", 9989}, {1, "EPN", 9989},
    };
    for (const PagingCase& c : cases) {
        g_shotState.lowRate = static_cast<std::uint32_t>(c.lowRate);
        // Each case starts from a fresh set of pages at sample 0.
        ShotDumpPages pages;
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
                case 'N': pages.Next(); break;
                case 'P': pages.Prev(); break;
                case 'H': pages.Home(); break;
                default: pages.End(); break;
            }
        }
        EXPECT_EQ(pages.First(), c.first) << c.lowRate << " " << c.steps;
    }
}

TEST_F(ShotDumpTest, TheIndexPromptTakesIndexesAndTimes) {
    g_shotState.lowRate = 0;  // a full-rate shot at 0.05 ms
    ShotDumpPages pages;
    // Each answer moves to the start of the page that holds it, so index 57 goes to 50. Answers
    // holding '.' or 'ms' are taken as times.
    const std::pair<const char*, int> accepted[] = {{"50", 50}, {"57", 50}, {"19990", 19990}, {"50.4", 1000}, {"50ms", 990}};
    for (const auto& [answer, first] : accepted) {
        EXPECT_TRUE(pages.GoTo(answer)) << answer;
        EXPECT_EQ(pages.First(), first) << answer;
    }
    // 4294967306 is 2^32 + 10: refused, not taken as sample 10.
    for (const char* refused : {"0", "19991", "abc", "3277 ms", "-1.0", testsupport::kWrappingSampleIndex, "-4294967286",
                                "99999999999999999999"}) {
        EXPECT_FALSE(pages.GoTo(refused)) << refused;
        EXPECT_EQ(pages.First(), 990) << refused;  // the page stays
    }
    // Each refused answer showed one message.
    EXPECT_EQ(Shown().size(), 8u);
    // With the shot taken as low-rate, 9991 lies past its end, though a full-rate shot holds it.
    g_shotState.lowRate = 1;
    EXPECT_FALSE(pages.GoTo("9991"));
}

}  // namespace
