#pragma once
// For the results view's GUI tests: the program started, with its shot
// folder in the test's fresh folder.

#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

class ViewGuiTest : public TimerAppGuiTest {
protected:
    void SetUp() override {
        TimerAppGuiTest::SetUp();
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        CopyField(g_systemConfig.shotFolder, folder.path().c_str(), sizeof g_systemConfig.shotFolder);
    }
};
