// One answer for every time of a shot whose contact leaves a time unfound
// that its operations call for: the results page and its print, the chart's
// results box, the shot's workbook and the test object's XML report agree
// with one table, value by value and mark by mark, wherever they show it;
// the chart's timing bars hold the state the contact last reached.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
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

using namespace tickwell;

namespace {

// What a form shows of one time; a column the form lacks is nullopt.
struct Shown {
    std::string time;
    std::optional<std::string> mark;
    std::optional<std::string> bounce;
};
// A table's title ("CONTACT (CLOSE)", "CONTACT DEAD TIME (ms)") and a channel.
using Key = std::pair<std::string, int>;
using Form = std::map<Key, Shown>;

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsOnTimeTitle(const std::string& title) {
    return title.size() > 9 && title.compare(title.size() - 9, 9, "TIME (ms)") == 0;
}
bool IsContactTitle(const std::string& title) {
    return title.rfind("CONTACT (", 0) == 0 || title.rfind("RESISTOR (", 0) == 0;
}

// One row of a table by its heading's names.
Shown ShownOf(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
    Shown shown;
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
        const std::string& name = names[i];
        if (name == "P/F") shown.mark = Trim(cells[i]);
        if (name == "TIME(ms)" || name == "MS") shown.time = Trim(cells[i]);
        if (name == "BOUNCE(ms)" || name == "BOUNCE") shown.bounce = Trim(cells[i]);
    }
    return shown;
}

// The pieces of a recorded tabbed line: (stop column, text).
std::vector<std::pair<int, std::string>> TabPieces(const std::string& line) {
    static const std::regex piece(R"(\[(\d+)[LR]\]([^\[]*))");
    std::vector<std::pair<int, std::string>> pieces;
    for (std::sregex_iterator it(line.begin(), line.end(), piece), end; it != end; ++it)
        pieces.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    return pieces;
}

// The results page as the sink recorded it: contact tables are tabbed rows
// below their title and heading, on-time tables cells at fixed columns.
Form PageForm(const RecordingSink& sink, int contacts) {
    Form form;
    for (const std::string& line : sink.With("T r")) {
        int row = 0;
        int column = 0;
        char text[128] = {};
        if (std::sscanf(line.c_str(), "T r%d c%d: %127[^\n]", &row, &column, text) != 3) continue;
        const std::string title = Trim(text);
        if (!IsContactTitle(title) && !IsOnTimeTitle(title)) continue;
        std::vector<std::string> names;
        for (const std::string& heading : sink.With("tab r" + std::to_string(row + 1) + ":")) {
            const auto pieces = TabPieces(heading);
            if (pieces.empty() || pieces[0].first != column) continue;
            for (const auto& p : pieces) names.push_back(Trim(p.second));
        }
        for (int i = 0; i < contacts; ++i) {
            const int y = row + 2 + i;
            std::vector<std::string> cells;
            if (IsContactTitle(title)) {
                for (const std::string& rowLine : sink.With("tab r" + std::to_string(y) + ":")) {
                    const auto pieces = TabPieces(rowLine);
                    if (pieces.empty() || pieces[0].first != column + 2) continue;
                    for (const auto& p : pieces) cells.push_back(p.second);
                }
            } else {
                // Channel, mark, time and cycles end at these columns.
                const bool marked = names.size() == 4;
                const std::vector<int> ends =
                    marked ? std::vector<int>{2, 8, 19, 30} : std::vector<int>{2, 13, 24};
                for (int end : ends) {
                    const std::string at = "cell r" + std::to_string(y) + " c" + std::to_string(column + end) + ": ";
                    const auto found = sink.With(at);
                    cells.push_back(found.empty() ? "?" : found[0].substr(at.size()));
                }
            }
            if (cells.empty()) continue;
            form[{title, std::stoi(Trim(cells[0]))}] = ShownOf(names, cells);
        }
    }
    return form;
}

// The shot's own workbook: "CONTACT:" and the operation, or an on-time
// title, then the heading, then a row a contact.
Form WorkbookForm(const xlsx_testing::SavedSheet& sheet, int contacts) {
    Form form;
    for (int row = 1; row <= 200; ++row) {
        const std::string first = sheet.Text(row, 1);
        std::string title;
        if (first == "CONTACT:" || first == "RESISTOR:")
            title = first.substr(0, first.size() - 1) + " (" + sheet.Text(row, 2) + ")";
        else if (IsOnTimeTitle(first))
            title = first;
        else
            continue;
        std::vector<std::string> names;
        for (int column = 1; !sheet.Text(row + 1, column).empty(); ++column) names.push_back(sheet.Text(row + 1, column));
        for (int i = 0; i < contacts; ++i) {
            std::vector<std::string> cells;
            for (std::size_t column = 1; column <= names.size(); ++column)
                cells.push_back(sheet.Text(row + 2 + i, static_cast<int>(column)));
            form[{title, std::stoi(cells[0])}] = ShownOf(names, cells);
        }
    }
    return form;
}

// The test object's XML report: contact sections with their data points and
// on-time tables. A blank mark is one the report does not show.
Form XmlForm(const pugi::xml_document& xml) {
    Form form;
    const auto mark = [](const char* text) {
        const std::string trimmed = Trim(text);
        return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    };
    for (const pugi::xpath_node& node : xml.select_nodes("//*[contacttesttype]")) {
        const std::string title = Trim(node.node().child_value("contacttesttype"));
        for (const pugi::xml_node point : node.node().children()) {
            if (!point.child("contactchannel")) continue;
            form[{title, point.child("contactchannel").text().as_int()}] = {point.child_value("contacttime"),
                                                                            mark(point.child_value("passfail")), {}};
        }
    }
    for (const pugi::xpath_node& node : xml.select_nodes("//*[ontimetitle]")) {
        const std::string title = node.node().child_value("ontimetitle");
        for (const pugi::xml_node data : node.node().children("ontimedata"))
            form[{title, std::stoi(Trim(data.child_value("channel")))}] = {data.child_value("time"),
                                                                           mark(data.child_value("passorfail")), {}};
    }
    return form;
}

// The chart's results box: "C<n>" and "R<n>" rows of times in operation
// order, four blanks apart.
Form ChartForm(const platform::chart::Table& table, std::uint32_t shotType) {
    static const std::vector<std::string> kOperations[] = {
        {"OPEN"}, {"CLOSE"}, {"OPEN", "CLOSE"}, {"CLOSE", "OPEN"}, {"OPEN", "CLOSE", "OPEN #2"}};
    Form form;
    for (int row = 0; row < table.rows; ++row) {
        const std::string label = table.Cell(row, 0).text;
        if (label.size() < 2 || (label[0] != 'C' && label[0] != 'R') || !std::isdigit(label[1])) continue;
        const std::string word = label[0] == 'C' ? "CONTACT" : "RESISTOR";
        std::string times = table.Cell(row, 1).text;
        for (const std::string& operation : kOperations[shotType]) {
            const std::size_t gap = times.find("    ");
            form[{word + " (" + operation + ")", std::stoi(label.substr(1))}] = {times.substr(0, gap), {}, {}};
            times = gap == std::string::npos ? std::string() : times.substr(gap + 4);
        }
    }
    return form;
}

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

// What every form must show of one time: the text, the mark (P, F, or ""
// for a time that is not judged) and, for a contact table with a bounce
// column, the bounce (empty where the operation was not found).
struct Expected {
    const char* title;
    int channel;
    const char* time;
    const char* mark;
    const char* bounce;  // nullptr: the shot's tables have no bounce column
};

struct FixtureCase {
    testsupport::NamedShot fixture;
    std::vector<Expected> rows;
    std::vector<std::pair<double, char>> barStates;  // contact 1's bars: the state at a time (ms)
};

std::vector<FixtureCase> Cases() {
    const auto shots = testsupport::TimesNotFoundShots();
    const std::vector<Expected> openClose = {
        {"CONTACT (OPEN)", 1, "49.950", "P", "0.05"},
        {"CONTACT (OPEN)", 2, "51.950", "P", "0.05"},
        {"CONTACT (CLOSE)", 1, "not found", "F", ""},
        {"CONTACT (CLOSE)", 2, "300.000", "P", "0.05"},
        {"CONTACT DEAD TIME (ms)", 1, "not found", "F", nullptr},
    };
    std::vector<Expected> withoutLimits = openClose;
    withoutLimits.push_back({"CONTACT DEAD TIME (ms)", 2, "248.050", "F", nullptr});  // unset limits fail
    std::vector<Expected> withLimits = openClose;
    withLimits.push_back({"CONTACT DEAD TIME (ms)", 2, "248.050", "P", nullptr});
    // Contact 1 opens at 50 ms and never closes.
    const std::vector<std::pair<double, char>> staysOpen = {{25, 'C'}, {100, 'O'}, {900, 'O'}};
    return {
        {shots[0], withoutLimits, staysOpen},
        {shots[1], withLimits, staysOpen},
        {shots[2],
         {
             {"CONTACT (OPEN)", 1, "49.950", "P", "0.05"},
             {"CONTACT (OPEN)", 2, "51.950", "P", "0.05"},
             {"CONTACT (CLOSE)", 1, "299.950", "P", "0.05"},
             {"CONTACT (CLOSE)", 2, "299.950", "P", "0.05"},
             {"CONTACT (OPEN #2)", 1, "not found", "F", ""},
             {"CONTACT (OPEN #2)", 2, "600.000", "P", "0.05"},
             {"CONTACT DEAD TIME (ms)", 1, "250.000", "P", nullptr},
             {"CONTACT DEAD TIME (ms)", 2, "248.000", "P", nullptr},
             {"CONTACT LIVE TIME (ms)", 1, "not found", "F", nullptr},
             {"CONTACT LIVE TIME (ms)", 2, "300.050", "P", nullptr},
             // The shot has no resistors: their tables are not judged.
             {"RESISTOR DEAD TIME (ms)", 1, "not found", "", nullptr},
             {"RESISTOR LIVE TIME (ms)", 2, "not found", "", nullptr},
         },
         {{25, 'C'}, {100, 'O'}, {400, 'C'}, {900, 'C'}}},
        {shots[3],
         {
             {"CONTACT (CLOSE)", 1, "not found", "F", nullptr},
             {"CONTACT (CLOSE)", 2, "54.950", "P", nullptr},
             {"RESISTOR (CLOSE)", 1, "not found", "F", nullptr},
             {"RESISTOR (CLOSE)", 2, "50.000", "P", nullptr},
             {"RESISTOR ON TIME (ms)", 1, "not found", "F", nullptr},
             {"RESISTOR ON TIME (ms)", 2, "4.950", "P", nullptr},
         },
         {{25, 'O'}, {900, 'O'}}},
    };
}

class TimesNotFoundTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(TimesNotFoundTest, EveryFormGivesOneAnswerForEachTime) {
    for (const FixtureCase& c : Cases()) {
        SCOPED_TRACE(c.fixture.name);
        const std::string shotPath = c.fixture.shot.Write(dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(shotPath), 1);
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        const int contacts = static_cast<int>(test.results.contactCount);
        ASSERT_EQ(contacts, 2);

        std::vector<std::pair<std::string, Form>> forms;
        ResultsReport report;
        for (const bool printing : {false, true}) {
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            forms.emplace_back(printing ? "print" : "results page", PageForm(sink, contacts));
        }

        const TestPlanRecord plan = g_testPlan;
        const ShotHeaderState shot = g_shotState;
        GraphDocument document;
        document.title = "SHOT1.DAT";
        document.plan = &plan;
        document.shot = &shot;
        document.results = &test.results;
        forms.emplace_back("chart's results box", ChartForm(BuildResultsTable(document), test.results.shotType));

        report.Attach(nullptr, &test.results);
        ASSERT_EQ(report.ExportShotToExcel(shotPath, dir / "SHOT1.xlsx", false), 1);
        const auto book = xlsx_testing::ReadXlsx(dir / "SHOT1.xlsx");
        ASSERT_TRUE(book);
        forms.emplace_back("workbook", WorkbookForm(book->sheets[0], contacts));

        ASSERT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file((dir / "SHOT1.xml").c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        forms.emplace_back("XML report", XmlForm(xml));

        for (const auto& [formName, form] : forms) {
            SCOPED_TRACE(formName);
            // Every form shows the contact tables; a form that has a table
            // shows every row of it.
            bool marksShown = false;
            for (const Expected& e : c.rows) {
                SCOPED_TRACE(std::string(e.title) + " " + std::to_string(e.channel));
                const bool hasTable = std::any_of(form.begin(), form.end(),
                                                  [&](const auto& entry) { return entry.first.first == e.title; });
                if (!hasTable) {
                    EXPECT_TRUE(IsOnTimeTitle(e.title)) << "no table";
                    continue;
                }
                const auto it = form.find({e.title, e.channel});
                ASSERT_NE(it, form.end());
                EXPECT_EQ(it->second.time, e.time);
                if (it->second.mark) {
                    EXPECT_EQ(*it->second.mark, e.mark);
                    marksShown = true;
                }
                if (it->second.bounce && e.bounce) {
                    EXPECT_EQ(*it->second.bounce, e.bounce);
                }
            }
            // The results page, its print and the workbook mark the times.
            if (formName != "chart's results box" && formName != "XML report") {
                EXPECT_TRUE(marksShown);
            }
        }

        // The first page drawing contact 1 alone, as timing bars.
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

}  // namespace
