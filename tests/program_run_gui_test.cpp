// Each program started as a user starts it, on a display with a window
// manager, and closed from its window frame: its main window shows, the
// program ends with status 0 and writes no sanitizer report (the sanitizer
// build runs this same test, so a fault at start or end stops it there).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/program_run.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

struct Start {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> windows;  // the titles of the windows it shows, in turn
};

TEST(ProgramRun, EachProgramStartsShowsItsWindowAndEndsCleanlyWhenClosed) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .Channel(1, testsupport::ContactTrace(400, {100}))
                                 .Write(folder / "Shot 1.dat");
    const Start starts[] = {
        {"Ostaline with a shot", HC_OSTALINE_PROGRAM, {"--open", shot},
         {"Shot 1.dat - Ostaline Software Version: 4.33"}},
        // A first start tells that the system configuration is missing, under
        // the program's title, before the main window shows.
        {"Tickwell", HC_TICKWELL_PROGRAM, {}, {"Ostaline Application", "Tickwell Breaker Timer Series Version 3.6"}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        const testsupport::ProgramRun run =
            testsupport::RunAndCloseFromWindowFrames(start.program, start.arguments, folder / start.name,
                                                     {"Please Wait ..."});
        EXPECT_TRUE(run.started) << "no window of the program came";
        EXPECT_TRUE(run.ended) << "the program did not end when its windows were closed";
        EXPECT_EQ(run.exitStatus, 0);
        std::string closed;
        for (const std::string& title : run.windowsClosed) closed += "\n  " + title;
        EXPECT_EQ(run.windowsClosed, start.windows) << closed;
        for (const char* report : {"Sanitizer", "runtime error"})
            EXPECT_EQ(run.errorOutput.find(report), std::string::npos) << run.errorOutput;
    }
}

}  // namespace
