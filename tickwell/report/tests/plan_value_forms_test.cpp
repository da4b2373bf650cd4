// Every form of both programs a person reads, for a generated table of shots
// (testsupport's plan value shots: every shot type, contact, travel, coil and
// voltage channels, manual stroke and wipe override) whose plans carry one
// group of plan numbers at an ordinary value, on, inside and past 14 integer
// digits, not a number, infinite or negative, in each unit system:
// - no form prints "inf", "nan" or a number of more than 14 integer digits;
// - a limit that is no plan number passes nothing;
// - a 14-digit limit is shown as it was placed;
// - a contact or travel the shot did not record shows no value and no mark,
//   a recorded contact of a timed shot shows its time, and no blank value
//   carries a mark.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_value_shots.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/form_texts.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/report_forms.h"
#include "tickwell/report/tests/travel_forms.h"

using namespace tickwell;
using testsupport::PlanGroup;
using testsupport::PlanValueShot;

namespace {

struct TravelNamedForm {
    std::string name;
    travel_forms::Form form;
};

class PlanValueFormsTest : public TickwellGlobalsTest, public ::testing::WithParamInterface<PlanGroup> {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    static void ExpectPrintable(const std::string& form, const std::string& text) {
        const auto words = testsupport::NonFiniteWords(text);
        EXPECT_TRUE(words.empty()) << form << " shows \"" << words[0] << "\"";
        const auto runs = testsupport::LongDigitRuns(text, 14);
        EXPECT_TRUE(runs.empty()) << form << " shows " << runs[0];
    }

    // The contact tables of every form that has them.
    std::vector<report_forms::NamedForm> ContactForms(CTimerTest& test, const report_forms::FormTexts& texts) {
        using namespace report_forms;
        std::vector<NamedForm> forms;
        const int rows = static_cast<int>(test.results.contactCount);
        ResultsReport report;
        for (const bool printing : {false, true}) {
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            forms.push_back({printing ? "print" : "results page", false, PageForm(sink, rows)});
        }
        for (const auto& [name, text] : texts)
            if (name == "text results file") forms.push_back({name, false, TextForm(text)});
        const auto sheetOf = [](const std::string& path) {
            auto book = xlsx_testing::ReadXlsx(path);
            EXPECT_TRUE(book) << path;
            return book ? book->sheets[0] : xlsx_testing::SavedSheet{};
        };
        forms.push_back({"shot's workbook", false, WorkbookForm(sheetOf(dir / "SHOT1.xlsx"), rows)});
        forms.push_back({"test object's workbook", false, TestWorkbookForm(sheetOf(dir / "TEST1.xlsx"), rows)});
        forms.push_back({"Ostaline's workbook", true, TestWorkbookForm(sheetOf(dir / "OSTA1.xlsx"), rows)});
        for (const auto& [who, base] : {std::pair<std::string, std::string>{"test object's", "SHOT1"}, {"Ostaline's", "OSTA1"}}) {
            pugi::xml_document xml;
            EXPECT_TRUE(xml.load_file((dir / (base + ".xml")).c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
            forms.push_back({who + " XML report", who == "Ostaline's", XmlForm(xml)});
            // A shot of no contact has no spread line to pair with the XML's sections.
            if (test.results.contactCount > 0)
                forms.push_back({who + " PDF report", who == "Ostaline's", PdfForm(dir / (base + ".pdf"), XmlSectionTitles(xml))});
        }
        return forms;
    }

    std::vector<TravelNamedForm> TravelForms(CTimerTest& test, const report_forms::FormTexts& texts) {
        std::vector<TravelNamedForm> forms;
        ResultsReport report;
        RecordingSink sink(false);
        report.Attach(&sink, &test.results);
        report.DrawResultsPage(0, false);
        forms.push_back({"results page", travel_forms::PageForm(sink)});
        for (const auto& [name, text] : texts) {
            if (name == "text results file") forms.push_back({name, travel_forms::TextForm(text)});
            if (name == "PDF report" || name == "Ostaline's PDF report") forms.push_back({name, travel_forms::PdfForm(text)});
        }
        for (const auto& [who, base] : {std::pair<std::string, std::string>{"test object's", "SHOT1"}, {"Ostaline's", "OSTA1"}}) {
            pugi::xml_document xml;
            EXPECT_TRUE(xml.load_file((dir / (base + ".xml")).c_str()));
            forms.push_back({who + " XML report", travel_forms::XmlForm(xml)});
        }
        for (const auto& [who, file] : {std::pair<std::string, std::string>{"test object's workbook", "TEST1.xlsx"},
                                        {"Ostaline's workbook", "OSTA1.xlsx"}})
            if (const auto book = xlsx_testing::ReadXlsx(dir / file))
                forms.push_back({who, travel_forms::TestWorkbookForm(book->sheets[0])});
        if (const auto book = xlsx_testing::ReadXlsx(dir / "SHOT1.xlsx"))
            forms.push_back({"shot's workbook", travel_forms::WorkbookForm(book->sheets[0], 3)});
        forms.push_back({"chart's results box", travel_forms::ChartForm(travel_forms::ResultsBoxInHand(test.results))});
        return forms;
    }

    static void CheckContacts(const PlanValueShot& row, const report_forms::NamedForm& named) {
        SCOPED_TRACE(named.name);
        const bool noLimit = (row.group == PlanGroup::Limits || row.group == PlanGroup::All) && !row.PrintableValue();
        for (const auto& [key, shown] : named.form) {
            SCOPED_TRACE(key.first + (key.second == report_forms::kDeltaRow ? " delta" : " C" + std::to_string(key.second)));
            const bool blank = report_forms::Trim(shown.time).empty();
            const std::string mark = shown.mark ? *shown.mark : "";
            if (blank) { EXPECT_EQ(mark, "") << "a mark beside no value"; }
            if (noLimit) { EXPECT_NE(mark, "P") << "passed against a limit that is no plan number"; }
            if (key.second > row.contacts) {
                EXPECT_TRUE(blank) << "a contact the shot did not record shows " << shown.time;
            } else if (key.second == report_forms::kDeltaRow && row.contacts == 0) {
                EXPECT_EQ(shown.time.find_first_of("0123456789"), std::string::npos) << "a spread of no contact";
            } else if (row.Timed() && key.second > 0 && key.first.rfind("CONTACT (", 0) == 0) {
                EXPECT_FALSE(blank) << "a recorded contact's time is blank";
            }
        }
    }

    static void CheckTravels(const PlanValueShot& row, const TravelNamedForm& named) {
        SCOPED_TRACE(named.name);
        const bool noLimit = (row.group == PlanGroup::Limits || row.group == PlanGroup::All) && !row.PrintableValue();
        const int recorded = static_cast<int>(row.Travels().size());
        for (const auto& [k, cells] : named.form) {
            SCOPED_TRACE("T" + std::to_string(k));
            for (const auto& [name, text] : cells) {
                if (name.size() > 5 && name.compare(name.size() - 5, 5, " mark") == 0) {
                    const auto value = cells.find(name.substr(0, name.size() - 5));
                    if (value != cells.end() && travel_forms::Trim(value->second).empty()) {
                        EXPECT_EQ(travel_forms::Trim(text), "") << "a mark beside no " << value->first;
                    }
                    if (noLimit) { EXPECT_NE(travel_forms::Trim(text), "P") << name; }
                }
                // A manual stroke with no travel channel is shown once, in the first column.
                const bool manualStroke = row.manualStroke || row.group == PlanGroup::ManualStroke || row.group == PlanGroup::All;
                if (k == 1 && recorded == 0 && manualStroke && name.rfind("stroke", 0) == 0) continue;
                // A multi-operation shot measures no stroke, velocity, overtravel or
                // bounce-back; the chart's results box reads its traces' own strokes.
                if (!row.Single() && named.name != "chart's results box") {
                    EXPECT_EQ(travel_forms::Trim(text), "") << name << " of a multi-operation shot";
                }
                if (k > recorded) { EXPECT_EQ(travel_forms::Trim(text), "") << name << " of a travel not recorded"; }
            }
        }
    }
};

TEST_P(PlanValueFormsTest, EveryFormFollowsWhatTheShotRecordedAndThePlanNumberRule) {
    int index = 0;
    for (const PlanValueShot& row : testsupport::PlanValueShots()) {
        if (row.group != GetParam()) continue;
        SCOPED_TRACE("row " + std::to_string(index++) + ": " + row.Name());
        const std::string shotPath = testsupport::BuildPlanValueShot(row).Write(dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(shotPath), 1);
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        const report_forms::FormTexts texts = report_forms::AllFormTexts(test, shotPath, dir.path());
        for (const auto& [name, text] : texts) ExpectPrintable(name, text);
        // A limit of 14 integer digits prints whole; contact limits are not scaled by the units.
        if (row.group == PlanGroup::Limits && row.value == testsupport::kInsideFourteenDigits) {
            for (const auto& [name, text] : texts)
                if (name == "printed plan page") { EXPECT_NE(text.find("12345678901234.5"), std::string::npos) << text; }
        }
        for (const auto& named : ContactForms(test, texts)) CheckContacts(row, named);
        for (const auto& named : TravelForms(test, texts)) CheckTravels(row, named);
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(Groups, PlanValueFormsTest,
                         ::testing::Values(PlanGroup::Limits, PlanGroup::Points, PlanGroup::TimeOverrides,
                                           PlanGroup::WipeOverrides, PlanGroup::ManualStroke,
                                           PlanGroup::VelocityConstants, PlanGroup::Encoder, PlanGroup::All));

}  // namespace
