/*
 * Each overridden ReportSink call appends one string to the public lines vector, in call order, so
 * a test can later pick out lines by prefix with With. Most calls go through Add, which writes
 * "<what> r<a> c<b>: <text>". Text, Tabbed and the page furniture calls build their own shapes.
 * IsPrinting is the only call that reads state, and it answers with the flag given at
 * construction.
 */
#pragma once
// A report sink for tests that records every call as one line of text.

#include <string>
#include <vector>

#include "tickwell/report/ReportSink.h"

namespace tickwell {

// Records every sink call as one line: "<what> r<row> c<column>[+<steps>]: <text>".
class RecordingSink : public ReportSink {
public:
    explicit RecordingSink(bool printing) : printing_(printing) {}
    bool IsPrinting() const override { return printing_; }
    void SelectFont(int font, bool keep) override { Add("font", font, keep, ""); }
    void Text(const ReportPos& p, const std::string& text) override {
        // Steps appear only when nonzero: row 3, column 5, steps 2 records "T r3 c5+2: text", and
        // steps 0 records "T r3 c5: text".
        lines.push_back("T r" + std::to_string(p.row) + " c" + std::to_string(p.column) +
                        (p.steps ? "+" + std::to_string(p.steps) : "") + ": " + text);
    }
    // The column slot is fixed at 80, so every centred line records as "centre r<row> c80:
    // <text>".
    void CentredText(int row, const std::string& text) override { Add("centre", row, 80, text); }
    void Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) override {
        std::string line = "tab r" + std::to_string(row) + ":";
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // A piece beyond the last stop is shown as "[-1R]". Stops beyond the last piece are
            // dropped.
            const TabStop stop = i < tabs.size() ? tabs[i] : TabStop{-1, 0};
            line += " [" + std::to_string(stop.column) + (stop.leftAligned ? "L" : "R") + "]" + pieces[i];
        }
        lines.push_back(line);
    }
    void RightAlignedCell(int row, int column, const std::string& text) override { Add("cell", row, column, text); }
    void Rule(int row) override { Add("rule", row, 0, ""); }
    void FillTableBackground(int c, int r, int ec, int er) override {
        // The start column and row fill Add's slots and the end pair becomes the text: (1, 2, 30,
        // 9) records "fill r2 c1: 30,9".
        Add("fill", r, c, std::to_string(ec) + "," + std::to_string(er));
    }
    void PageBorder() override { lines.push_back("border"); }
    void Logo() override { lines.push_back("logo"); }
    void TitleBlock(const std::string& text) override { lines.push_back("title: " + text); }
    void TextField(const ReportPos& p, int field, const std::string& text, int maxLength) override {
        Add("field", p.row, p.column, std::to_string(field) + "+" + std::to_string(p.steps) + " " + text + " /" +
                                          std::to_string(maxLength));
    }
    void ValueField(const ReportPos& p, int field, const std::string& text, int maxLength) override {
        Add("value", p.row, p.column, std::to_string(field) + "+" + std::to_string(p.steps) + " " + text + " /" +
                                          std::to_string(maxLength));
    }
    void PanelButton(const ReportPos& p, int button, const std::string& caption) override {
        Add("button", p.row, p.column, std::to_string(button) + " " + caption);
    }
    // Booleans fill the row and column slots as 0 or 1: show true, first false records
    // "descriptions r1 c0: ".
    void ShowDescriptionFields(bool show, bool first) override { Add("descriptions", show, first, ""); }
    void ShowValueFields(bool show) override { Add("values", show, 0, ""); }

    // The lines that start with prefix.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    void Add(const char* what, int a, int b, const std::string& text) {
        lines.push_back(std::string(what) + " r" + std::to_string(a) + " c" + std::to_string(b) + ": " + text);
    }
    bool printing_;
};

}  // namespace tickwell
