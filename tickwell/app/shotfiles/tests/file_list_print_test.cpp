// The printed directory's pages.

#include <gtest/gtest.h>

#include "tickwell/app/shotfiles/FileListPrint.h"

namespace {

TEST(FileListPrint, FortyFiveRowsAPageUnderTitleAndHeading) {
    std::vector<std::string> lines(46, "bay7.dat\t03/14/26\tO-C-O\tNorth Yard Substat\tCircuit 7 of the east feeder A\t"
                                       "Breakers\tVX-12");
    const std::vector<FileListPage> pages = FileListPages(lines, "Shot Directory /shots", 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].title, "Shot Directory /shots          Page # 2");
    ASSERT_EQ(pages[0].lines.size(), 4u + 45u);
    EXPECT_EQ(pages[0].lines[0], "");
    EXPECT_EQ(pages[0].lines[3], std::string(pages[0].lines[2].size(), '='));
    EXPECT_EQ(pages[0].lines[4],
              "bay7            03/14/26 O-C-O  North Yard Substat   Circuit 7 of the eas Breakers             VX-12               ");
    EXPECT_EQ(pages[1].lines.size(), 5u);
}

TEST(FileListPrint, PlanRowsAndFontSizes) {
    const std::vector<FileListPage> pages = FileListPages({"BAY7.SET\tAcme\tVX\tyearly"}, "Plans", 1);
    EXPECT_EQ(pages[0].lines[2], "Filename        Mfr                  Model                Comment");
    EXPECT_EQ(pages[0].lines[4], "BAY7            Acme                 VX                   yearly              ");
    EXPECT_EQ(FileListFontFor(4800, 7000, 1).width, 30);
    EXPECT_EQ(FileListFontFor(4800, 7000, 0).width, 40);
    EXPECT_EQ(FileListFontFor(4800, 7000, 0).height, 100);
}

}  // namespace
