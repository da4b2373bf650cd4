// The Time Breaker command from the main frame with the timer on USB: the
// options and delay dialogs, the arm dialog's countdown, and the scratch shot
// opened as a document.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/sim_shot.h"
#include "tickwell/app/breakerrun/TimeBreakerDialogs.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_on_usb_gui_fixture.h"

namespace {

using testsupport::DriveModal;
using testsupport::PressButton;

template <typename Control>
Control* FindChild(wxWindow& parent, const std::function<bool(Control&)>& wanted) {
    for (wxWindow* child : parent.GetChildren()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control && wanted(*control)) return control;
    }
    return nullptr;
}

wxRadioBox* Group(wxDialog& dialog, const char* title) {
    return FindChild<wxRadioBox>(dialog, [&](wxRadioBox& box) { return box.GetLabel() == title; });
}

bool Shows(wxDialog& dialog, const char* text) {
    return FindChild<wxStaticText>(dialog, [&](wxStaticText& label) { return label.GetLabel() == text; }) != nullptr;
}

// One second of the arm dialog's countdown.
void Tick(CArmDlg& arm) {
    wxTimer timer;
    wxTimerEvent tick(timer);
    arm.ProcessWindowEvent(tick);
}

class TimeBreakerGuiTest : public TimerOnUsbGuiTest {
protected:
    void SetUp() override {
        TimerOnUsbGuiTest::SetUp();
        std::filesystem::create_directory(folder / "shots");  // as the install folder holds it
        timer.instrument.operateShot = testsupport::MakeSampleShot(1, testsupport::kOpenClose);
    }
    void TearDown() override {
        TimerOnUsbGuiTest::TearDown();
        g_serialPort.Close();
        g_serialPort.SetDevicePath("");
    }
    // The timer behind a serial cable instead: its reads let window events through while they wait.
    void UseSerialLink() {
        pty = std::make_unique<testsupport::TimerPty>(timer);
        ASSERT_TRUE(pty->ok());
        g_serialPort.SetDevicePath(pty->DevicePath());
        g_systemConfig.usbEnabled = 0;
    }
    std::vector<std::vector<std::uint8_t>> OperateBlocks() {
        return pty ? pty->With([](testsupport::TimerSimulator& t) { return t.instrument.operateBlocks; })
                   : timer.instrument.operateBlocks;
    }

    std::unique_ptr<testsupport::TimerPty> pty;  // after the simulator: stops serving first
};

TEST_F(TimeBreakerGuiTest, AnOpenCloseRunRefusesALongDelayCountsDownAndOpensTheScratchShot) {
    HC_REQUIRE_DISPLAY();
    timer.instrument.operateAnswer = testsupport::OperateAnswer::StatusThenShot;
    StartWithTimer();
    UseSerialLink();
    std::vector<wxString> countdown;
    bool delayStayedOpen = false;
    bool closedWhileOperating = false;
    auto arm = [&](CArmDlg& dialog) {
        EXPECT_TRUE(Shows(dialog, "5 sec"));
        for (const char* left : {"4 sec", "3 sec", "2 sec", "1 sec"}) {
            Tick(dialog);
            if (Shows(dialog, left)) countdown.push_back(left);
        }
        // The close box while the breaker is operated (the reads let it through) must not end the dialog.
        wxWeakRef<CArmDlg> open(&dialog);
        ui->Post([&, open] {
            closedWhileOperating = open && open->IsModal();
            if (open) PressButton(*open, wxID_CANCEL);
        });
        Tick(dialog);  // the fifth second operates the breaker and ends the dialog
    };
    auto delay = [&](CDelayDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Open-Close");
        EXPECT_TRUE(Shows(dialog, "(10-500) mS"));
        auto* value = FindChild<wxSpinCtrl>(dialog, [](wxSpinCtrl&) { return true; });
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetValue(), 50);
        value->SetValue(501);
        PressButton(dialog, wxID_OK);
        delayStayedOpen = dialog.IsModal();
        value->SetValue(400);
        PressButton(dialog, wxID_OK);
    };
    auto options = [&](CShotDlg& dialog) {
        Group(dialog, "Type")->SetSelection(BreakerOptions::kOpenClose);
        PressButton(dialog, wxID_OK);
    };
    ASSERT_TRUE(DriveModal<CArmDlg>(
        [&] {
            EXPECT_TRUE(DriveModal<CDelayDlg>(
                [&] { EXPECT_TRUE(DriveModal<CShotDlg>([&] { app->mainFrame->RouteCommand(ID_TIME_BREAKER); }, options)); },
                delay));
        },
        arm));
    EXPECT_TRUE(delayStayedOpen) << "501 ms is refused with the 1 second window";
    EXPECT_EQ(testsupport::ShownTexts(*ui), (std::vector<std::string>{"Enter a value between 10 and 500"}));
    EXPECT_EQ(countdown, (std::vector<wxString>{"4 sec", "3 sec", "2 sec", "1 sec"}));
    EXPECT_TRUE(closedWhileOperating);
    const std::vector<std::vector<std::uint8_t>> blocks = OperateBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], (std::vector<std::uint8_t>{0x30, 0, 2, 0x01, 0x90, 0x01, 0xF4}));

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u) << "the scratch shot opens as a document";
    auto* document = dynamic_cast<CTimerDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetTitle().Upper().EndsWith("TEMP001.DAT")) << document->GetTitle();
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Shot);
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
}

TEST_F(TimeBreakerGuiTest, CancelInTheOptionsSendsNothing) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    ASSERT_TRUE(DriveModal<CShotDlg>([&] { app->mainFrame->RouteCommand(ID_TIME_BREAKER); },
                                     [](CShotDlg& dialog) { PressButton(dialog, wxID_CANCEL); }));
    EXPECT_TRUE(timer.instrument.operateBlocks.empty());
    EXPECT_EQ(g_abort, 1);
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    g_abort = 0;
}

}  // namespace
