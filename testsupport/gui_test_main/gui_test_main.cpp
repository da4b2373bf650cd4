#include "testsupport/gui_test_main/gui_test_main.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstring>
#include <memory>

#include "platform/uiservices/wx_ui_services.h"

namespace {
bool g_hasDisplay = false;
}

namespace testsupport {
bool HasDisplay() { return g_hasDisplay; }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    bool listingOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listingOnly = true;
    }
    if (listingOnly) return RUN_ALL_TESTS();

    wxApp::SetInstance(new wxApp);
    g_hasDisplay = wxEntryStart(argc, argv) && wxTheApp && wxTheApp->CallOnInit();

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
        wxTheApp->OnExit();
    } else {
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}
