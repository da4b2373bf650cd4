// One answer for every cell of a shot's contact, spread ("Delta") and
// on-time sections in every form that shows it: the results page and its
// print, the text results file, Tickwell's own workbook, the chart's results
// box, the test object's XML report, workbook and PDF report, and
// Ostaline's XML report, workbook and PDF report of the same file. Shots
// whose times go unfound or whose verdicts are at stake are held to a table,
// value by value and mark by mark; every fixture shot and a sweep of shot
// types, resistors, overrides and limits are held to agreement: a cell in
// which two forms of one shot disagree fails. The chart's timing bars hold
// the state the contact last reached.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/times_not_found_shots.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/report_forms.h"

using namespace tickwell;
using namespace report_forms;

namespace {

// The state contact 1's timing bars show at time t on a chart page that
// draws it as bars: 'C' closed or 'R' resistor (bars of half height 6 and 3),
// 'O' open (a line).
char BarStateAt(const platform::chart::ChartModel& chart, double t) {
    for (const platform::chart::RectAnnotation& bar : chart.rects)
        if (std::min(bar.x0, bar.x1) <= t && t < std::max(bar.x0, bar.x1))
            return std::abs(bar.y0 - bar.y1) > 9.0 ? 'C' : 'R';
    for (const platform::chart::LineAnnotation& line : chart.lines)
        if (line.x0 <= t && t < line.x1) return 'O';
    return '?';
}

// An Ostaline form marks an overridden time with a leading "*".
std::string Unstarred(const std::string& time) { return !time.empty() && time[0] == '*' ? time.substr(1) : time; }

constexpr const char* kNotFound = "not found";

// What every form of Tickwell's must show in one row: the text, the mark
// (P, F, or "" for a time that is not judged) and, for a contact table with
// a bounce column, the bounce (empty where the operation was not found). A
// spread is the row kDeltaRow of its section. Ostaline's forms measure with
// their own analysis and judge by their own rules: they find the same times
// or not ("not found" alike), and show ostalineTime and ostalineMark where
// given.
struct Expected {
    const char* title;
    int channel;
    const char* time;
    const char* mark;
    const char* bounce;  // nullptr: the shot's tables have no bounce column
    const char* ostalineMark = nullptr;
    const char* ostalineTime = nullptr;
    const char* wipe = nullptr;  // where forms of either program show the wipe
};

struct FixtureCase {
    testsupport::NamedShot fixture;
    std::vector<Expected> rows;
    std::vector<std::pair<double, char>> barStates;  // contact 1's bars: the state at a time (ms)
};

std::vector<FixtureCase> Cases() {
    const auto shots = testsupport::TimesNotFoundShots();
    const std::vector<Expected> openClose = {
        {"CONTACT (OPEN)", 1, "50.000", "P", "0.05"},
        {"CONTACT (OPEN)", 2, "52.000", "P", "0.05"},
        {"CONTACT (OPEN)", kDeltaRow, "2.000", "F", nullptr, "P"},
        {"CONTACT (CLOSE)", 1, kNotFound, "F", ""},
        {"CONTACT (CLOSE)", 2, "300.000", "P", "0.05"},
        {"CONTACT (CLOSE)", kDeltaRow, kNotFound, "F", nullptr},
        {"CONTACT DEAD TIME (ms)", 1, kNotFound, "F", nullptr},
    };
    std::vector<Expected> withoutLimits = openClose;
    withoutLimits.push_back({"CONTACT DEAD TIME (ms)", 2, "248.000", "F", nullptr});  // unset limits fail
    std::vector<Expected> withLimits = openClose;
    withLimits.push_back({"CONTACT DEAD TIME (ms)", 2, "248.000", "P", nullptr});
    // Contact 1 opens at 50 ms and never closes.
    const std::vector<std::pair<double, char>> staysOpen = {{25, 'C'}, {100, 'O'}, {900, 'O'}};
    std::vector<FixtureCase> cases = {
        {shots[0], withoutLimits, staysOpen},
        {shots[1], withLimits, staysOpen},
        {shots[2],
         {
             {"CONTACT (OPEN)", 1, "50.000", "P", "0.05"},
             {"CONTACT (OPEN)", 2, "52.000", "P", "0.05"},
             {"CONTACT (CLOSE)", 1, "300.000", "P", "0.05"},
             {"CONTACT (CLOSE)", 2, "300.000", "P", "0.05"},
             {"CONTACT (CLOSE)", kDeltaRow, "0.000", "F", nullptr, "P"},  // limit 0
             {"CONTACT (OPEN #2)", 1, kNotFound, "F", ""},
             {"CONTACT (OPEN #2)", 2, "600.000", "P", "0.05"},
             {"CONTACT (OPEN #2)", kDeltaRow, kNotFound, "F", nullptr},
             {"CONTACT DEAD TIME (ms)", 1, "250.000", "P", nullptr},
             {"CONTACT DEAD TIME (ms)", 2, "248.000", "P", nullptr},
             {"CONTACT LIVE TIME (ms)", 1, kNotFound, "F", nullptr},
             {"CONTACT LIVE TIME (ms)", 2, "300.000", "P", nullptr},
             // The shot has no resistors: their tables are not judged.
             {"RESISTOR DEAD TIME (ms)", 1, kNotFound, "", nullptr},
             {"RESISTOR LIVE TIME (ms)", 2, kNotFound, "", nullptr},
         },
         {{25, 'C'}, {100, 'O'}, {400, 'C'}, {900, 'C'}}},
        {shots[3],
         {
             {"CONTACT (CLOSE)", 1, kNotFound, "F", nullptr},
             {"CONTACT (CLOSE)", 2, "55.000", "P", nullptr},
             {"CONTACT (CLOSE)", kDeltaRow, kNotFound, "F", nullptr},
             {"RESISTOR (CLOSE)", 1, kNotFound, "F", nullptr},
             {"RESISTOR (CLOSE)", 2, "50.000", "P", nullptr},
             {"RESISTOR (CLOSE)", kDeltaRow, kNotFound, "F", nullptr},
             {"RESISTOR ON TIME (ms)", 1, kNotFound, "F", nullptr},
             {"RESISTOR ON TIME (ms)", 2, "5.000", "P", nullptr},
         },
         {{25, 'O'}, {900, 'O'}}},
    };
    const auto verdicts = testsupport::VerdictShots();
    std::map<std::string, std::vector<Expected>> rows = {
        {"OPEN with bounce, delta limit 0",
         {
             {"CONTACT (OPEN)", 1, "50.000", "P", "1.55"},
             {"CONTACT (OPEN)", 2, "50.200", "P", "2.55"},
             {"CONTACT (OPEN)", 3, "50.400", "P", "3.55"},
             {"CONTACT (OPEN)", kDeltaRow, "0.400", "F", nullptr, "P"},  // Ostaline leaves a limit of 0 unjudged
         }},
        {"O-C-O re-opening 6 ms apart",
         {
             {"CONTACT (OPEN)", kDeltaRow, "1.000", "P", nullptr},
             {"CONTACT (CLOSE)", kDeltaRow, "0.000", "P", nullptr},
             {"CONTACT (OPEN #2)", 1, "600.000", "P", "0.05"},
             {"CONTACT (OPEN #2)", 2, "606.000", "P", "0.05"},
             {"CONTACT (OPEN #2)", kDeltaRow, "6.000", "F", nullptr},
         }},
        {"OPEN, C2 and C3 never part",
         {
             {"CONTACT (OPEN)", 1, "50.000", "P", "0.05"},  // both edges at one sample: the one sample of the bounce rule
             {"CONTACT (OPEN)", 2, kNotFound, "F", ""},
             {"CONTACT (OPEN)", 3, kNotFound, "F", ""},
             {"CONTACT (OPEN)", kDeltaRow, kNotFound, "F", nullptr, "F"},
         }},
        {"OPEN, no contact parts",
         {
             {"CONTACT (OPEN)", 1, kNotFound, "F", ""},
             {"CONTACT (OPEN)", 2, kNotFound, "F", ""},
             {"CONTACT (OPEN)", kDeltaRow, kNotFound, "F", nullptr, "F"},
         }},
        {"OPEN, 5 ms apart",
         {
             {"CONTACT (OPEN)", 1, "50.000", "P", "0.05"},
             {"CONTACT (OPEN)", 2, "55.000", "P", "0.05"},
             {"CONTACT (OPEN)", kDeltaRow, "5.000", "F", nullptr, "F"},
         }},
        {"CLOSE, C1 overridden to 0",
         {
             {"CONTACT (CLOSE)", 1, "0.000", "F", nullptr, "F", "0.000"},
             {"CONTACT (CLOSE)", 2, "52.000", "P", nullptr},
             {"CONTACT (CLOSE)", 3, "55.000", "P", nullptr},
             {"CONTACT (CLOSE)", kDeltaRow, "55.000", "F", nullptr, "F"},
         }},
        {"CLOSE, flat C3 overridden",
         {
             {"CONTACT (CLOSE)", 1, "50.000", "P", nullptr},
             {"CONTACT (CLOSE)", 2, "52.000", "P", nullptr},
             {"CONTACT (CLOSE)", 3, "58.000", "P", nullptr, "P", "58.000"},
             {"CONTACT (CLOSE)", kDeltaRow, "8.000", "P", nullptr, "P"},
         }},
        {"OPEN, delta equal to its limit",
         {
             {"CONTACT (OPEN)", 1, "40.000", "P", nullptr, "P", "40.000"},
             {"CONTACT (OPEN)", 2, "42.000", "P", nullptr, "P", "42.000"},
             {"CONTACT (OPEN)", kDeltaRow, "2.000", "F", nullptr, "P", "2.000"},
         }},
        {"O-C-O, C3 never closes",
         {
             {"CONTACT (CLOSE)", 3, kNotFound, "F", ""},
             {"CONTACT (CLOSE)", kDeltaRow, kNotFound, "F", nullptr},
             {"CONTACT (OPEN #2)", 1, "600.000", "P", "0.05"},
             {"CONTACT (OPEN #2)", 3, kNotFound, "F", ""},
             {"CONTACT (OPEN #2)", kDeltaRow, kNotFound, "F", nullptr},
             {"CONTACT LIVE TIME (ms)", 3, kNotFound, "F", nullptr},
         }},
        {"O-C-O, a resistor never re-opens",
         {
             {"RESISTOR (OPEN #2)", 1, "605.000", "P", nullptr},
             {"RESISTOR (OPEN #2)", 2, kNotFound, "F", nullptr},
             {"RESISTOR (OPEN #2)", kDeltaRow, kNotFound, "F", nullptr},
             {"RESISTOR LIVE TIME (ms)", 2, kNotFound, "F", nullptr},
             // C3 closes and never re-opens: nothing of a second opening.
             {"CONTACT (OPEN #2)", 3, kNotFound, "F", ""},
             {"RESISTOR (OPEN #2)", 3, kNotFound, "F", nullptr},
             {"CONTACT LIVE TIME (ms)", 3, kNotFound, "F", nullptr},
             {"RESISTOR LIVE TIME (ms)", 3, kNotFound, "F", nullptr},
             {"CONTACT (CLOSE)", 3, "305.000", "P", nullptr},  // a resistor shot: no bounce
         }},
        {"SLOW-C with a close delta limit", {}},
        {"SCR with a close delta limit", {}},
        {"O-C-O, NaN and inf overrides",
         {
             {"CONTACT (OPEN)", 1, "50.000", "P", "0.05"},
             {"CONTACT (CLOSE)", 2, "300.000", "P", "0.05"},
         }},
        {"O-C-O, a 1e300 override",
         {
             // Past 14 integer digits: no override, the measured close stands.
             {"CONTACT (CLOSE)", 1, "300.000", "P", "0.05"},
         }},
        {"OPEN, NaN and inf wipe overrides",
         {
             // Unset limits fail; the wipe is measured where no finite override gives it.
             {"CONTACT (OPEN)", 1, "50.000", "F", "0.05", nullptr, nullptr, "5.00"},
             {"CONTACT (OPEN)", 2, "51.000", "F", "0.05", nullptr, nullptr, "5.00"},
             {"CONTACT (OPEN)", 3, "52.000", "F", "0.05", nullptr, nullptr, "0.75"},
         }},
    };
    for (const testsupport::NamedShot& shot : verdicts) cases.push_back({shot, rows.at(shot.name), {}});
    return cases;
}

// The chart's document of the shot SHOT1.DAT from copies of its records.
GraphDocument ShotDocument(const TestPlanRecord& plan, const ShotHeaderState& shot, AnalysisResults& results) {
    GraphDocument document;
    document.title = "SHOT1.DAT";
    document.plan = &plan;
    document.shot = &shot;
    document.results = &results;
    return document;
}

class TimesNotFoundTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    // Every form of the shot file in both programs. Tickwell's test object
    // stays loaded in test for the chart's timing bars.
    std::vector<NamedForm> ReadForms(const std::string& shotPath, CTimerTest& test) {
        std::vector<NamedForm> forms;
        EXPECT_EQ(test.Load(shotPath), 1);
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        const int contacts = static_cast<int>(test.results.contactCount);

        ResultsReport report;
        for (const bool printing : {false, true}) {
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            forms.push_back({printing ? "print" : "results page", false, PageForm(sink, contacts)});
        }
        report.Attach(nullptr, &test.results);
        forms.push_back({"text results file", false, TextForm(report.ShotTextReport())});

        const TestPlanRecord plan = g_testPlan;
        const ShotHeaderState shot = g_shotState;
        const GraphDocument document = ShotDocument(plan, shot, test.results);
        forms.push_back({"chart's results box", false, ChartForm(BuildResultsTable(document), test.results.shotType)});

        EXPECT_EQ(report.ExportShotToExcel(shotPath, dir / "SHOT1.xlsx", false), 1);
        if (const auto book = xlsx_testing::ReadXlsx(dir / "SHOT1.xlsx"))
            forms.push_back({"workbook", false, WorkbookForm(book->sheets[0], contacts)});
        else
            ADD_FAILURE() << "no workbook";

        EXPECT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        AddXmlAndPdf("test object's", false, dir / "SHOT1.xml", dir / "SHOT1.pdf", forms);
        EXPECT_EQ(test.ExportExcel(dir / "TEST1.xlsx", nullptr), 1);
        if (const auto book = xlsx_testing::ReadXlsx(dir / "TEST1.xlsx"))
            forms.push_back({"test object's workbook", false, TestWorkbookForm(book->sheets[0], contacts)});
        else
            ADD_FAILURE() << "no test object's workbook";

        // Ostaline reads the same file with its own analysis and rules.
        for (NamedForm& form : OstalineForms(shotPath, dir.path())) forms.push_back(std::move(form));
        g_testPlan = plan;
        g_shotState = shot;
        return forms;
    }
};


// Two texts of one cell: the same, or one cut with "..." where a page has
// no room for the whole (the PDF's spread line) beginning as the other.
bool SameText(const std::string& a, const std::string& b) {
    const auto cut = [](const std::string& text) {
        return text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0;
    };
    if (cut(b)) return a.rfind(b.substr(0, b.size() - 3), 0) == 0;
    if (cut(a)) return b.rfind(a.substr(0, a.size() - 3), 0) == 0;
    return a == b;
}

// Where two forms of one program show the same cell of a shot, they show
// the same text and mark; the two programs agree on which times were found.
// A blank mark is one the form does not show.
void ExpectFormsAgree(const std::vector<NamedForm>& forms) {
    std::map<Key, std::vector<const NamedForm*>> byKey;
    for (const NamedForm& f : forms)
        for (const auto& entry : f.form) byKey[entry.first].push_back(&f);
    for (const auto& [key, holders] : byKey) {
        const NamedForm& first = *holders.front();
        const Shown& a = first.form.at(key);
        for (const NamedForm* other : holders) {
            const Shown& b = other->form.at(key);
            const std::string where = key.first + " row " + std::to_string(key.second) + ": " + first.name +
                                      " against " + other->name;
            // The programs measure with their own analyses: they agree on
            // what was found.
            if (first.ostaline != other->ostaline) {
                EXPECT_EQ(a.time == kNotFound, b.time == kNotFound) << where << ": " << a.time << ", " << b.time;
                continue;
            }
            EXPECT_TRUE(SameText(a.time, b.time)) << where << ": " << a.time << ", " << b.time;
            if (a.cycles && b.cycles) {
                EXPECT_EQ(*a.cycles, *b.cycles) << where << " (cycles)";
            }
            if (a.bounce && b.bounce) {
                EXPECT_EQ(*a.bounce, *b.bounce) << where << " (bounce)";
            }
            if (a.wipe && b.wipe) {
                EXPECT_EQ(*a.wipe, *b.wipe) << where << " (wipe)";
            }
        }
        for (const bool ostaline : {false, true}) {
            const NamedForm* marker = nullptr;
            for (const NamedForm* f : holders) {
                if (f->ostaline != ostaline) continue;
                const auto& mark = f->form.at(key).mark;
                if (!mark || mark->empty()) continue;
                if (!marker) {
                    marker = f;
                    continue;
                }
                EXPECT_EQ(*marker->form.at(key).mark, *mark)
                    << key.first << " row " << key.second << " (mark): " << marker->name << " against " << f->name;
            }
        }
    }
}

// Every form that has a row's table shows the row as expected.
void ExpectRows(const std::vector<NamedForm>& forms, const std::vector<Expected>& rows) {
    for (const NamedForm& f : forms) {
        SCOPED_TRACE(f.name);
        for (const Expected& e : rows) {
            SCOPED_TRACE(std::string(e.title) + " row " + std::to_string(e.channel));
            const bool hasTable =
                std::any_of(f.form.begin(), f.form.end(), [&](const auto& entry) { return entry.first.first == e.title; });
            if (!hasTable) {
                // The on-time tables and the second open's resistors are
                // the forms' own choice; every form shows the contact tables.
                if (f.name == "chart's results box" || f.name.find("PDF") != std::string::npos) continue;
                EXPECT_TRUE(IsOnTimeTitle(e.title) || e.channel == kDeltaRow) << "no table";
                continue;
            }
            const auto it = f.form.find({e.title, e.channel});
            if (it == f.form.end()) {
                // Only the chart's results box and the PDF lack rows of a table they have.
                EXPECT_TRUE(f.name == "chart's results box" || e.channel == kDeltaRow ||
                            f.name.find("PDF") != std::string::npos)
                    << "no row";
                continue;
            }
            const Shown& shown = it->second;
            const bool markShown = shown.mark && !(shown.mark->empty() && e.channel == kDeltaRow);
            // Both programs measure the wipe alike; the chart's results box
            // and the PDF reports do not show it.
            if (e.wipe && f.name != "chart's results box" && f.name.find("PDF") == std::string::npos) {
                EXPECT_EQ(shown.wipe.value_or("(no wipe)"), e.wipe);
            }
            if (f.ostaline) {
                if (e.time) {
                    EXPECT_EQ(shown.time == kNotFound, std::string(e.time) == kNotFound) << shown.time;
                }
                if (e.ostalineTime) {
                    EXPECT_EQ(Unstarred(shown.time), e.ostalineTime);
                }
                if (markShown && e.ostalineMark) {
                    EXPECT_EQ(*shown.mark, e.ostalineMark);
                }
                continue;
            }
            if (e.time) {
                EXPECT_EQ(shown.time, e.time);
            }
            if (markShown) {
                EXPECT_EQ(*shown.mark, e.mark);
            }
            if (shown.bounce && e.bounce) {
                EXPECT_EQ(*shown.bounce, e.bounce);
            }
        }
    }
}

// A section in which a time the shot calls for is missing (a row "not
// found" and marked F in some form) has no spread in any form: no form shows
// a number, let alone a passing 0.000, beside it. No form shows a time or a
// wipe that is not a number.
void ExpectNoSpreadWithATimeMissing(const std::vector<NamedForm>& forms) {
    std::vector<std::string> missing;
    for (const NamedForm& f : forms)
        for (const auto& [key, shown] : f.form)
            if (key.second != kDeltaRow && IsContactTitle(key.first) && shown.time == "not found" && shown.mark == "F")
                missing.push_back(key.first);
    for (const NamedForm& f : forms) {
        SCOPED_TRACE(f.name);
        for (const auto& [key, shown] : f.form) {
            EXPECT_EQ(shown.time.find("nan"), std::string::npos) << key.first;
            EXPECT_EQ(shown.time.find("inf"), std::string::npos) << key.first;
            for (const char* none : {"nan", "inf"}) {
                EXPECT_EQ(shown.wipe.value_or("").find(none), std::string::npos) << key.first << " (wipe)";
            }
            if (key.second == kDeltaRow && std::count(missing.begin(), missing.end(), key.first)) {
                EXPECT_EQ(shown.time, "not found") << key.first;
            }
        }
    }
}

TEST_F(TimesNotFoundTest, EveryFormGivesOneAnswerForEachCell) {
    for (const FixtureCase& c : Cases()) {
        SCOPED_TRACE(c.fixture.name);
        const std::string shotPath = c.fixture.shot.Write(dir / "SHOT1.DAT");
        CTimerTest test;
        const std::vector<NamedForm> forms = ReadForms(shotPath, test);
        if (std::getenv("TIMES_DUMP")) {
            for (const NamedForm& f : forms)
                for (const auto& [key, shown] : f.form)
                    std::printf("%s | %s | %d | %s | %s | %s | %s | %s\n", f.name.c_str(), key.first.c_str(),
                                key.second, shown.time.c_str(), shown.mark ? shown.mark->c_str() : "-",
                                shown.bounce ? shown.bounce->c_str() : "-", shown.cycles ? shown.cycles->c_str() : "-",
                                shown.wipe ? shown.wipe->c_str() : "-");
        }
        ExpectRows(forms, c.rows);
        ExpectFormsAgree(forms);
        ExpectNoSpreadWithATimeMissing(forms);
        const bool untimed = c.fixture.name.rfind("SLOW-C", 0) == 0 || c.fixture.name.rfind("SCR", 0) == 0;
        for (const NamedForm& f : forms) {
            SCOPED_TRACE(f.name);
            for (const auto& [key, shown] : f.form) {
                // SLOW-C and SCR shots have no contact times: no form has a table of them.
                EXPECT_FALSE(untimed) << "a table " << key.first;
            }
        }
        if (c.barStates.empty()) continue;

        // The first page drawing contact 1 alone, as timing bars.
        const TestPlanRecord plan = g_testPlan;
        const ShotHeaderState shot = g_shotState;
        GraphDocument document;
        document.title = "SHOT1.DAT";
        document.shot = &shot;
        document.results = &test.results;
        TestPlanRecord barPlan = plan;
        std::fill(&barPlan.pageChannels[0][0], &barPlan.pageChannels[0][0] + kPageSlots, std::uint16_t{0});
        barPlan.pageChannels[0][0] = 1;
        barPlan.channelDisplay[1].onOffTrace = 1;
        document.plan = &barPlan;
        GraphState graph{};
        GraphReset(graph, shot);
        platform::chart::ChartModel chart;
        BuildChartPage(graph, 0, document, true, chart);
        g_testPlan = plan;
        for (const auto& [t, state] : c.barStates) EXPECT_EQ(BarStateAt(chart, t), state) << "bars at " << t << " ms";
    }
}

// The whole text of each form of a loaded shot that shows its plan's
// values: results page, text results file, workbook, chart's results box,
// the test object's XML report and workbook, in that order.
std::vector<std::pair<std::string, std::string>> FormTexts(const std::string& shotPath, CTimerTest& test) {
    std::vector<std::pair<std::string, std::string>> forms;
    const std::string dir = shotPath.substr(0, shotPath.rfind('/'));
    ResultsReport report;
    RecordingSink sink(false);
    report.Attach(&sink, &test.results);
    report.DrawResultsPage(0, false);
    std::string page;
    for (const std::string& line : sink.lines) page += line + "\n";
    forms.push_back({"results page", page});
    report.Attach(nullptr, &test.results);
    forms.push_back({"text results file", report.ShotTextReport()});
    EXPECT_EQ(report.ExportShotToExcel(shotPath, dir + "/SHOT1.xlsx", false), 1);
    forms.push_back({"workbook", WorkbookText(dir + "/SHOT1.xlsx")});
    const TestPlanRecord shotPlan = g_testPlan;
    const ShotHeaderState shotState = g_shotState;
    const platform::chart::Table table = BuildResultsTable(ShotDocument(shotPlan, shotState, test.results));
    std::string box;
    for (const platform::chart::TableCell& cell : table.cells) box += cell.text + "\n";
    forms.push_back({"chart's results box", box});
    EXPECT_EQ(test.ExportXml(dir + "/SHOT1.xml", nullptr), 1);
    forms.push_back({"test object's XML report", testsupport::ReadFile(dir + "/SHOT1.xml")});
    EXPECT_EQ(test.ExportExcel(dir + "/TEST1.xlsx", nullptr), 1);
    forms.push_back({"test object's workbook", WorkbookText(dir + "/TEST1.xlsx")});
    return forms;
}

// An OPEN shot under a plan: contact 1 parts at 50 ms while T1 moves.
std::string WriteOpenWithTravel(const testsupport::PlanBuilder& plan, const std::string& path) {
    testsupport::ShotFileBuilder shot;
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(0).Plan(plan);
    shot.Channel(1, testsupport::ContactTrace(testsupport::kNotFoundShotSamples, {1000}, 0, 255));
    shot.Channel(28, testsupport::TravelRamp(testsupport::kNotFoundShotSamples, 500, 1500, 1000, 2000));
    return shot.Write(path);
}

// Whether a text holds a number that is not finite, as printf writes one.
bool HoldsNanOrInf(const std::string& text) {
    static const std::regex none(R"((^|[^A-Za-z])(nan|inf)([^A-Za-z]|$))", std::regex::icase);
    return std::regex_search(text, none);
}

// A manual stroke stands for the measured stroke only where it is a finite
// distance in the shown unit: NaN, infinite, or past what a double holds once
// shown (1e308 cm in mm), as a plan file may hold, is no override. Every form
// then shows the measured stroke, no "Actual Stroke" of its own and no number
// that is none. An OPEN shot whose travel moves 1000 counts (5.00 in.).
TEST_F(TimesNotFoundTest, AManualStrokeThatIsNotFiniteIsNoOverride) {
    const struct {
        const char* name;
        double manual;
        std::uint16_t units;
        const char* stroke;  // the text file's first Stroke value
        bool stands;
    } cases[] = {
        {"2.0 in.", 2.0, 0, "2.00", true},
        {"NaN", std::nan(""), 0, "5.00", false},
        {"infinite", -std::numeric_limits<double>::infinity(), 0, "5.00", false},
        {"1e308 cm, past a double in mm", 1e308, 1, "127.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::PlanBuilder plan;
        plan.Units(c.units).ManualStroke(c.manual);
        const std::string shotPath = WriteOpenWithTravel(plan, dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(shotPath), 1);
        SetUnits();

        // Each form's whole text, and its word for the stroke measured beside a manual one.
        const std::vector<std::pair<std::string, std::string>> forms = FormTexts(shotPath, test);
        const std::string& page = forms[0].second;
        const std::string& textFile = forms[1].second;
        const std::string& box = forms[3].second;
        for (const auto& [name, text] : forms) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(HoldsNanOrInf(text)) << text;
            if (text.find("Manual Stroke Override:") != std::string::npos) {
                EXPECT_EQ(text.find("Manual Stroke Override: Disabled") == std::string::npos, c.stands);
            }
        }
        // The Tickwell forms give the measured stroke a row of its own beside a manual one.
        EXPECT_EQ(page.find("Act. Stroke") != std::string::npos, c.stands) << page;
        EXPECT_EQ(textFile.find("Act. Stroke") != std::string::npos, c.stands) << textFile;
        EXPECT_EQ(forms[2].second.find("Actual Stroke:") != std::string::npos, c.stands);
        EXPECT_EQ(box.find("Actual Stroke") != std::string::npos, c.stands) << box;
        const std::size_t at = textFile.find("Stroke .... \t(");
        ASSERT_NE(at, std::string::npos) << textFile;
        EXPECT_EQ(Trim(textFile.substr(at + 14, 6)), c.stroke) << textFile.substr(at, 40);
    }
}

// A rotary encoder's scale that is not a finite number (a plan file may hold
// any) reads 0 wherever the plan's scale is shown, never "nan" or "inf".
TEST_F(TimesNotFoundTest, ARotaryEncoderScaleThatIsNoPlanNumberIsShownAsNoEncoder) {
    const struct {
        const char* name;
        double scale;
        const char* shown;  // the text file's scale; nullptr: no encoder text
    } cases[] = {
        {"1.5 in./deg", 1.5, "1.500"},
        {"NaN", std::nan(""), nullptr},
        {"infinite", std::numeric_limits<double>::infinity(), nullptr},
        {"past 14 integer digits", 1e15, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::PlanBuilder plan;
        plan.Encoder(0x80, c.scale);
        const std::string shotPath = WriteOpenWithTravel(plan, dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(shotPath), 1);
        SetUnits();
        const std::vector<std::pair<std::string, std::string>> forms = FormTexts(shotPath, test);
        for (const auto& [name, text] : forms) EXPECT_FALSE(HoldsNanOrInf(text)) << name << ":\n" << text;
        if (c.shown) {
            EXPECT_NE(forms[1].second.find(std::string("Rotary Enc: ") + c.shown), std::string::npos) << forms[1].second;
        } else {
            EXPECT_EQ(forms[1].second.find("Rotary Enc"), std::string::npos) << forms[1].second;
        }
    }
}

// Every fixture shot: each shot type, with and without resistors, limits
// and overrides; two forms of one shot never disagree in a cell.
TEST_F(TimesNotFoundTest, EveryFixtureShotsFormsAgree) {
    for (const testsupport::NamedShot& fixture : testsupport::SweepShots()) {
        SCOPED_TRACE(fixture.name);
        CTimerTest test;
        const std::vector<NamedForm> forms = ReadForms(fixture.shot.Write(dir / "SHOT1.DAT"), test);
        ExpectFormsAgree(forms);
        ExpectNoSpreadWithATimeMissing(forms);
    }
}

// Ostaline's own files, whose plan has its reports mark pass and fail: its
// forms agree cell by cell and mark by mark.
TEST_F(TimesNotFoundTest, EveryOstalineFixtureShotsFormsAgree) {
    for (const testsupport::NamedShot& fixture : testsupport::SweepShots(true)) {
        SCOPED_TRACE(fixture.name);
        const std::vector<NamedForm> forms = OstalineForms(fixture.shot.Write(dir / "SHOT1.DAT"), dir.path());
        ExpectFormsAgree(forms);
        ExpectNoSpreadWithATimeMissing(forms);
    }
}

}  // namespace
