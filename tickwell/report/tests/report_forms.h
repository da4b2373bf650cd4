#pragma once
// Readers of every form a shot's results are shown in, each into one map of
// cells: the results page and its print (as a recording sink saw them), the
// text results file, Tickwell's own workbook, the chart's results box, the
// test object's XML report, workbook and PDF report. A table is keyed by its
// title ("CONTACT (CLOSE)", "CONTACT DEAD TIME (ms)") and a row by the
// channel; a contact table's spread ("Delta") is its row kDeltaRow. A cell a
// form lacks is nullopt. A section of further cells (travel) is a new title.

#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tools/hcReportExport/exporter.h"

namespace report_forms {

// What a form shows in one row: the time (or spread) text, and where the
// form has them, its cycles, mark, bounce and wipe.
struct Shown {
    std::string time;
    std::optional<std::string> mark;
    std::optional<std::string> bounce;
    std::optional<std::string> cycles;
    std::optional<std::string> wipe;
};
using Key = std::pair<std::string, int>;
using Form = std::map<Key, Shown>;
inline constexpr int kDeltaRow = 0;

inline std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

inline bool IsOnTimeTitle(const std::string& title) {
    return title.size() > 9 && title.compare(title.size() - 9, 9, "TIME (ms)") == 0;
}
// A wipe cell; a blank one is a wipe the form does not show.
inline std::optional<std::string> WipeOf(const std::string& cell) {
    const std::string trimmed = Trim(cell);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

inline bool IsContactTitle(const std::string& title) {
    return title.rfind("CONTACT (", 0) == 0 || title.rfind("RESISTOR (", 0) == 0;
}

// A spread line of any form: "Delta Time(ms): 6.000  (P/F) = F", "Delta
// Time: not found  F", "Delta Time(ms): 1.500", or a workbook's text and
// mark cells.
inline Shown DeltaOf(const std::string& line) {
    std::string text = line.substr(line.find(':') + 1);
    Shown shown;
    const std::size_t marked = text.find("(P/F) =");
    if (marked != std::string::npos) {
        shown.mark = Trim(text.substr(marked + 7));
        text = text.substr(0, marked);
    } else {
        const std::string trimmed = Trim(text);
        if (trimmed.size() > 3 && trimmed.compare(trimmed.size() - 3, 2, "  ") == 0 &&
            (trimmed.back() == 'P' || trimmed.back() == 'F')) {
            shown.mark = std::string(1, trimmed.back());
            text = trimmed.substr(0, trimmed.size() - 1);
        }
    }
    shown.time = Trim(text);
    return shown;
}

// One row of a table by its heading's names.
inline Shown ShownOf(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
    Shown shown;
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
        const std::string& name = names[i];
        if (name == "P/F") shown.mark = Trim(cells[i]);
        if (name == "TIME(ms)" || name == "MS" || name == "TIME") shown.time = Trim(cells[i]);
        if (name == "CYCLE") shown.cycles = Trim(cells[i]);
        if (name == "BOUNCE(ms)" || name == "BOUNCE") shown.bounce = Trim(cells[i]);
        if (name == "WIPE" || name.rfind("WIPE(", 0) == 0) shown.wipe = WipeOf(cells[i]);
    }
    return shown;
}

// The pieces of a recorded tabbed line: (stop column, text).
inline std::vector<std::pair<int, std::string>> TabPieces(const std::string& line) {
    static const std::regex piece(R"(\[(\d+)[LR]\]([^\[]*))");
    std::vector<std::pair<int, std::string>> pieces;
    for (std::sregex_iterator it(line.begin(), line.end(), piece), end; it != end; ++it)
        pieces.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    return pieces;
}

inline std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!line.empty() && line.back() == by) parts.emplace_back();
    return parts;
}

// The results page as the sink recorded it: contact tables are tabbed rows
// below their title and heading with the spread line after them, on-time
// tables cells at fixed columns.
inline Form PageForm(const tickwell::RecordingSink& sink, int contacts) {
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
                const std::vector<int> ends = marked ? std::vector<int>{2, 8, 19, 30} : std::vector<int>{2, 13, 24};
                for (int end : ends) {
                    const std::string at = "cell r" + std::to_string(y) + " c" + std::to_string(column + end) + ": ";
                    const auto found = sink.With(at);
                    cells.push_back(found.empty() ? "?" : found[0].substr(at.size()));
                }
            }
            if (cells.empty()) continue;
            form[{title, std::stoi(Trim(cells[0]))}] = ShownOf(names, cells);
        }
        if (IsContactTitle(title)) {
            const std::string at =
                "T r" + std::to_string(row + contacts + 3) + " c" + std::to_string(column) + ": Delta Time";
            const auto delta = sink.With(at);
            if (!delta.empty()) form[{title, kDeltaRow}] = DeltaOf(delta[0].substr(delta[0].find(": ") + 2));
        }
    }
    return form;
}

// The text results file: a title line, a blank line, a tabbed heading, a row
// a contact and "Delta Time: ...". A row's cells follow their format, not
// the heading: channel, a mark where the row has one (one letter or a
// blank), time, cycles, then on a contact table the bounce and the wipe.
inline Form TextForm(const std::string& text) {
    Form form;
    const std::vector<std::string> lines = Split(text, '\n');
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        const std::string title = Trim(lines[i]);
        if (!IsContactTitle(title) || lines[i + 2].rfind("\tCHA", 0) != 0) continue;
        std::size_t j = i + 3;
        for (; j < lines.size() && lines[j].rfind("Delta Time", 0) != 0; ++j) {
            const std::vector<std::string> cells = Split(lines[j], '\t');
            if (cells.size() < 4 || Trim(cells[1]).empty()) break;
            Shown shown;
            std::size_t k = 2;
            if (cells[k].size() == 1) shown.mark = Trim(cells[k++]);
            shown.time = Trim(cells[k++]);
            if (k < cells.size()) shown.cycles = Trim(cells[k++]);
            if (title.rfind("CONTACT", 0) == 0 && k < cells.size()) shown.bounce = Trim(cells[k++]);
            if (k < cells.size()) shown.wipe = WipeOf(cells[k]);
            form[{title, std::stoi(Trim(cells[1]))}] = shown;
        }
        if (j < lines.size() && lines[j].rfind("Delta Time", 0) == 0) form[{title, kDeltaRow}] = DeltaOf(lines[j]);
    }
    return form;
}

// Tickwell's own workbook: "CONTACT:" and the operation, or an on-time
// title, then the heading, a row a contact, a blank row and "Delta:" with the
// spread and its mark.
inline Form WorkbookForm(const xlsx_testing::SavedSheet& sheet, int contacts) {
    Form form;
    for (int row = 1; row <= 300; ++row) {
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
        const int deltaRow = row + 2 + contacts + 1;
        if (IsContactTitle(title) && sheet.Text(deltaRow, 1) == "Delta:")
            form[{title, kDeltaRow}] = {sheet.Text(deltaRow, 2), sheet.Text(deltaRow, 3), {}, {}, {}};
    }
    return form;
}

// The test object's workbook (both programs' form): a table's title, its
// heading of "CHANNEL", "P/F", "TIME", "CYCLE" and more a row or two below,
// a row a contact and, below a contact table, its "Delta Time(ms): ..." line.
// A blank mark is one the workbook does not show.
inline Form TestWorkbookForm(const xlsx_testing::SavedSheet& sheet, int contacts) {
    Form form;
    for (int row = 1; row <= 400; ++row) {
        const std::string title = Trim(sheet.Text(row, 1));
        if (!IsContactTitle(title) && !IsOnTimeTitle(title)) continue;
        int heading = row + 1;
        while (heading <= row + 3 && sheet.Text(heading, 1) != "CHANNEL") ++heading;
        if (sheet.Text(heading, 1) != "CHANNEL") continue;
        std::vector<std::string> names;
        for (int column = 1; !sheet.Text(heading, column).empty(); ++column) names.push_back(sheet.Text(heading, column));
        // A bounce column left blank throughout (dual shots) is not shown.
        bool bounceShown = false;
        std::vector<std::pair<int, Shown>> rows;
        for (int i = 0; i < contacts; ++i) {
            std::vector<std::string> cells;
            for (std::size_t column = 1; column <= names.size(); ++column)
                cells.push_back(sheet.Text(heading + 1 + i, static_cast<int>(column)));
            Shown shown = ShownOf(names, cells);
            if (shown.mark && shown.mark->empty()) shown.mark.reset();
            bounceShown = bounceShown || (shown.bounce && !shown.bounce->empty());
            rows.emplace_back(std::stoi(cells[0]), shown);
        }
        for (auto& [channel, shown] : rows) {
            if (!bounceShown) shown.bounce.reset();
            form[{title, channel}] = shown;
        }
        const std::string delta = sheet.Text(heading + 1 + contacts, 1);
        if (IsContactTitle(title) && delta.rfind("Delta Time", 0) == 0) form[{title, kDeltaRow}] = DeltaOf(delta);
    }
    return form;
}

// The test object's XML report: contact sections with their data points and
// spread, and on-time tables. A blank mark is one the report does not show.
inline Form XmlForm(const pugi::xml_document& xml) {
    Form form;
    const auto optional = [](const char* text) {
        const std::string trimmed = Trim(text);
        return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    };
    for (const pugi::xpath_node& node : xml.select_nodes("//*[contacttesttype]")) {
        const std::string title = Trim(node.node().child_value("contacttesttype"));
        for (const pugi::xml_node point : node.node().children()) {
            if (!point.child("contactchannel")) continue;
            Shown shown{point.child_value("contacttime"), optional(point.child_value("passfail")), {},
                        Trim(point.child_value("contactcycle")), {}};
            if (point.child("contactbounce")) shown.bounce = Trim(point.child_value("contactbounce"));
            shown.wipe = WipeOf(point.child_value("contactwipe"));
            form[{title, point.child("contactchannel").text().as_int()}] = shown;
        }
        form[{title, kDeltaRow}] = DeltaOf(node.node().child_value("contactdelta"));
    }
    for (const pugi::xpath_node& node : xml.select_nodes("//*[ontimetitle]")) {
        const std::string title = node.node().child_value("ontimetitle");
        for (const pugi::xml_node data : node.node().children("ontimedata"))
            form[{title, std::stoi(Trim(data.child_value("channel")))}] = {
                data.child_value("time"), optional(data.child_value("passorfail")), {}, Trim(data.child_value("cycle")), {}};
    }
    return form;
}

// The text of every page of a PDF, a line break after each page.
inline std::string PdfText(const std::string& pdfPath) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdfPath));
    if (!doc) {
        ADD_FAILURE() << "no PDF " << pdfPath;
        return {};
    }
    std::string text;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        const auto utf8 = page->text().to_utf8();
        text += std::string(utf8.begin(), utf8.end()) + "\n";
    }
    return text;
}

// The PDF report laid out from an XML report: each contact section's title
// line, its rows "C<n>" with the time first and "PASS" or "FAIL" last when
// marked, and its spread lines in order,
// "Delta Time(ms): 6.000" then "PASS" or "FAIL" when marked, given the titles
// of the XML report's contact sections in the same order (a spread line may
// stand on the next page).
inline Form PdfForm(const std::string& pdfPath, const std::vector<std::string>& sectionTitles) {
    Form form;
    const std::string text = PdfText(pdfPath);
    static const std::regex row(R"(^[ \t]*C(\d+)[ \t]+(not found|\*?-?[0-9.]+))");
    std::string title;
    for (const std::string& line : Split(text, '\n')) {
        if (IsContactTitle(Trim(line))) title = Trim(line);
        std::smatch match;
        if (!title.empty() && std::regex_search(line, match, row)) {
            Shown shown{match[2], {}, {}, {}, {}};
            const std::string rest = Trim(line);
            for (const char* word : {"PASS", "FAIL"})
                if (rest.size() > 4 && rest.compare(rest.size() - 4, 4, word) == 0) shown.mark = word[0] == 'P' ? "P" : "F";
            form[{title, std::stoi(match[1])}] = shown;
        }
        if (Trim(line).empty() || line.rfind("Delta Time", 0) == 0) title.clear();
    }
    static const std::regex delta(R"(Delta Time\(ms\):[ \t]*(not found|[-0-9.]+)[ \t]*(PASS|FAIL)?)");
    std::size_t k = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), delta), end; it != end; ++it, ++k) {
        if (k >= sectionTitles.size()) {
            ADD_FAILURE() << "more spread lines in the PDF than sections";
            break;
        }
        Shown shown{(*it)[1], {}, {}, {}, {}};
        if ((*it)[2].matched) shown.mark = (*it)[2] == "PASS" ? "P" : "F";
        form[{sectionTitles[k], kDeltaRow}] = shown;
    }
    EXPECT_EQ(k, sectionTitles.size()) << "spread lines in the PDF";
    return form;
}

// The contact sections' titles of an XML report, in order.
inline std::vector<std::string> XmlSectionTitles(const pugi::xml_document& xml) {
    std::vector<std::string> titles;
    for (const pugi::xpath_node& node : xml.select_nodes("//*[contacttesttype]"))
        titles.push_back(Trim(node.node().child_value("contacttesttype")));
    return titles;
}

// The chart's results box: "C<n>" and "R<n>" rows of times in operation
// order, four blanks apart.
inline Form ChartForm(const platform::chart::Table& table, std::uint32_t shotType) {
    static const std::vector<std::string> kOperations[] = {
        {"OPEN"}, {"CLOSE"}, {"OPEN", "CLOSE"}, {"CLOSE", "OPEN"}, {"OPEN", "CLOSE", "OPEN #2"}, {}, {}};
    Form form;
    if (shotType > 6) return form;
    for (int row = 0; row < table.rows; ++row) {
        const std::string label = table.Cell(row, 0).text;
        if (label.size() < 2 || (label[0] != 'C' && label[0] != 'R') || !std::isdigit(label[1])) continue;
        const std::string word = label[0] == 'C' ? "CONTACT" : "RESISTOR";
        std::string times = table.Cell(row, 1).text;
        for (const std::string& operation : kOperations[shotType]) {
            const std::size_t gap = times.find("    ");
            form[{word + " (" + operation + ")", std::stoi(label.substr(1))}] = {times.substr(0, gap), {}, {}, {}, {}};
            times = gap == std::string::npos ? std::string() : times.substr(gap + 4);
        }
    }
    return form;
}

// One form of a shot and whose it is.
struct NamedForm {
    std::string name;
    bool ostaline;
    Form form;
};

inline std::string ReportTemplate() { return std::string(HC_INSTALL_DIR) + "/ostareport.mrt"; }
inline std::string ReportSchema() { return std::string(HC_INSTALL_DIR) + "/ostareport.xsd"; }

// The PDF report laid out from the XML report at xmlPath into pdfPath, read
// as its text.
inline std::string PdfReportText(const std::string& xmlPath, const std::string& pdfPath) {
    std::string messages;
    EXPECT_EQ(report::ExportReport(ReportTemplate(), ReportSchema(), xmlPath, pdfPath, messages), 0) << messages;
    return PdfText(pdfPath);
}

// The XML report at xmlPath, its form and the PDF report laid out from it.
inline void AddXmlAndPdf(const std::string& who, bool ostaline, const std::string& xmlPath,
                         const std::string& pdfPath, std::vector<NamedForm>& forms) {
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(xmlPath.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    forms.push_back({who + " XML report", ostaline, XmlForm(xml)});
    std::string messages;
    ASSERT_EQ(report::ExportReport(ReportTemplate(), ReportSchema(), xmlPath, pdfPath, messages), 0) << messages;
    forms.push_back({who + " PDF report", ostaline, PdfForm(pdfPath, XmlSectionTitles(xml))});
}

// Every cell of a saved workbook's first sheet, a line each.
inline std::string WorkbookText(const std::string& path) {
    std::string text;
    if (const auto book = xlsx_testing::ReadXlsx(path))
        for (const auto& [place, cell] : book->sheets[0].cells) text += cell.text + "\n";
    else
        ADD_FAILURE() << "no workbook " << path;
    return text;
}

// Ostaline's XML report, its PDF and its workbook of a shot file, written
// into dir (ostaline_forms.cpp: Ostaline's records are kept apart from
// Tickwell's globals).
std::vector<NamedForm> OstalineForms(const std::string& shotPath, const std::string& dir);

}  // namespace report_forms
