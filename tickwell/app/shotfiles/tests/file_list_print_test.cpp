// The printed directory's pages.

#include <gtest/gtest.h>

#include "platform/text/cp1252.h"
#include "testsupport/common/shown_names.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/shotfiles/FileListPrint.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotSelection.h"

namespace {

// 46 identical lines give one full page of 45 rows and a second page of 1. Each page has four
// lines above its rows: a blank line first, the heading third, and '=' as long as the heading
// fourth. The second page therefore has 4 + 1 = 5 lines.
TEST(FileListPrint, FortyFiveRowsAPageUnderTitleAndHeading) {
    std::vector<std::string> lines(46, "bay7.dat\t03/14/26\tO-C-O\tNorth Yard Substat\tCircuit 7 of the east feeder A\t"
                                       "Breakers\tVX-12");
    const std::vector<FileListPage> pages = FileListPages(lines, "Shot Directory /shots", 0);
    ASSERT_EQ(pages.size(), 2u);
    // The page number follows the title after ten spaces.
    EXPECT_EQ(pages[1].title, "Shot Directory /shots          Page # 2");
    ASSERT_EQ(pages[0].lines.size(), 4u + 45u);
    EXPECT_EQ(pages[0].lines[0], "");
    EXPECT_EQ(pages[0].lines[3], std::string(pages[0].lines[2].size(), '='));
    // Shot columns are 15, 8, 6 and then four of 20 characters, each but the last followed by a
    // space. A longer field is cut: "Circuit 7 of the east feeder A" keeps its first 20
    // characters, "Circuit 7 of the eas".
    EXPECT_EQ(pages[0].lines[4],
              "bay7            03/14/26 O-C-O  North Yard Substat   Circuit 7 of the eas Breakers             VX-12               ");
    EXPECT_EQ(pages[1].lines.size(), 5u);
}

TEST(FileListPrint, PlanRowsAndFontSizes) {
    // Mode 1 lays out plan lines as a 15-character name and three 20-character texts. "BAY7" is
    // padded to 16 with its separator, and "yearly" to 20 with none.
    const std::vector<FileListPage> pages = FileListPages({"BAY7.SET\tAcme\tVX\tyearly"}, "Plans", 1);
    EXPECT_EQ(pages[0].lines[2], "Filename        Mfr                  Model                Comment");
    EXPECT_EQ(pages[0].lines[4], "BAY7            Acme                 VX                   yearly              ");
    // On the same 4800 by 7000 area, the font is 30 wide in mode 1 and 40 wide in mode 0.
    EXPECT_EQ(FileListFontFor(4800, 7000, 1).width, 30);
    EXPECT_EQ(FileListFontFor(4800, 7000, 0).width, 40);
    EXPECT_EQ(FileListFontFor(4800, 7000, 0).height, 100);
}

// A shot's or plan's line under every name: the Print Directory's row and
// the list's row show the name as the file system gives it and the plan
// texts from Windows-1252, each column under its heading (counted in
// characters); the name a command takes from the line is the name whole.
TEST(FileListPrint, NamesAndPlanTextsBeyondAsciiKeepTheirColumns) {
    const std::string text = "Gr\xFC\xDF" "e \x80";  // "Grüße €" in Windows-1252
    const std::string shown = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";
    // Each name is put into the lines as raw bytes and is expected back in its shown UTF-8 form.
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        SCOPED_TRACE(name.shown);
        const std::string shotLine = name.bytes + ".DAT\t01/02/26\tOPEN \t" + text + "\tC\t" + text + "\tM";
        const std::string planLine = name.bytes + ".SET\t" + text + "\tM\t" + text;
        const std::vector<FileListPage> shots = FileListPages({shotLine}, "Shot Directory /Sch\xFC" "sse", 0);
        const std::vector<FileListPage> plans = FileListPages({planLine}, "Plans", 1);
        EXPECT_EQ(shots[0].title, "Shot Directory /Sch\xC3\xBCsse          Page # 1");
        for (const FileListPage* page : {&shots[0], &plans[0]}) {
            const std::string& heading = page->lines[2];
            const std::string& row = page->lines[4];
            // The row must be valid UTF-8 once the name and the Windows-1252 texts have been
            // converted.
            ASSERT_TRUE(platform::IsValidUtf8(row)) << row;
            EXPECT_EQ(row.rfind(name.shown + " ", 0), 0u) << row;
            // The first plan text's column starts under its heading.
            const std::size_t column = heading.find(page == &shots[0] ? "Location" : "Mfr");
            // Columns are counted in characters. Taking the row's first `column` characters must
            // end, in bytes, exactly where the converted text begins, even after a multi-byte
            // name.
            EXPECT_EQ(platform::Utf8Left(row, column).size(), row.find(shown, name.shown.size())) << row;
        }

        // The name a command uses keeps the file system's bytes unchanged, even where its shown
        // form differs.
        EXPECT_EQ(GetLineFileName(shotLine), name.bytes + ".DAT");
        EXPECT_EQ(GetLineField(shotLine, 5), text);
        // Plan lines have kPlanLineFields fields, which is passed so the name is found in a line
        // of that shape.
        EXPECT_EQ(GetLineFileName(planLine, kPlanLineFields), name.bytes + ".SET");
        const std::vector<std::string> shotRow = ShotSelection::RowCells(shotLine);
        EXPECT_EQ(shotRow.at(0), name.shown);
        EXPECT_EQ(shotRow.at(5), shown);
        const std::vector<std::string> planRow = PlanSelection::RowCells(planLine);
        EXPECT_EQ(planRow.at(0), name.shown);
        EXPECT_EQ(planRow.at(1), shown);
    }
}

}  // namespace
