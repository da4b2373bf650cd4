/*
 * Runs dlgHCWorking modally through a subclass whose InitText, DoWork and OnTick hooks count their
 * calls and run functions the test supplies. The tests check that the dialog ends with wxID_OK
 * after one DoWork call with InitText first, and that a job pumping events sees ticks and
 * animation frames. They also check that a missing progress picture does no harm, and that the
 * caption and message set in InitText are shown while the job runs. The fixture points the install
 * folder at the source tree before each test, so the shipped picture is found unless a test
 * changes it.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CPictureEx.h"
#include "framework/controls/tests/pump_until.h"
#include "framework/dialogs/dlgHCWorking.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

// A job given as a function, with a record of what the dialog did.
class TestJob : public dlgHCWorking {
public:
    using dlgHCWorking::dlgHCWorking;

    // Run from InitText and DoWork when set; left empty, those hooks only count their calls.
    std::function<void(TestJob&)> initText;
    std::function<void(TestJob&)> work;
    int initTextCalls = 0;
    int workCalls = 0;
    int ticks = 0;
    bool initTextBeforeWork = false;

    int InitText() override {
        ++initTextCalls;
        if (initText) initText(*this);
        return 1;
    }
    int DoWork() override {
        ++workCalls;
        // True only when InitText ran exactly once before this DoWork call.
        initTextBeforeWork = initTextCalls == 1;
        if (work) work(*this);
        return 1;
    }
    int OnTick() override {
        ++ticks;
        return 1;
    }
    using dlgHCWorking::StartTickTimer;

    // Runs the dialog modally; a dialog still up after the limit is ended
    // with wxID_CANCEL, so a broken start fails the test instead of hanging it.
    int RunModal() {
        // The watchdog exists only for this call; 20000 ms is twenty seconds.
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // Only a dialog still in its modal loop is ended, so a tick after the dialog has
            // closed itself does nothing.
            if (IsModal()) EndModal(wxID_CANCEL);
        });
        watchdog.StartOnce(20000);
        return ShowModal();
    }
};

// An application whose install folder holds the progress picture that the
// programs ship.
class WorkingDialog : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        // MissingPictureIsHarmless replaces this folder after SetUp and before it builds its
        // dialog.
        app_.InstallDir = HC_INSTALL_SOURCE_DIR;
    }
    // A fixture member, so it lives through the whole test body, including the dialog made there.
    hcAppBase app_{"WorkingDialogTest"};
};

TEST_F(WorkingDialog, JobThatFinishesAtOnceClosesTheDialogWithOk) {
    TestJob dialog;
    // With no hooks set, DoWork returns at once and the dialog ends itself with wxID_OK, then
    // hides.
    EXPECT_EQ(dialog.RunModal(), wxID_OK);
    EXPECT_EQ(dialog.workCalls, 1);
    EXPECT_TRUE(dialog.initTextBeforeWork);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(WorkingDialog, JobThatPumpsEventsSeesTicksAndTheAnimationMove) {
    TestJob dialog;
    // Started in InitText so the timer is already running when DoWork begins.
    dialog.initText = [](TestJob& job) { job.StartTickTimer(10); };
    bool sawTicksAndFrames = false;
    bool playing = false;
    dialog.work = [&](TestJob& job) {
        // Read on entry to DoWork: the animation must already be playing when the job starts.
        playing = job.Picture().IsPlaying();
        const std::uint64_t framesAtStart = job.Picture().GetFramesShown();
        // The job holds the event loop, so ticks and frames arrive only because it pumps events
        // here; it waits for at least 3 ticks and 2 frames beyond the count seen at the start.
        sawTicksAndFrames = guitest::PumpUntil(
            [&] { return job.ticks >= 3 && job.Picture().GetFramesShown() >= framesAtStart + 2; });
    };
    EXPECT_EQ(dialog.RunModal(), wxID_OK);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(sawTicksAndFrames);
    EXPECT_FALSE(dialog.Picture().IsPlaying());  // stopped with the dialog
}

TEST_F(WorkingDialog, MissingPictureIsHarmless) {
    testsupport::TempDir emptyInstallFolder;
    // The empty folder holds no picture file, so the dialog built next has no picture to load.
    app_.InstallDir = emptyInstallFolder.path();
    TestJob dialog;
    bool pictureEmpty = false;
    dialog.work = [&](TestJob& job) {
        // An empty picture has no valid canvas and is not playing.
        pictureEmpty = !job.Picture().GetCanvas().IsOk() && !job.Picture().IsPlaying();
    };
    EXPECT_EQ(dialog.RunModal(), wxID_OK);
    EXPECT_EQ(dialog.workCalls, 1);
    EXPECT_TRUE(pictureEmpty);
}

TEST_F(WorkingDialog, ShowsItsCaptionAndMessageWhileTheJobRuns) {
    TestJob dialog;
    // The default title, before InitText replaces it.
    EXPECT_EQ(dialog.GetTitle(), "Please Wait ...");
    dialog.initText = [](TestJob& job) {
        job.caption = "Exporting";
        job.message = "Writing report for Shot \xE9t\xE9.dat";  // Windows-1252 text
    };
    wxString shownTitle, shownMessage;
    bool shown = false;
    bool stillUpAfterClose = false;
    dialog.work = [&](TestJob& job) {
        shown = job.IsShown();
        shownTitle = job.GetTitle();
        // The message is looked up as the text control under kMessageId; if the cast fails,
        // shownMessage stays empty and the check below fails.
        auto* box = dynamic_cast<wxTextCtrl*>(job.FindWindow(dlgHCWorking::kMessageId));
        if (box) shownMessage = box->GetValue();
        job.Close();  // the user cannot close it while the job runs
        // Lets the close request be handled while the job is still running, so the IsModal check
        // that follows sees its effect.
        PumpMessages();
        stillUpAfterClose = job.IsModal();
    };
    EXPECT_EQ(dialog.RunModal(), wxID_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownTitle, "Exporting");
    // The message is given as non-UTF-8 bytes and is expected back from the box in its UTF-8 form.
    EXPECT_EQ(shownMessage.utf8_string(), "Writing report for Shot \xC3\xA9t\xC3\xA9.dat");
    EXPECT_TRUE(stillUpAfterClose);
}

}  // namespace
