/*
 * Drives the real System Setup dialog through the main frame's command in a freshly started
 * application without SYSTEM.CNF. DriveModal runs each test's action inside the dialog's modal
 * loop. The scripted UI answers folder picks from folderAnswers and records the messages shown.
 * The tests check what Save, Cancel and OK leave in g_systemConfig, the working folders and the
 * file. They also check long folders being refused, and a port number being chosen again by the
 * list.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/link/hcPortList.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/simulator/pty_pair.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/setup/CSysSetup.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using testsupport::DriveModal;
using testsupport::PressButton;

template <typename Control>
Control* Find(wxDialog& dialog, int id) {
    // Each id used here is created with this control type in CSysSetup's constructor.
    return static_cast<Control*>(dialog.FindWindow(id));
}

// Tickwell started in a fresh program folder without SYSTEM.CNF.
class SysSetupGuiTest : public TimerAppGuiTest {
protected:
    // Runs System Setup with act on the dialog.
    void RunSystemSetup(const std::function<void(CSysSetup&)>& act) {
        // A failed ASSERT here returns only from this helper, so the test goes on.
        ASSERT_TRUE(DriveModal<CSysSetup>([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SYSTEM_SETUP)); }, act))
            << "System Setup did not show";
    }
    std::filesystem::path SystemCnf() const { return std::filesystem::path(runTimeFolder) / kSystemConfigFileName; }
};

TEST_F(SysSetupGuiTest, SaveOnAFirstStartWritesSystemCnfAndCancelKeepsWhatSaveStored) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // The fresh program folder starts with no SYSTEM.CNF, so the later check that it exists shows
    // Save wrote it.
    ASSERT_FALSE(std::filesystem::exists(SystemCnf()));
    RunSystemSetup([&](CSysSetup& setup) {
        auto* port = Find<wxChoice>(setup, CSysSetup::IDC_COM_PORT);
        EXPECT_EQ(port->GetCount(), 100u);
        EXPECT_TRUE(port->GetString(99).StartsWith("COM100:"));
        // Entry 2 is COM3:, stored as comPort 2; cycles entry 1 is "50", stored as 1.
        port->SetSelection(2);
        Find<wxChoice>(setup, CSysSetup::IDC_CYCLES)->SetSelection(1);
        PressButton(setup, CSysSetup::IDC_SAVE);
        EXPECT_TRUE(setup.IsModal()) << "Save keeps the dialog open";
        Find<wxTextCtrl>(setup, CSysSetup::IDC_SETUP_PATH)->SetValue("/elsewhere/setup");
        // Ending with wxID_CANCEL stands for Cancel; the dialog binds nothing to it, so the setup
        // folder typed after Save is never stored.
        setup.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(std::filesystem::exists(SystemCnf()));
    EXPECT_EQ(+g_systemConfig.comPort, 2);
    EXPECT_EQ(+g_systemConfig.cycles, 1);
    EXPECT_STRNE(g_systemConfig.setupFolder, "/elsewhere/setup") << "Cancel stores nothing more";
}

TEST_F(SysSetupGuiTest, OkTakesTheFoldersIntoUseWithoutWritingTheFile) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    const std::string shots = g_shotFolder;
    // The Browse handler's folder pick takes this queued answer.
    ui->folderAnswers.push_back(std::string("/chosen/setup"));
    RunSystemSetup([&](CSysSetup& setup) {
        PressButton(setup, CSysSetup::IDC_BROWSE_SETUP);
        EXPECT_EQ(Find<wxTextCtrl>(setup, CSysSetup::IDC_SETUP_PATH)->GetValue(), "/chosen/setup");
        Find<wxCheckBox>(setup, CSysSetup::IDC_PRINT_PLAN)->SetValue(false);
        PressButton(setup, wxID_OK);
    });
    EXPECT_STREQ(g_setupFolder, "/chosen/setup");
    EXPECT_EQ(std::string(g_shotFolder), shots);
    EXPECT_EQ(+g_systemConfig.printTestPlan, 0);
    // OK stores and applies but leaves the file unwritten.
    EXPECT_FALSE(std::filesystem::exists(SystemCnf()));
}

// A folder longer than SYSTEM.CNF keeps is refused by OK and by Save, with
// the limit named, and the dialog stays open; one of 259 bytes is taken whole.
TEST_F(SysSetupGuiTest, FolderLongerThanSystemCnfKeepsIsRefusedWhereItIsEntered) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    const std::string setupBefore = g_setupFolder;
    const std::string storedBefore = g_systemConfig.setupFolder;
    // 1 + 257 + 2 = 260 bytes, with the two bytes of "ü" at positions 259 and 260, so cutting at
    // 259 would split the character; fits is 1 + 256 + 2 = 259.
    const std::string tooLong = "/" + std::string(257, 's') + "\xC3\xBC";  // 260 bytes, "ü" across the limit
    const std::string fits = "/" + std::string(256, 's') + "\xC3\xBC";     // 259 bytes
    ui->folderAnswers.push_back(tooLong);
    // Messages from the start are counted so that only the dialog's two refusals are checked.
    const std::size_t shownBefore = ui->shown.size();  // what the start told
    RunSystemSetup([&](CSysSetup& setup) {
        PressButton(setup, CSysSetup::IDC_BROWSE_SETUP);
        PressButton(setup, wxID_OK);
        EXPECT_TRUE(setup.IsModal()) << "OK refused";
        PressButton(setup, CSysSetup::IDC_SAVE);
        // Exactly two refusals: one from OK and one from Save, neither storing anything.
        ASSERT_EQ(ui->shown.size(), shownBefore + 2);
        for (std::size_t i = shownBefore; i < ui->shown.size(); ++i)
            EXPECT_NE(ui->shown[i].text.find("at most 259 bytes"), std::string::npos) << ui->shown[i].text;
        EXPECT_EQ(std::string(g_systemConfig.setupFolder), storedBefore) << "nothing stored";
        EXPECT_FALSE(std::filesystem::exists(SystemCnf()));
        ui->folderAnswers.push_back(fits);
        PressButton(setup, CSysSetup::IDC_BROWSE_SETUP);
        PressButton(setup, wxID_OK);
    });
    // The folder that fits adds no message and is stored whole.
    EXPECT_EQ(ui->shown.size(), shownBefore + 2);
    EXPECT_EQ(std::string(g_systemConfig.setupFolder), fits);
    EXPECT_NE(std::string(g_setupFolder), setupBefore);
    EXPECT_FALSE(std::filesystem::exists(SystemCnf()));
}

// OK with a port number chooses it again: the number opens what the list
// shows at it from then on, not the device it opened before.
TEST_F(SysSetupGuiTest, OkChoosesThePortAgainByTheList) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    testsupport::TempDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::filesystem::create_directories(AnnouncedPortsFolder());
    // The pty's path is announced in a .port file named by this process's id, and the port list is
    // read after it.
    std::ofstream(AnnouncedPortsFolder() + "/" + std::to_string(::getpid()) + ".port") << pty.SlavePath() << "\n";
    std::vector<std::string> ports;
    CSerialCom::ListComPorts(ports);
    // The last listed index; the announced pty is expected there.
    const int number = static_cast<int>(ports.size()) - 1;
    ASSERT_GE(number, 0);
    ASSERT_EQ(CommOpenPort(number, 0), 1);
    CommClose();
    // After closing, the port numbered number + 1 still remembers the pty it opened.
    ASSERT_EQ(g_serialPort.OpenedDevicePath(number + 1), pty.SlavePath());
    RunSystemSetup([&](CSysSetup& setup) {
        Find<wxChoice>(setup, CSysSetup::IDC_COM_PORT)->SetSelection(number);
        PressButton(setup, wxID_OK);
    });
    EXPECT_EQ(+g_systemConfig.comPort, number);
    // OK with that number makes it select by the list again, so no opened device is remembered for
    // it.
    EXPECT_EQ(g_serialPort.OpenedDevicePath(number + 1), "") << "the number selects by the list again";
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
