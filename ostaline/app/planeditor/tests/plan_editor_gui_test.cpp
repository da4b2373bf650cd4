// The test-plan form in a window of a document, and the channel and colour
// dialogs it opens, driven from inside their modal loops.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/tests/run_modal.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/planeditor/dlgChannelSetup.h"
#include "ostaline/colorsetup/dlgColorSetup.h"
#include "ostaline/app/planeditor/fvTestPlan.h"
#include "ostaline/app/planeditor/TestPlanForm.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/mouse_wheel.h"
#include "testsupport/gui_test_main/plan_text_paste.h"
#include "testsupport/gui_test_main/screenshot.h"

namespace {

void Choose(wxChoice* list, int selection) {
    list->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(selection);
    list->ProcessWindowEvent(event);
}

void Click(wxWindow* dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    dialog->ProcessWindowEvent(event);
}

void SelectPage(dlgChannelSetup& dialog, int page) {
    wxRadioButton* radio = dialog.GetPageRadio(page);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->ProcessWindowEvent(event);
}

std::unique_ptr<TestPlanRecord> DefaultPlan() {
    auto record = std::make_unique<ostaGlobals>();
    record->InitDefaults("");
    return std::make_unique<TestPlanRecord>(record->plan);
}

class PlanFormGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame = new wxFrame(nullptr, wxID_ANY, "plan", wxDefaultPosition, wxSize(1000, 700));
        document = new OstaDoc;
        document->test.InitDefaults("");
        view = new fvTestPlan;
        view->SetDocument(document);
        ASSERT_TRUE(view->CreateViewWindow(frame, 310));
        frame->Show();
    }
    void TearDown() override {
        // The document goes with its last view (which would ask to save it
        // while it is modified).
        if (document) document->Modify(false);
        delete view;
        if (frame) frame->Destroy();
    }
    // Makes the document the plan file at path (a compact plan's file when
    // compact), shown in the form.
    void ShowPlanFile(const std::string& path, bool compact) {
        document->IsPlan = 1;
        document->test.planMode = 1;
        document->test.devicePlanMode = compact ? 1 : 0;
        ASSERT_EQ(document->test.SavePlan(path), 1);
        ASSERT_EQ(document->test.LoadPlan(path), 1);
        document->SetDocumentPath(path);
        view->OnUpdate(nullptr, nullptr);
    }
    template <class Control>
    Control* Get(int id) {
        return dynamic_cast<Control*>(view->GetControl(id));
    }
    // Sizes the frame to the whole form and waits until it stands on the
    // screen, where clicks reach its fields and buttons.
    bool ShowWholeForm() {
        auto* form = dynamic_cast<wxScrolledWindow*>(Get<wxChoice>(TestPlanFormIds::kUnitList)->GetParent()->GetParent());
        if (!form) return false;
        frame->SetClientSize(form->GetVirtualSize() + wxSize(20, 20));
        return testsupport::WaitFor([&] {
            return frame->IsShownOnScreen() &&
                   frame->GetScreenRect().Contains(Get<wxButton>(TestPlanFormIds::kApply)->GetScreenRect());
        });
    }

    wxFrame* frame = nullptr;
    OstaDoc* document = nullptr;
    fvTestPlan* view = nullptr;
};

TEST_F(PlanFormGuiTest, FillsSwitchesUnitsAndStoresOnTheSaveHint) {
    document->test.plan.openTravel.strokeLow = 1.0;
    view->OnUpdate(nullptr, nullptr);
    EXPECT_EQ(Get<wxTextCtrl>(4104)->GetValue(), "1.00");
    EXPECT_EQ(Get<wxStaticText>(4093)->GetLabel(), "in.");
    EXPECT_EQ(Get<wxButton>(4211)->GetLabel(), "Apply Changes");
    EXPECT_FALSE(document->IsModified()) << "filling the form is no edit";

    Choose(Get<wxChoice>(4115), 1);  // Metric
    EXPECT_EQ(Get<wxTextCtrl>(4104)->GetValue(), "25.40");
    EXPECT_EQ(Get<wxStaticText>(4093)->GetLabel(), "mm");
    EXPECT_EQ(+document->test.plan.unitSystem, 1);

    Get<wxTextCtrl>(4104)->SetValue("30.00");
    EXPECT_TRUE(document->IsModified()) << "typing marks the document modified";
    hcUpdateHint saving(kHintTestChanged);
    view->OnUpdate(nullptr, &saving);
    EXPECT_DOUBLE_EQ(+document->test.plan.openTravel.strokeLow, 3.0) << "shown mm, stored cm";
}

TEST_F(PlanFormGuiTest, APlanDocumentHidesTheResistorList) {
    document->IsPlan = 1;
    view->OnUpdate(nullptr, nullptr);
    EXPECT_EQ(Get<wxButton>(4211)->GetLabel(), "Save Changes");
    EXPECT_FALSE(Get<wxChoice>(4344)->IsShown());
}

// Every label of the form shows its whole text, whatever the velocity
// mode wrote into it ("Stroke:", "Constant:", "Delta T:").
TEST_F(PlanFormGuiTest, LabelsShowTheirWholeText) {
    view->OnUpdate(nullptr, nullptr);
    for (int mode = 0; mode < 5; ++mode) {
        Choose(Get<wxChoice>(TestPlanFormIds::kVelocityList), mode);
        for (wxStaticText* text : {Get<wxStaticText>(TestPlanFormIds::kVelocityLabel1), Get<wxStaticText>(TestPlanFormIds::kVelocityLabel2),
                                   Get<wxStaticText>(TestPlanFormIds::kVelocityUnit1), Get<wxStaticText>(TestPlanFormIds::kVelocityUnit2)}) {
            ASSERT_NE(text, nullptr);
            if (!text->IsShown() || text->GetLabel().empty()) continue;
            EXPECT_GE(text->GetSize().GetWidth(), text->GetTextExtent(text->GetLabel()).GetWidth())
                << "mode " << mode << ": " << text->GetLabel();
        }
    }
    Choose(Get<wxChoice>(TestPlanFormIds::kVelocityList), 1);
    EXPECT_EQ(Get<wxStaticText>(TestPlanFormIds::kVelocityLabel1)->GetLabel(), "Constant:");
}

// A plan holding numbers no form prints (not finite, or of more than 14
// integer digits) opens with those fields blank: no "nan", "inf" or
// 300-digit number in any field; a manual stroke switched on at NaN is no
// override, so the form shows the velocity method the reports apply.
TEST_F(PlanFormGuiTest, PlanNumbersNoFormPrintsOpenBlank) {
    const double odd[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e306};
    TestPlanRecord& plan = document->test.plan;
    std::size_t next = 0;
    for (const PlanNumberField& field : PlanLimitFields()) {
        const double value = odd[next++ % std::size(odd)];
        std::memcpy(reinterpret_cast<char*>(&plan) + field.offset, &value, sizeof value);
    }
    for (const TravelLimitRow& row : TravelLimitRows()) {
        const double value = odd[next++ % std::size(odd)];
        std::memcpy(reinterpret_cast<char*>(&plan.openTravel) + row.offset, &value, sizeof value);
        std::memcpy(reinterpret_cast<char*>(&plan.closeTravel) + row.offset, &value, sizeof value);
    }
    plan.manualStroke = 1;
    plan.manualStrokeValue = std::nan("");
    plan.velocityMode = 1;
    plan.velocityConstant = 1e306;
    view->OnUpdate(nullptr, nullptr);
    ASSERT_TRUE(ShowWholeForm());
    testsupport::SaveScreenshot(frame, "osta-plan-form-numbers-past-range");

    for (const PlanNumberField& field : PlanLimitFields())
        EXPECT_EQ(Get<wxTextCtrl>(field.id)->GetValue(), "") << field.name;
    for (const TravelLimitRow& row : TravelLimitRows()) {
        EXPECT_EQ(Get<wxTextCtrl>(row.openId)->GetValue(), "") << row.label;
        EXPECT_EQ(Get<wxTextCtrl>(row.closeId)->GetValue(), "") << row.label;
    }
    EXPECT_EQ(Get<wxChoice>(TestPlanFormIds::kVelocityList)->GetSelection(), 1) << "the constant's method, no override";
    EXPECT_EQ(Get<wxStaticText>(TestPlanFormIds::kVelocityLabel1)->GetLabel(), "Constant:");
    EXPECT_EQ(Get<wxTextCtrl>(TestPlanFormIds::kVelocityField1)->GetValue(), "");

    std::vector<wxWindow*> windows{frame};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (wxWindow* child : windows[i]->GetChildren()) windows.push_back(child);
        auto* field = dynamic_cast<wxTextCtrl*>(windows[i]);
        if (!field) continue;
        const std::string text = field->GetValue().utf8_string();
        EXPECT_TRUE(testsupport::NonFiniteWords(text).empty()) << field->GetId() << ": " << text;
        EXPECT_TRUE(testsupport::OverlongNumbers(text, 14).empty()) << field->GetId() << ": " << text;
    }
    EXPECT_FALSE(document->IsModified()) << "opening the form is no edit";
}

// The wheel turned over a list the user scrolls past scrolls the form: the
// unit system stays and the document is not modified.
TEST_F(PlanFormGuiTest, TheWheelOverAListScrollsTheFormAndLeavesThePlan) {
    view->OnUpdate(nullptr, nullptr);
    auto* form = dynamic_cast<wxScrolledWindow*>(Get<wxChoice>(TestPlanFormIds::kUnitList)->GetParent()->GetParent());
    ASSERT_NE(form, nullptr);
    const wxSize whole = form->GetVirtualSize();
    frame->SetClientSize(whole.GetWidth(), whole.GetHeight() - 200);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return frame->IsShownOnScreen() && form->GetClientSize().GetHeight() < whole.GetHeight() - 100;
    }));
    // The lists at the bottom in view.
    auto listsShown = [&] {
        const wxRect window = frame->GetScreenRect();
        return window.Contains(Get<wxChoice>(TestPlanFormIds::kUnitList)->GetScreenRect()) &&
               window.Contains(Get<wxChoice>(TestPlanFormIds::kVelocityList)->GetScreenRect());
    };
    form->Scroll(0, whole.GetHeight());
    ASSERT_TRUE(testsupport::WaitFor(listsShown));
    Get<wxTextCtrl>(4065)->SetFocus();

    // Down over the unit list would pick Metric, up over the velocity list
    // "V = C / Delta T" in place of "Disabled".
    for (const auto& [list, up] : {std::pair{TestPlanFormIds::kUnitList, false},
                                  std::pair{TestPlanFormIds::kVelocityList, true}}) {
        wxChoice* choice = Get<wxChoice>(list);
        const int item = choice->GetSelection();
        const int scrolledTo = form->GetViewStart().y;
        bool turned = false;
        auto seen = [&](wxMouseEvent& event) {
            turned = true;
            event.Skip();
        };
        choice->Bind(wxEVT_MOUSEWHEEL, seen);
        if (!testsupport::TurnWheelOver(*choice, up)) GTEST_SKIP() << "no pointer over the list";
        EXPECT_TRUE(testsupport::WaitFor([&] { return turned; })) << "the wheel never reached the list";
        choice->Unbind(wxEVT_MOUSEWHEEL, seen);
        EXPECT_EQ(choice->GetSelection(), item) << list;
        if (up) {
            EXPECT_LT(form->GetViewStart().y, scrolledTo) << "the form scrolls up";
        }
    }
    EXPECT_EQ(+document->test.plan.unitSystem, 0) << "still English";
    EXPECT_FALSE(document->IsModified());
}

// A typed text that is no number is refused with its field named, and the
// plan keeps its value: on Apply Changes and on a list change that stores
// the form.
TEST_F(PlanFormGuiTest, ATypedTextThatIsNoNumberIsRefusedWithTheFieldNamed) {
    platform::ScopedScriptedUi ui;
    document->test.plan.ctOpenLow = 1.25;
    view->OnUpdate(nullptr, nullptr);
    const TestPlanRecord before = document->test.plan;

    auto* contactLow = Get<wxTextCtrl>(4065);
    ASSERT_TRUE(ShowWholeForm());
    contactLow->ChangeValue("");
    ASSERT_TRUE(testsupport::TypeInto(*contactLow, "1,5"));
    Get<wxTextCtrl>(4104)->SetFocus();
    testsupport::ClickOn(*Get<wxButton>(TestPlanFormIds::kApply));
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }));
    EXPECT_EQ(ui->shown[0].text, "Contact Low (Open): Please enter a number.");
    EXPECT_EQ(wxWindow::FindFocus(), contactLow);
    EXPECT_EQ(std::memcmp(&document->test.plan, &before, sizeof before), 0);

    ui->shown.clear();
    contactLow->ChangeValue("1.25");
    Get<wxTextCtrl>(4104)->SetValue("abc");
    Choose(Get<wxChoice>(TestPlanFormIds::kUnitList), 1);  // Metric
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Stroke Low (Open): Please enter a number.");
    EXPECT_EQ(Get<wxChoice>(TestPlanFormIds::kUnitList)->GetSelection(), 0) << "English stays";
    EXPECT_EQ(std::memcmp(&document->test.plan, &before, sizeof before), 0);
}

// A typed analysis point out of its kind's range is refused with the range,
// and the plan keeps its value.
TEST_F(PlanFormGuiTest, ATypedPointValueOutOfItsRangeIsRefusedWithTheRange) {
    platform::ScopedScriptedUi ui;
    document->test.plan.openTravel.point1 = {1, 30.0, 0.0};  // percent of stroke
    view->OnUpdate(nullptr, nullptr);
    const TestPlanRecord before = document->test.plan;
    auto* percent = Get<wxTextCtrl>(4167);
    ASSERT_TRUE(ShowWholeForm());
    for (const char* typed : {"150", "-5"}) {
        SCOPED_TRACE(typed);
        ui->shown.clear();
        percent->ChangeValue("");
        ASSERT_TRUE(testsupport::TypeInto(*percent, typed));
        testsupport::ClickOn(*Get<wxButton>(TestPlanFormIds::kApply));
        ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }));
        EXPECT_EQ(ui->shown[0].text, "Open Analysis Point #1: Please enter a number between 0 and 100.");
        EXPECT_EQ(wxWindow::FindFocus(), percent);
        EXPECT_EQ(std::memcmp(&document->test.plan, &before, sizeof before), 0);
    }
}

// Plan texts pasted with the primary selection's middle button, or inserted
// by the toolkit itself (as a drop does), are checked as typed ones are, and
// what was taken is the text Save Changes writes into the plan file, in
// Windows-1252.
TEST_F(PlanFormGuiTest, AMiddleButtonPasteIsWhatThePlanFileKeeps) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir dir;
    const std::string path = dir / "plan.set";
    // The plan opened holds the comment the field shows; a refused change
    // leaves that text.
    for (const auto how : {testsupport::PlanTextInsert::ByTheToolkit, testsupport::PlanTextInsert::MiddleButton}) {
        SCOPED_TRACE(how == testsupport::PlanTextInsert::MiddleButton ? "middle button" : "by the toolkit");
        std::strcpy(document->test.plan.comment2, testsupport::kPlanTextBeforePastes);
        ASSERT_NO_FATAL_FAILURE(ShowPlanFile(path, false));
        ASSERT_TRUE(ShowWholeForm());
        auto* comment = Get<wxTextCtrl>(4060);  // Comment #2
        ASSERT_EQ(comment->GetValue(), testsupport::kPlanTextBeforePastes);
        comment->SetInsertionPointEnd();
        for (const testsupport::PlanTextPaste& paste : testsupport::kPlanTextPastes)
            ASSERT_NO_FATAL_FAILURE(testsupport::CheckPlanTextPaste(*comment, paste, *ui, how));
    }

    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};  // the save's overwrite question
    testsupport::ClickOn(*Get<wxButton>(TestPlanFormIds::kApply));
    const std::string kept = std::string(std::rbegin(testsupport::kPlanTextPastes)->stored) + '\0';
    EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::ReadFile(path).find(kept) != std::string::npos; }));
    // Only the save's question (then this window's lack of a report exporter).
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown[0].text, "Do you want to overwrite file");
}

// A compact plan document: a typed value its file would change is asked
// about when Save Changes stores it. No goes back to the field with the plan
// and the file as they were; Yes shows and saves what the file holds.
TEST_F(PlanFormGuiTest, ACompactPlanAsksAboutATypedValueItsFileWouldChange) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir dir;
    const std::string path = dir / "compact.set";
    ASSERT_NO_FATAL_FAILURE(ShowPlanFile(path, true));
    const std::string saved = testsupport::ReadFile(path);
    ASSERT_EQ(saved.size(), 256u);
    EXPECT_FALSE(Get<wxTextCtrl>(4049)->IsEnabled()) << "Company has no place in the file";
    EXPECT_FALSE(Get<wxTextCtrl>(4138)->IsEnabled()) << "nor the closing stroke";

    auto* contactLow = Get<wxTextCtrl>(4065);
    ASSERT_TRUE(ShowWholeForm());
    testsupport::SaveScreenshot(frame, "osta-compact-plan-form");
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        ui->shown.clear();
        ui->answers = {answer, platform::MsgAnswer::Yes};  // the second: the save's own overwrite question
        contactLow->ChangeValue("");
        ASSERT_TRUE(testsupport::TypeInto(*contactLow, "12.34"));
        testsupport::ClickOn(*Get<wxButton>(TestPlanFormIds::kApply));
        ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }));
        EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_NE(ui->shown[0].text.find(
                      "Contact Low (Open): 12.34 ms becomes 12.30 ms (holds 0 to 6553.4 ms in steps of 0.1 ms)"),
                  std::string::npos)
            << ui->shown[0].text;
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(wxWindow::FindFocus(), contactLow);
            EXPECT_EQ(contactLow->GetValue(), "12.34");
            EXPECT_EQ(+document->test.plan.ctOpenLow, 0.0);
            EXPECT_EQ(testsupport::ReadFile(path), saved);
        } else {
            EXPECT_EQ(contactLow->GetValue(), "12.30");
            const std::string file = testsupport::ReadFile(path);
            ASSERT_EQ(file.size(), 256u);
            EXPECT_EQ(static_cast<std::uint8_t>(file[2]) | static_cast<std::uint8_t>(file[3]) << 8, 123);
            // The save asks its own overwrite question (and this window has no
            // report exporter to tell about); the values are asked about once.
            ASSERT_GE(ui->shown.size(), 2u);
            EXPECT_EQ(ui->shown[1].text, "Do you want to overwrite file");
            for (std::size_t i = 1; i < ui->shown.size(); ++i)
                EXPECT_EQ(ui->shown[i].text.find("compact plan file"), std::string::npos) << ui->shown[i].text;
        }
    }

    // A velocity method the file cannot keep is refused where it is chosen.
    ui->shown.clear();
    Choose(Get<wxChoice>(TestPlanFormIds::kVelocityList), 3);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_NE(ui->shown[0].text.find("V = C / Delta T cannot be kept"), std::string::npos);
    EXPECT_NE(Get<wxChoice>(TestPlanFormIds::kVelocityList)->GetSelection(), 3);
}

TEST(ChannelSetupGuiTest, PagesKeepTheirChoicesAndOnlyOkChangesThePlan) {
    HC_REQUIRE_DISPLAY();
    auto plan = DefaultPlan();
    const TestPlanRecord before = *plan;
    {
        dlgChannelSetup dialog(nullptr, plan.get());
        const int result = guitest::RunModal(dialog, [&] {
            SelectPage(dialog, 1);
            dialog.GetList(4146)->SetSelection(5);
            dialog.GetList(4147)->SetSelection(2);  // wipe of the first column
            SelectPage(dialog, 2);
            EXPECT_EQ(dialog.GetList(4146)->GetSelection(), 0);
            SelectPage(dialog, 1);
            EXPECT_EQ(dialog.GetList(4146)->GetSelection(), 5);
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
    EXPECT_EQ(std::memcmp(plan.get(), &before, sizeof before), 0) << "Cancel keeps the pages and the wipe choices";

    dlgChannelSetup dialog(nullptr, plan.get());
    const int result = guitest::RunModal(dialog, [&] {
        SelectPage(dialog, 3);
        dialog.GetList(4050)->SetSelection(2);  // travel 2 on page 4
        Click(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(+plan->pageChannels[3][16], 2);
}

TEST(ColorSetupGuiTest, OkStoresEveryButtonAndBox) {
    HC_REQUIRE_DISPLAY();
    auto plan = DefaultPlan();
    plan->channelDisplay[3].onOffTrace = 1;
    auto lookup = [](const TestPlanRecord& p, int code) {
        return p.channelDisplay[code].colourIndex == 0xFFFF ? p.customColour[code] : 0x123456u;
    };
    dlgColorSetup dialog(nullptr, plan.get(), OstalineColorLayout(), lookup);
    const int result = guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetColorButton(0)->GetColour(), wxColour(0xFF, 0, 0)) << "C1's custom red";
        EXPECT_EQ(dialog.GetColorButton(36)->GetColour(), wxColour(0x56, 0x34, 0x12)) << "a palette colour";
        EXPECT_TRUE(dialog.GetOnOffBox(2)->GetValue());
        dialog.GetOnOffBox(2)->SetValue(false);
        dialog.GetColorButton(30)->SetColour(wxColour(0x10, 0x20, 0x30));
        Click(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(+plan->channelDisplay[3].onOffTrace, 0);
    EXPECT_EQ(+plan->customColour[28], 0x302010u);
    EXPECT_EQ(+plan->customColour[99], 0x123456u);
    EXPECT_EQ(+plan->channelDisplay[99].colourIndex, 0xFFFF);
}

}  // namespace
