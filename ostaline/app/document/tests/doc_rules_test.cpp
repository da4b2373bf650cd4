/*
 * Tests the document rules that need no window. A file opens as a plan when its name ends in
 * ".set" in any case, or when its size is exactly 256 bytes. Other tests cover new-plan and
 * overlay titles, and how save-as names get their extension. They also check overlay report and
 * shot names, including the file-name length limit. The last test checks which commands each
 * document kind (shot, plan or overlay) enables.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/util/hcPaths.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDocRules.h"
#include "testsupport/common/temp_dir.h"

namespace {

TEST(OstaDocRules, A256ByteFileOrASetFileOpensAsAPlan) {
    testsupport::TempDir folder;
    struct Case {
        const char* name;
        std::size_t size;
        bool plan;
    };
    const Case cases[] = {
        {"compact.dat", 256, true}, {"PLAN.SET", 5516, true}, {"plan.Set", 10, true},
        {"shot.dat", 257, false},   {"shot.dat", 255, false}, {"set.dat", 5516, false},
    };
    for (const Case& c : cases) {
        // Every file holds only 'x' bytes, so just its name and size can decide the result.
        const std::string path = folder.WriteFile(c.name, std::string(c.size, 'x'));
        EXPECT_EQ(OpensAsPlan(path), c.plan) << c.name << " of " << c.size << " bytes";
    }
    // A missing file has no size to test, so a ".dat" name is not a plan, while a ".set" name
    // still is.
    EXPECT_FALSE(OpensAsPlan(folder / "missing.dat"));
    EXPECT_TRUE(OpensAsPlan(folder / "missing.set")) << "the name alone decides for .set";
}

TEST(OstaDocRules, NewPlansAreNumberedThroughTheRunAndOverlaysNameTheirShots) {
    // The counter lasts for the whole test process, so expecting 1 here relies on no earlier call
    // to it in this run.
    EXPECT_EQ(NextUntitledPlanTitle(), "Untitled Setup 1");
    EXPECT_EQ(NextUntitledPlanTitle(), "Untitled Setup 2");
    EXPECT_EQ(OverlayTitle("a.dat", "b.dat"), "Overlay a.dat & b.dat");
}

TEST(OstaDocRules, SaveAsNamesEndInTheDocumentsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/p/myplan", "/p/myplan.set"}, {"/p/myplan.SET", "/p/myplan.SET"}, {"/p/my.set.bak", "/p/my.set.bak.set"},
        {"/p/set", "/p/set.set"},
    };
    // The ending is matched in any case, so ".SET" is kept. "my.set.bak" ends in ".bak" and gets
    // ".set" added. A bare name "set" is not an ending.
    for (const auto& [typed, saved] : cases) EXPECT_EQ(WithEndingExtension(typed, ".set"), saved) << typed;
    EXPECT_EQ(WithEndingExtension("/t/shot.Dat", ".dat"), "/t/shot.Dat");
    EXPECT_EQ(WithEndingExtension("/t/shot", ".dat"), "/t/shot.dat");
}

TEST(OstaDocRules, TheOverlayReportReplacesEveryPdfEnding) {
    EXPECT_EQ(OverlayReportPath("/t/Pdf/a.pdf"), "/t/Pdf/a - Overlay.pdf");
    // " - Overlay" goes before every ".pdf" ending in the path, including the folder "x.pdf".
    EXPECT_EQ(OverlayReportPath("/t/x.pdf/Pdf/a.pdf"), "/t/x - Overlay.pdf/Pdf/a - Overlay.pdf");
}

// Names made for an overlay from a long shot name stay within the system's
// limit and keep their endings.
TEST(OstaDocRules, OverlayNamesFitTheSystemsLimit) {
    // A 251-byte stem plus the 14 bytes of " - Overlay.pdf" gives 265 bytes, so the stem must be
    // cut until the name is exactly kMaxFileNameBytes long.
    const std::string stem(251, 'n');
    const std::string report = OverlayReportPath("/t/Pdf/" + stem + ".pdf");
    EXPECT_EQ(GetFileNameOfPath(report).size(), kMaxFileNameBytes);
    EXPECT_TRUE(report.ends_with(" - Overlay.pdf"));
    EXPECT_TRUE(report.starts_with("/t/Pdf/nnnn"));
    const std::string shot = OverlayShotExportName("/t/" + stem + ".dat", 1);
    EXPECT_EQ(GetFileNameOfPath(shot).size(), kMaxFileNameBytes);
    // Shot index 1 shows as "Shot 2", because the numbers count from one.
    EXPECT_TRUE(shot.ends_with(" - Overlay Shot 2.dat"));
    // The dot in the folder "t.x" is not taken as the extension.
    EXPECT_EQ(OverlayShotExportName("/t.x/a.dat", 0), "/t.x/a - Overlay Shot 1.dat");
}

TEST(OstaDocRules, TheDocumentsKindDecidesItsCommands) {
    struct Case {
        int id;
        bool shot, plan, overlay;
    };
    const Case cases[] = {
        {ID_FILE_PRINT, true, false, true},      {ID_PRINT_REPORT, true, false, true},
        {ID_PRINT_ALL, true, false, true},       {ID_PRINT_GRAPH, true, false, true},
        {ID_VIEW_GRAPH, true, false, true},      {ID_VIEW_REPORT, true, false, true},
        {ID_TEST_EXPORT, true, false, true},     {ID_TEST_SAVE, true, true, false},
        {ID_VIEW_TESTPLAN, true, true, false},   {ID_CHANNEL_SETUP, true, true, false},
        {ID_TESTPLAN_EXPORT, true, true, false}, {ID_GRAPH_COLORS, true, true, false},
        {ID_DUMP_DATA, true, false, true},       {ID_TESTPLAN_IMPORT, true, true, false},
    };
    for (const Case& c : cases) {
        // The second and third arguments mark a plan and an overlay; with both 0 the document is a
        // shot.
        EXPECT_EQ(OstaDocCommandEnabled(c.id, 0, 0), c.shot) << c.id;
        EXPECT_EQ(OstaDocCommandEnabled(c.id, 1, 0), c.plan) << c.id;
        EXPECT_EQ(OstaDocCommandEnabled(c.id, 0, 1), c.overlay) << c.id;
    }
    for (int id : {ID_TEST_UTILITIES, ID_TEST_OPEN}) {
        // The rule gives no answer (an empty optional) for these commands in a plan.
        EXPECT_FALSE(OstaDocCommandEnabled(id, 1, 0).has_value()) << id;
    }
}

}  // namespace
