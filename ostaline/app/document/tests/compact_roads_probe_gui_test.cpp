// Probes as a user would try them: plans written in the instrument's compact
// 256-byte form, with values that form changes and values it keeps; and a
// compact plan document whose typed value the form cannot hold, saved.

#include "ostaline/app/document/tests/osta_doc_gui_fixture.h"
#include "ostaline/app/tests/when_shown.h"
#include "ostaline/app/transfers/dlgUploadTestPlan.h"
#include "ostaline/records/reports/ostaTest.h"
#include "testsupport/records/compact_value_rows.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/sim_shot.h"

#include <deque>

namespace {

// The running Ostaline, its suite apart from the other file's.
class CompactRoadsProbe : public OstaDocGuiTest {};

// Save As in the compact form of a whole plan holding one value of a class:
// a value the form changes is asked about and No writes nothing; a plan it
// keeps is written without a question.
TEST_F(CompactRoadsProbe, SaveAsCompactAsksAboutEachValueClassTheFormChanges) {
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    int n = 0;
    for (const testsupport::CompactValueRow& row : testsupport::CompactValueRows()) {
        SCOPED_TRACE(row.name);
        PlanBuilder plan;
        row.set(plan);
        const std::string opened = plan.WriteSet(folder / ("whole" + std::to_string(++n) + ".set"));
        const std::string target = folder / ("compact" + std::to_string(n) + ".set");
        OstaDoc* document = Open(opened);
        ASSERT_NE(document, nullptr);
        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::No};
        {
            ModalResponder answers({ChooseCompact(target)});
            ASSERT_TRUE(ClickRibbonButton(ID_FILE_SAVE_AS, 0));
        }
        if (row.changed) {
            EXPECT_EQ(ui->shown.size(), 1u) << "written without a question: " << std::filesystem::exists(target);
            if (!ui->shown.empty()) { EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo); }
            EXPECT_FALSE(std::filesystem::exists(target)) << "No wrote the file";
            EXPECT_EQ(platform::PathFromWx(document->GetFilename()), opened);
            EXPECT_EQ(document->test.devicePlanMode, 0u) << "the document's own file keeps its form";
        } else {
            ExpectNoMessages();
            EXPECT_EQ(testsupport::ReadFile(target).size(), 256u);
        }
        ui->answers.clear();
        document->Modify(false);
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    }
    ui->shown.clear();
}

// A degrees plan saved as a compact plan, answered Yes: the window then
// shows the plan the file holds (its units and its stroke limit), as the
// file reopened gives them.
TEST_F(CompactRoadsProbe, AfterYesADegreesPlanSavedCompactShowsWhatTheFileHolds) {
    const std::string opened = PlanBuilder()
                                   .Units(kUnitsDegrees)
                                   .TravelLimits(0, 0, 0, 12.34, 0, 0, 0, 0, 0)
                                   .WriteSet(folder / "degrees.set");
    const std::string target = folder / "compact.set";
    OstaDoc* document = Open(opened);
    ASSERT_NE(document, nullptr);
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};
    {
        ModalResponder answers({ChooseCompact(target)});
        ASSERT_TRUE(ClickRibbonButton(ID_FILE_SAVE_AS, 0));
    }
    ASSERT_EQ(ui->shown.size(), 1u);
    // The file, read by its byte table: the metric flag, and the opening
    // stroke low in hundredths of an inch (word 13).
    const testsupport::CompactPlanFile file{testsupport::ReadFile(target)};
    ASSERT_EQ(file.bytes.size(), 256u);
    EXPECT_TRUE(file.Metric());
    EXPECT_EQ(+document->test.plan.unitSystem, kUnitsMetric);
    EXPECT_NEAR(+document->test.plan.openTravel.strokeLow, file.Word(13) / 100.0 * 2.54, 1e-6)
        << "the window shows the file's " << file.Word(13) << " hundredths of an inch, in cm";
    EXPECT_EQ(platform::PathFromWx(document->GetFilename()), target);
    ui->answers.clear();
    ui->shown.clear();
    document->Modify(false);
}

// Contact Low (Open) 12.34 typed into the form of a compact plan document
// and of an instrument-native shot, saved into its own file: the file holds
// 12.34 changed only if the user was told (at typing or at saving) and said
// Yes, and the window then shows what the file holds.
TEST_F(CompactRoadsProbe, AValueTypedIntoACompactPlanIsNotSavedChangedWithoutAWord) {
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const struct {
        const char* name;
        std::function<std::string()> write;
        std::function<double(const std::string&)> held;  // Contact Low (Open) of the file reopened
        bool compactSet;
    } documents[] = {
        {"a compact .set", [&] { return folder.WriteFile("own.set", std::string(256, '\0')); },
         [](const std::string& path) {
             const testsupport::CompactPlanFile file{testsupport::ReadFile(path)};
             EXPECT_EQ(file.bytes.size(), 256u) << "the file keeps its form";
             return file.Word(1) / 10.0;
         },
         true},
        {"an instrument-native shot",
         [&] {
             return testsupport::NativeShotBuilder().Shot(testsupport::MakeSampleShot(1)).Write(folder / "native.dat");
         },
         [](const std::string& path) {
             auto shot = std::make_unique<ostaTest>();
             EXPECT_TRUE(shot->Load(path));
             EXPECT_EQ(shot->devicePlanMode, 1u) << "the shot keeps its form";
             return +shot->plan.ctOpenLow;
         },
         false},
    };
    for (const auto& kind : documents) {
        // A compact .set: the answer to the question about 12.34 (asked
        // before the overwrite question), then Yes to overwriting its own
        // file. The shot keeps 12.34 in its own file and asks nothing.
        using Answers = std::deque<platform::MsgAnswer>;
        const std::vector<Answers> passes =
            kind.compactSet ? std::vector<Answers>{{platform::MsgAnswer::No, platform::MsgAnswer::Yes},
                                                   {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes}}
                            : std::vector<Answers>{{platform::MsgAnswer::Yes}};
        for (const Answers& answers : passes) {
            SCOPED_TRACE(std::string(kind.name) + (answers[0] == platform::MsgAnswer::Yes ? " / Yes" : " / No"));
            const std::string own = kind.write();
            OstaDoc* document = Open(own);
            ASSERT_NE(document, nullptr);
            ASSERT_EQ(document->test.devicePlanMode, 1u);
            const double before = document->test.plan.ctOpenLow;
            wxWindow* field = ShownPlanField(document, 4065);
            ASSERT_NE(field, nullptr);
            ui->shown.clear();
            dynamic_cast<wxTextCtrl*>(field)->ChangeValue("");
            ASSERT_TRUE(testsupport::TypeInto(*field, "12.34"));
            ui->answers = answers;
            {
                ModalResponder noDialog({});  // a browser would mean the file was not its own
                ASSERT_TRUE(ClickRibbonButton(ID_TEST_SAVE));
            }
            bool told = false;
            std::string texts;
            for (const auto& shown : ui->shown) {
                told = told || shown.text.find("12.34") != std::string::npos;
                texts += shown.text + "\n";
            }
            const double held = kind.held(own);
            if (held != before && held != 12.34) {
                EXPECT_TRUE(told) << "12.34 was saved as " << held << " without a word; shown:\n" << texts;
                EXPECT_EQ(dynamic_cast<wxTextCtrl*>(field)->GetValue().utf8_string(), "12.30")
                    << "the window shows what the file holds";
            }
            ui->answers.clear();
            ui->shown.clear();
            document->Modify(false);
            ASSERT_TRUE(document->Close() && document->DeleteAllViews());
            std::filesystem::remove(own);
        }
    }
}

// Upload sends plans chosen from the plan folder to the instrument: a plan
// holding a value the instrument's form changes is asked about and No sends
// nothing; a plan it keeps goes without a question.
TEST_F(CompactRoadsProbe, UploadAsksAboutAValueTheInstrumentsFormChanges) {
    testsupport::InstrumentSimulator simulator;
    testsupport::HidInstrument instrument(simulator, usbBus);
    app->TestPlanFolder = folder.path();
    int n = 0;
    for (const testsupport::CompactValueRow& row : testsupport::CompactValueRows()) {
        SCOPED_TRACE(row.name);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().extension() == ".set") std::filesystem::remove(entry.path());
        PlanBuilder plan;
        row.set(plan);
        const std::string name = "up" + std::to_string(++n);
        plan.WriteSet(folder / (name + ".set"));
        simulator.commands.clear();
        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::No};
        {
            guitest::WhenShown<ostaOpenPlan> plans([&](ostaOpenPlan& dialog) {
                guitest::SelectNamed(*dialog.list, {name.c_str()});
                dialog.OnOK();
            });
            guitest::WhenShown<dlgUploadTestPlan> position([](dlgUploadTestPlan& dialog) { dialog.OnOK(); });
            EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TESTPLAN_UPLOAD));
        }
        int uploads = 0;
        for (const std::string& command : simulator.commands)
            if (command[0] == 'D' && command != "DIR") ++uploads;
        if (row.changed) {
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(uploads, 0) << "No sent the plan";
        } else {
            ExpectNoMessages();
            EXPECT_EQ(uploads, 1);
        }
        ui->answers.clear();
    }
    ui->shown.clear();
}

}  // namespace
