#pragma once
// Readers of the travel cells of every form a shot's results are shown in:
// the results page and its print (as a recording sink saw them), the text
// results file, the shot's own workbook, the chart's results box, the test
// object's XML report, workbook and PDF report. Each gives the cells of a
// travel by name ("stroke", "stroke mark", ...); a blank column of a form
// that keeps its place reads as empty cells.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/tests/recording_sink.h"

namespace travel_forms {

// The graph document of the shot in hand ("SHOT1.DAT"): copies of the
// globals' plan and shot state beside the given analysis, as a graph page is
// given them.
struct DocumentInHand {
    explicit DocumentInHand(const tickwell::AnalysisResults& results) : plan(g_testPlan), shot(g_shotState) {
        document.title = "SHOT1.DAT";
        document.plan = &plan;
        document.shot = &shot;
        document.results = &results;
    }
    DocumentInHand(const DocumentInHand&) = delete;
    DocumentInHand& operator=(const DocumentInHand&) = delete;

    const TestPlanRecord plan;
    const ShotHeaderState shot;
    GraphDocument document;
};

// The chart's results box of the shot in hand, as the graph page builds it.
inline platform::chart::Table ResultsBoxInHand(const tickwell::AnalysisResults& results) {
    return BuildResultsTable(DocumentInHand(results).document);
}

using tickwell::RecordingSink;

// The cells of one travel, by name ("stroke", "stroke mark", ...); a cell the
// form lacks is absent.
using Cells = std::map<std::string, std::string>;
// Travel number (1-3) to its cells.
using Form = std::map<int, Cells>;

inline const char* const kQuantities[] = {"stroke", "velocity", "overtravel", "bounce-back", "actual stroke"};

inline std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The quantity a row label names, or nullptr.
inline const char* QuantityOf(const std::string& label) {
    static const std::pair<const char*, const char*> kLabels[] = {
        {"Stroke", "stroke"}, {"Velocity", "velocity"}, {"Overtravel", "overtravel"},
        {"Bounce Back", "bounce-back"}, {"Act", "actual stroke"}};
    for (const auto& [prefix, name] : kLabels)
        if (label.rfind(prefix, 0) == 0) return name;
    return nullptr;
}

// The results page as the sink recorded it: a label at column 4, then the
// row's values and marks at the table's tab stops.
inline Form PageForm(const RecordingSink& sink) {
    Form form;
    static const std::regex piece(R"(\[\d+[LR]\]([^\[]*))");
    for (const std::string& line : sink.With("T r")) {
        int row = 0;
        char text[128] = {};
        if (std::sscanf(line.c_str(), "T r%d c4: %127[^\n]", &row, text) != 2) continue;
        const char* quantity = QuantityOf(text);
        if (!quantity || std::string(text).find('(') == std::string::npos) continue;
        for (const std::string& values : sink.With("tab r" + std::to_string(row) + ":")) {
            std::vector<std::string> cells;
            for (std::sregex_iterator it(values.begin(), values.end(), piece), end; it != end; ++it)
                cells.push_back(Trim((*it)[1]));
            for (std::size_t k = 0; k + 1 < cells.size(); k += 2) {
                form[static_cast<int>(k / 2) + 1][quantity] = cells[k];
                form[static_cast<int>(k / 2) + 1][std::string(quantity) + " mark"] = cells[k + 1];
            }
        }
    }
    return form;
}

// The text results file: a label, then "(value mark)" for each travel.
inline Form TextForm(const std::string& text) {
    Form form;
    static const std::regex cell(R"(\(\s*(\S*) ([PF ])\))");  // a blank column: "(        )"
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        const char* quantity = QuantityOf(line);
        if (!quantity) continue;
        int k = 1;
        for (std::sregex_iterator it(line.begin(), line.end(), cell), stop; it != stop; ++it, ++k) {
            form[k][quantity] = (*it)[1];
            form[k][std::string(quantity) + " mark"] = Trim((*it)[2]);
        }
    }
    return form;
}

// The shot's own workbook: "Stroke:" and the others, then value and mark of each travel.
inline Form WorkbookForm(const xlsx_testing::SavedSheet& sheet, int travels) {
    Form form;
    for (int row = 1; row <= 200; ++row) {
        const std::string label = sheet.Text(row, 1);
        if (label.empty() || label.back() != ':') continue;
        const char* quantity = QuantityOf(label);
        if (!quantity || (label == "Velocity:" && sheet.Text(row, 3).size() > 1)) continue;  // the formula's row
        for (int k = 1; k <= travels; ++k) {
            form[k][quantity] = sheet.Text(row, 2 * k);
            form[k][std::string(quantity) + " mark"] = sheet.Text(row, 2 * k + 1);
        }
    }
    return form;
}

// The test object's XML report: one travel entry a travel.
inline Form XmlForm(const pugi::xml_document& xml) {
    Form form;
    static const std::pair<const char*, const char*> kElements[] = {
        {"travel", "stroke"}, {"velocity", "velocity"}, {"overtravel", "overtravel"},
        {"bounceback", "bounce-back"}, {"actualstroke", "actual stroke"}};
    for (const pugi::xpath_node& node : xml.select_nodes("//travelentry")) {
        Cells& cells = form[node.node().child("travelid").text().as_int()];
        for (const auto& [element, quantity] : kElements) {
            cells[quantity] = node.node().child_value(element);
            cells[std::string(quantity) + " mark"] = node.node().child_value((std::string(element) + "passfail").c_str());
        }
    }
    return form;
}

// The test object's workbook: a heading row, then a row a travel with the
// values (and their units) and marks in heading order.
inline Form TestWorkbookForm(const xlsx_testing::SavedSheet& sheet) {
    Form form;
    for (int row = 1; row <= 300; ++row) {
        if (sheet.Text(row, 1) != "CHANNEL" || sheet.Text(row, 2) != "TRAVEL") continue;
        for (int k = 1; !sheet.Text(row + k, 1).empty(); ++k) {
            Cells& cells = form[std::stoi(sheet.Text(row + k, 1))];
            for (int q = 0; q < 5; ++q) {
                const std::string value = sheet.Text(row + k, 2 + 2 * q);
                cells[kQuantities[q]] = value.substr(0, value.find(' '));
                cells[std::string(kQuantities[q]) + " mark"] = sheet.Text(row + k, 3 + 2 * q);
            }
        }
    }
    return form;
}

// The PDF report's travel table: "T<n>", then each value with PASS or FAIL.
inline Form PdfForm(const std::string& text) {
    Form form;
    static const std::regex row(
        R"(T(\d)\s+(\S+)\s+(PASS|FAIL)\s+(\S+)\s+(PASS|FAIL)\s+(\S+)\s+(PASS|FAIL)\s+(\S+)\s+(PASS|FAIL)\s+(\S+)\s+(PASS|FAIL))");
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
        Cells& cells = form[std::stoi((*it)[1])];
        for (int q = 0; q < 5; ++q) {
            cells[kQuantities[q]] = (*it)[2 + 2 * q];
            cells[std::string(kQuantities[q]) + " mark"] = (*it)[3 + 2 * q] == "PASS" ? "P" : "F";
        }
    }
    return form;
}

// A form's cells without the marks it leaves blank.
inline Form Unmarked(Form form) {
    for (auto& [travel, cells] : form)
        std::erase_if(cells, [](const auto& cell) { return Trim(cell.second).empty(); });
    return form;
}

// The chart's results box: "T<n>" rows of the stroke shown and the
// velocity, then, with a manual stroke, "T<n>" rows of the actual stroke.
inline Form ChartForm(const platform::chart::Table& table) {
    Form form;
    for (int row = 0; row < table.rows; ++row) {
        const std::string label = table.Cell(row, 0).text;
        if (label.size() != 2 || label[0] != 'T') continue;
        Cells& cells = form[label[1] - '0'];
        std::istringstream values(table.Cell(row, 1).text);
        std::string first, second;
        values >> first >> second;
        if (cells.count("stroke")) {
            cells["actual stroke"] = first;
        } else {
            cells["stroke"] = first;
            cells["velocity"] = second;
        }
    }
    return form;
}

// The six-travel table's lines (the page's and print's texts at column 4, the
// workbook's first column): a label of 11 characters, then " %6s %c" a travel.
inline Form SixTableForm(const std::vector<std::string>& lines) {
    Form form;
    for (const std::string& line : lines) {
        const char* quantity = line.size() > 11 + 9 * 6 ? QuantityOf(line) : nullptr;
        if (!quantity || line.find('(') != std::string::npos || line[11] != ' ') continue;
        for (int k = 0; k < 6; ++k) {
            form[k + 1][quantity] = Trim(line.substr(11 + 9 * k, 7));
            form[k + 1][std::string(quantity) + " mark"] = Trim(line.substr(11 + 9 * k + 8, 1));
        }
    }
    return form;
}

}  // namespace travel_forms
