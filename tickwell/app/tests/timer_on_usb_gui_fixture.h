#pragma once
// For Tickwell's GUI tests that talk to a timer: the application started in
// its fresh program folder with the timer simulator on the USB link.

#include <wx/listbox.h>

#include <vector>

#include "platform/hid/fake_hid.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/app/diagnostics/DiagnosticsDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/record/twGlobals.h"

class TimerOnUsbGuiTest : public TimerAppGuiTest {
protected:
    // Starts the program (the missing SYSTEM.CNF's message is dropped) and
    // plugs the timer in; set the simulator's answers before its first use.
    void StartWithTimer() {
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        ui->shown.clear();
        testsupport::PlugTimerHid(timer, bus);
        g_hidPort.SetBackend(&bus);
        g_systemConfig.usbEnabled = 1;
    }
    // Runs the contact test ("Check Timer Connection", a command no menu
    // sends) and closes it; the lines it listed.
    std::vector<wxString> RunContactTest() {
        std::vector<wxString> lines;
        EXPECT_TRUE(testsupport::DriveModal<CTestCt>([&] { app->mainFrame->RouteCommand(ID_CHECK_TIMER_CONNECTION); },
                                                     [&](CTestCt& test) {
                                                         for (unsigned i = 0; i < test.List()->GetCount(); ++i) {
                                                             lines.push_back(test.List()->GetString(i));
                                                         }
                                                         testsupport::PressButton(test, wxID_OK);
                                                     }));
        return lines;
    }
    void TearDown() override {
        TimerAppGuiTest::TearDown();
        g_hidPort.Close();
        g_hidPort.SetBackend(nullptr);
        g_timerModel.clear();
        g_timerRevText.clear();
        g_firmwareRevision = 0.0;
        g_timerSerial[0] = '\0';
    }

    testsupport::TimerSimulator timer;
    platform::FakeHidBackend bus;
};
