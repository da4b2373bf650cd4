// The cached list of the shot folder: its information lines, the sort orders
// and the cap of 1024 lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "testsupport/link/simulated_link.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"

namespace {

using ShotFileListTest = ShotFolderTest;

TEST_F(ShotFileListTest, TheInfoLineHoldsTheHeaderAndPlanTextsWithinTheirWidths) {
    testsupport::PlanBuilder plan;
    plan.Text(1390, "North Yard Substation", 30);         // Station: cut to 18
    plan.Text(1420, "Circuit 7 of the east feeder AB", 30);  // fills its 30 characters, no terminator
    plan.Manufacturer("Breakers and Switches Co.");
    plan.Model("VX-12");
    Write("bay7.dat", Shot(4, "03/14/26").Plan(plan));
    std::string line;
    ASSERT_EQ(GetShotInfoLine("bay7.dat", folder.path(), line), 1);
    EXPECT_EQ(line,
              "bay7.dat\t03/14/26\tO-C-O\tNorth Yard Substat\tCircuit 7 of the east feeder A\t"
              "Breakers and Switc\tVX-12             ");
    EXPECT_EQ(GetLineFileName(line), "bay7.dat");
    EXPECT_EQ(GetLineField(line, 2), "O-C-O");
    EXPECT_EQ(GetLineFileName("plain words"), "plain");

    // Control characters of the file's texts show as blanks: a tab would
    // start another field.
    plan.Text(1390, "North\tYard\r\n", 30);
    Write("tab.dat", Shot(4, "03/14/26").Plan(plan));
    ASSERT_EQ(GetShotInfoLine("tab.dat", folder.path(), line), 1);
    EXPECT_EQ(GetLineField(line, 3), "North Yard        ");
    EXPECT_EQ(GetLineField(line, 4), "Circuit 7 of the east feeder A");
}

TEST_F(ShotFileListTest, TheListSkipsFoldersForeignFilesAndTheScratchList) {
    Write("a.dat", Shot(0));
    Write("TempShot.tmp", Shot(1));
    folder.WriteFile("notes.txt", "not a shot file at all, longer than a header");
    Write("old.dat", Shot(1).Identifier(0xAB01));
    std::filesystem::create_directory(folder / "sub.dat");
    ASSERT_EQ(ListShotFiles(), 2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(GetLineFileName(g_shotFileList.lines[0]), "a.dat");
    EXPECT_EQ(GetLineFileName(g_shotFileList.lines[1]), "old.dat");
    // Kept until cleared: a new file shows only after the list is cleared.
    Write("b.dat", Shot(0));
    EXPECT_EQ(ListShotFiles(), 2);
    ClearShotFileList();
    EXPECT_EQ(ListShotFiles(), 3);
}

TEST_F(ShotFileListTest, AFolderOf1030ShotsGives1024LinesAndTheMessage) {
    const std::string bytes = Shot(0).Build().bytes();
    for (int i = 0; i < 1030; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "S%04d.DAT", i);
        folder.WriteFile(name, bytes);
    }
    EXPECT_EQ(ListShotFiles(), 1024);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"File limit reached, truncating list"}));
    // Full: a further file is not added.
    AddShotFileToList("S1029.DAT", folder.path());
    EXPECT_EQ(g_shotFileList.Count(), 1024);
}

struct OrderCase {
    int mode;
    const char* first;
    const char* second;
    int order;
};

TEST(ShotLineOrder, ComparesByDateWithTheCenturyMfrOrStation) {
    const OrderCase cases[] = {
        {kSortByDate, "a\t01/01/80\tOPEN", "b\t12/31/79\tOPEN", -1},  // 1980 before 2079
        {kSortByDate, "a\t12/31/99\tOPEN", "b\t01/01/00\tOPEN", -1},
        {kSortByDate, "a\t02/01/26\tOPEN", "b\t01/31/26\tOPEN", 1},
        {kSortByMfr, "a\t\t\t\t\tAcme\tM", "b\t\t\t\t\tBolt\tA", -1},
        {kSortByStation, "a\t\t\tWest\t", "b\t\t\tEast\t", 1},
        {kSortByStation, "a\t\t\tSame station name one\t", "b\t\t\tSame station name two\t", 0},  // 18 characters count
        {kSortByMfr, "a\tshort line", "b\t\t\t\t\tBolt\tA", 0},  // too few fields: equal
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(CompareShotLines(c.first, c.second, c.mode), c.order) << c.first << " / " << c.second;
    }
}

TEST_F(ShotFileListTest, AddingAndRemovingKeepsTheListSortedAndFreeOfDoubles) {
    Write("late.dat", Shot(0, "12/31/79"));
    Write("early.dat", Shot(0, "01/01/80"));
    AddShotFileToList("late.dat", folder.path());
    EXPECT_EQ(g_shotFileList.Count(), 0);  // an empty list is built when needed
    ASSERT_EQ(ListShotFiles(), 2);
    EXPECT_EQ(GetLineFileName(g_shotFileList.lines[0]), "early.dat");

    Write("MID.DAT", Shot(0, "06/01/99"));
    AddShotFileToList("MID.DAT", folder.path());
    AddShotFileToList("mid", folder.path());  // already there: ".DAT" added, case ignored
    ASSERT_EQ(g_shotFileList.Count(), 3);
    EXPECT_EQ(GetLineFileName(g_shotFileList.lines[1]), "MID.DAT");

    g_fileSelected[2] = 1;
    RemoveShotFileFromList(0);
    EXPECT_EQ(GetLineFileName(g_shotFileList.lines[0]), "MID.DAT");
    EXPECT_EQ(g_fileSelected[2], 1);  // the flags stay where they were
}

}  // namespace
