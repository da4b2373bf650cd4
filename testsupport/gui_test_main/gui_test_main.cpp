#include "testsupport/gui_test_main/gui_test_main.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <memory>

#include "platform/uiservices/wx_ui_services.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/gui_test_main/test_display.h"

namespace {

bool g_hasDisplay = false;

// A toolkit assertion fails the test that runs into it, as the program would
// show it to the user as an error box.
void FailOnToolkitAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                         const wxString& message) {
    ADD_FAILURE() << "toolkit assertion at " << file.utf8_string() << ":" << line << " in "
                  << function.utf8_string() << ": " << condition.utf8_string() << " " << message.utf8_string();
}

}  // namespace

namespace testsupport {
bool HasDisplay() { return g_hasDisplay; }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    // Listing the tests (CTest does before each run) needs no display; the
    // flag is read from GoogleTest, which has taken it out of argv.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // Under CTest each test program has a display of its own, so that GUI
    // tests run beside one another; the tests of what a window manager decides
    // get one with a window manager. Started by hand, a test program uses the
    // display it is given.
    testsupport::TestDisplay display;
    const bool withManager = std::getenv("HC_TEST_WINDOW_MANAGER") != nullptr;
    if ((withManager || std::getenv("HC_TEST_OWN_DISPLAY")) && !display.Start(withManager)) return 1;

    // The run keeps what it writes in user folders of its own, never in the
    // real home: the programs' files, and the toolkit's (its list of recently
    // used files), whose folders it takes once, at its start.
    testsupport::ScopedUserFolders userFolders;

    // Under Xvfb the toolkit's first connection is now and then refused for a
    // moment; a few more tries give it the display it was started for.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        wxApp::SetInstance(new wxApp);
        started = wxEntryStart(argc, argv);
    }
    g_hasDisplay = started && wxTheApp && wxTheApp->CallOnInit();
    if (std::getenv("DISPLAY") && !g_hasDisplay) {
        std::fprintf(stderr, "cannot start the toolkit on display %s\n", std::getenv("DISPLAY"));
        return 1;
    }

    wxSetAssertHandler(FailOnToolkitAssert);
    int result;
    if (g_hasDisplay) {
        // An active event loop, as the program has while it runs, so that the
        // UI services can see and dispatch pending events.
        auto loop = std::make_unique<wxGUIEventLoop>();
        wxEventLoopActivator activate(loop.get());
        platform::WxUiServices services;
        platform::SetUi(&services);
        result = RUN_ALL_TESTS();
        platform::SetUi(nullptr);
        // The toolkit frees the clipboard's data at its end but not the
        // primary selection's, which the middle-button pastes set.
        wxTheClipboard->UsePrimarySelection(true);
        wxTheClipboard->Clear();
        wxTheClipboard->UsePrimarySelection(false);
        wxTheApp->OnExit();
    } else {
        result = RUN_ALL_TESTS();
    }
    // Cleaning up a toolkit that never connected aborts inside GTK.
    if (started) wxEntryCleanup();
    return result;
}
