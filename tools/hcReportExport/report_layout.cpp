/*
 * Turns a parsed Report into pages of positioned text, rule, box and image items. LayOutReport
 * passes a Composer first through the title block, then through each section the template lists,
 * in the template's order. The section functions build field grids, tables and lines. The Composer
 * keeps a vertical cursor on the last page and opens a new page when the next block would cross
 * the bottom margin. Text widths come from the TextMeasurer, and each text is cut with Fit to the
 * room it has. Finish must be called last: it adds a footer with the page count to every page and
 * moves the pages out.
 */
#include "tools/hcReportExport/report_layout.h"

#include <algorithm>
#include <utility>

#include "platform/text/cp1252.h"

namespace report {

namespace {

// Colours are red, green and blue fractions from 0 to 1, the values the PDF writer hands to
// cairo_set_source_rgb.
constexpr Color kBlack{0, 0, 0};
constexpr Color kPass{0.0, 0.45, 0.0};
constexpr Color kFail{0.8, 0.0, 0.0};
constexpr Color kShade{0.88, 0.88, 0.88};
constexpr Color kMuted{0.35, 0.35, 0.35};
// Points between a cell's text and each edge of its column: a column's natural width adds twice
// this to its widest text, and PlaceCell fits the text into the width less twice this.
constexpr double kCellPad = 5.0;

// A default Cell holds empty black text, and TextAt places no item for empty text, so an empty
// cell draws nothing.
struct Cell {
    std::string text;
    Color color = kBlack;
};
// The header count sets the number of columns. A row with fewer cells leaves the later columns
// blank, and cells beyond the headers are never drawn.
struct Table {
    std::vector<std::string> headers;
    std::vector<std::vector<Cell>> rows;
};

// Only spaces are trimmed, not tabs. Empty or all-space input gives an empty string, and "  3 "
// gives "3".
std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A pass/fail mark as shown: "PASS" in green, "FAIL" in red, else nothing.
Cell MarkCell(std::string_view mark) {
    // Only the exact marks "P" and "F" match; "p" or "PASS" give an empty cell.
    if (mark == "P") return {"PASS", kPass};
    if (mark == "F") return {"FAIL", kFail};
    return {};
}

// "1" shows as Yes and "0" as No; any other value, empty included, is shown as it is.
std::string YesNo(std::string_view flag) {
    return flag == "1" ? "Yes" : flag == "0" ? "No" : std::string(flag);
}

// Places items on pages from top to bottom, starting a new page when the next
// block does not fit.
class Composer {
public:
    // Opening the first page here means pages_ is never empty, so pages_.back() in Right, Bottom
    // and Add always has a page.
    Composer(const Template& layout, const TextMeasurer& measurer) : t_(layout), measure_(measurer) { NewPage(); }

    double Left() const { return t_.marginLeft; }
    // Measured on the current page, so a landscape page, whose width PageWidth takes from its
    // flag, widens the text area.
    double Right() const { return PageWidth(pages_.back(), t_) - t_.marginRight; }
    double Width() const { return Right() - Left(); }
    double Bottom() const { return PageHeight(pages_.back(), t_) - t_.marginBottom; }
    double Y() const { return y_; }
    void Skip(double h) { y_ += h; }
    // True while the cursor has not moved below the top margin, which is where NewPage leaves it.
    bool AtPageTop() const { return y_ <= t_.marginTop; }

    // A line takes 1.35 times the font size: a 10-point font gives 13.5 points.
    double LineHeight(FontRole role) const { return t_.Font(role).size * 1.35; }
    double TextWidth(FontRole role, std::string_view text) const { return measure_.Width(t_.Font(role), text); }

    void NewPage(bool landscape = false) {
        pages_.emplace_back();
        pages_.back().landscape = landscape;
        y_ = t_.marginTop;
    }
    // Starts a new page unless h more points fit on this one.
    void Need(double h) {
        // No break happens at the top of a page, so a block taller than a whole page is placed and
        // runs past the margin instead of opening page after page.
        if (y_ + h > Bottom() && !AtPageTop()) NewPage();
    }

    void Add(Item item) { pages_.back().items.push_back(std::move(item)); }
    void TextAt(double x, double baseline, FontRole role, std::string text, Color color = kBlack) {
        // Empty text adds no item; the caller still moves the cursor as it decides.
        if (!text.empty()) Add(TextItem{x, baseline, role, std::move(text), color});
    }
    // One line of text at the cursor, cut to the width when it is too long;
    // an empty text takes no room.
    void Line(FontRole role, std::string_view text, double indent = 0, Color color = kBlack) {
        if (text.empty()) return;
        // The baseline sits one font size below the cursor. A 10-point line at y 100 has its
        // baseline at 110 and leaves the cursor at 113.5. The baseline is kept so that a mark can
        // later be set on the same line.
        Need(LineHeight(role));
        lastBaseline_ = y_ + t_.Font(role).size;
        TextAt(Left() + indent, lastBaseline_, role, Fit(role, text, Width() - indent), color);
        y_ += LineHeight(role);
    }
    double LastBaseline() const { return lastBaseline_; }
    // The rule is drawn at the cursor across the text width, and the cursor does not move.
    void Rule(double width = 0.5) { Add(RuleItem{Left(), y_, Right(), y_, width}); }

    void Heading(const std::string& title) {
        // Room for the heading, its rule gap and three text lines is asked for, so a heading is
        // not left alone at the foot of a page.
        const double h = LineHeight(FontRole::Heading) + 4 + 3 * LineHeight(FontRole::Text);  // keep with content
        Need(h);
        // Eight points of space separate a heading from what comes before it, but not at the top
        // of a page.
        if (!AtPageTop()) y_ += 8;
        Line(FontRole::Heading, title);
        Rule(0.8);
        y_ += 4;
    }
    void SubHeading(const std::string& title) {
        Need(LineHeight(FontRole::Label) + 3 * LineHeight(FontRole::Text));
        y_ += 3;
        Line(FontRole::Label, title);
    }

    // Label/value pairs in a grid of `columns` pairs a row.
    void FieldGrid(const std::vector<std::pair<std::string, std::string>>& fields, int columns = 2) {
        // For a 500-point width and two columns, each cell is 250 points wide. The label part is
        // the widest label plus the padding, but never more than 125 points, and the value gets
        // the rest less the padding.
        const double cellWidth = Width() / columns;
        double labelWidth = 0;
        for (const auto& [label, value] : fields) labelWidth = std::max(labelWidth, TextWidth(FontRole::Label, label));
        labelWidth = std::min(labelWidth + kCellPad, cellWidth / 2);
        const double h = LineHeight(FontRole::Text);
        for (std::size_t i = 0; i < fields.size(); i += columns) {
            // Each row of pairs asks for its own line, so a long grid breaks between rows.
            Need(h);
            for (int c = 0; c < columns && i + c < fields.size(); ++c) {
                const double x = Left() + c * cellWidth;
                const auto& [label, value] = fields[i + c];
                // Labels and values both take their baseline from the Text font's size, so a pair
                // stays on one line even when the Label font has a different size.
                TextAt(x, y_ + t_.Font(FontRole::Text).size, FontRole::Label, Fit(FontRole::Label, label, labelWidth));
                TextAt(x + labelWidth, y_ + t_.Font(FontRole::Text).size, FontRole::Text,
                       Fit(FontRole::Text, value, cellWidth - labelWidth - kCellPad));
            }
            y_ += h;
        }
    }

    // A table with a shaded heading row, repeated on each page it spans. The
    // first column is left-aligned, the others centred.
    void PlaceTable(const Table& table) {
        // A column's natural width is the widest of its header in the Label font and its cells in
        // the Text font, plus padding on both sides.
        const std::size_t n = table.headers.size();
        std::vector<double> widths(n, 0.0);
        for (std::size_t c = 0; c < n; ++c) {
            widths[c] = TextWidth(FontRole::Label, table.headers[c]);
            for (const auto& row : table.rows)
                if (c < row.size()) widths[c] = std::max(widths[c], TextWidth(FontRole::Text, row[c].text));
            widths[c] += 2 * kCellPad;
        }
        double total = 0;
        for (double w : widths) total += w;
        // Columns that are too wide together are shrunk in proportion: 600 points of columns on a
        // 500-point width are each scaled by 5/6, and Fit then cuts the cell texts that no longer
        // fit.
        if (total > Width())
            for (double& w : widths) w *= Width() / total;
        // The heading row is in the label type: a row is as high as the larger of the two.
        const double rowHeight = std::max(LineHeight(FontRole::Text), LineHeight(FontRole::Label)) + 3;
        // Two rows are asked for, so the heading row never ends a page without a data row under
        // it.
        Need(2 * rowHeight);
        HeaderRow(table.headers, widths, rowHeight);
        for (const auto& row : table.rows) {
            // Before each data row that would cross the bottom margin, a new page is opened and
            // the heading row is drawn again with the same widths.
            if (y_ + rowHeight > Bottom()) {
                NewPage();
                HeaderRow(table.headers, widths, rowHeight);
            }
            double x = Left();
            for (std::size_t c = 0; c < n && c < row.size(); ++c) {
                PlaceCell(x, widths[c], FontRole::Text, row[c].text, row[c].color, c == 0);
                x += widths[c];
            }
            y_ += rowHeight;
        }
        // The closing rule spans the columns. After any scaling their sum is at most the text
        // width, which the min keeps.
        Add(RuleItem{Left(), y_, Left() + std::min(total, Width()), y_, 0.5});
        y_ += 4;
    }

    // The picture fitted into the rest of the page, centred, keeping its shape.
    void Picture(const std::string& path, const platform::image::Image& bitmap) {
        // The scale is the smaller of the width ratio and the height ratio. A 1000 by 500 picture
        // with a 500-point width and 400 points of room gets scale 0.5 and is drawn at 500 by 250.
        const double room = Bottom() - y_;
        const double scale = std::min(Width() / bitmap.width, room / bitmap.height);
        const double w = bitmap.width * scale, h = bitmap.height * scale;
        Add(ImageItem{Left() + (Width() - w) / 2, y_, w, h, path});
        y_ += h;
    }

    // "Page n of N" and the report's file name below the bottom margin line.
    // A footer type too large for the margin, or no margin at all, still
    // stands on the paper, and the line stays above the footer's texts.
    std::vector<Page> Finish(const std::string& footerLeft) {
        const int count = static_cast<int>(pages_.size());
        // With an 842-point page, a 40-point bottom margin and an 8-point footer, the margin line
        // is at 802, the baseline at min(818, 840) = 818 and the rule at min(806, 810) = 806. With
        // no margin, the baseline is capped at 840 and the rule at min(846, 832) = 832.
        const double footerSize = t_.Font(FontRole::Small).size;
        for (int i = 0; i < count; ++i) {
            const double right = PageWidth(pages_[i], t_) - t_.marginRight;
            const double bottom = PageHeight(pages_[i], t_) - t_.marginBottom;
            const double baseline = std::min(bottom + footerSize + 8, PageHeight(pages_[i], t_) - 2);
            const double line = std::min(bottom + 4, baseline - footerSize);
            const std::string number = "Page " + std::to_string(i + 1) + " of " + std::to_string(count);
            auto& items = pages_[i].items;
            items.emplace_back(RuleItem{Left(), line, right, line, 0.3});
            // The file name gets at most half the width between the margins, so it stays clear of
            // the page number.
            if (!footerLeft.empty())
                items.emplace_back(TextItem{Left(), baseline, FontRole::Small,
                                            Fit(FontRole::Small, footerLeft, (right - Left()) / 2), kMuted});
            // The page number ends at the right margin but never starts left of the left margin.
            items.emplace_back(TextItem{std::max(Left(), right - TextWidth(FontRole::Small, number)), baseline,
                                        FontRole::Small, number, kMuted});
        }
        // The pages are moved out, so the Composer has none left after this.
        return std::move(pages_);
    }

    // The text on one line, cut with "..." so that it fits the width.
    // Line breaks in a value (a plan text may hold them) become spaces first.
    std::string Fit(FontRole role, std::string_view text, double width) const {
        std::string cut(text);
        // Tabs are turned into spaces as well as line breaks.
        std::replace_if(
            cut.begin(), cut.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
        // A text that already fits is returned without "...".
        if (TextWidth(role, cut) <= width) return cut;
        // One character is dropped at a time until the text with "..." fits. When even "..." alone
        // is too wide, the result is just "...".
        while (!cut.empty() && TextWidth(role, cut + "...") > width) {
            // Drop the last whole UTF-8 character: its continuation bytes, then its first byte.
            while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
            if (!cut.empty()) cut.pop_back();
        }
        return cut + "...";
    }

private:
    // The shaded box spans the sum of the column widths, the header texts use the Label font, and
    // the cursor moves down one row.
    void HeaderRow(const std::vector<std::string>& headers, const std::vector<double>& widths, double rowHeight) {
        double total = 0;
        for (double w : widths) total += w;
        Add(BoxItem{Left(), y_, total, rowHeight, kShade});
        double x = Left();
        for (std::size_t c = 0; c < headers.size(); ++c) {
            PlaceCell(x, widths[c], FontRole::Label, headers[c], kBlack, c == 0);
            x += widths[c];
        }
        y_ += rowHeight;
    }
    void PlaceCell(double x, double width, FontRole role, const std::string& text, Color color, bool leftAligned) {
        const std::string shown = Fit(role, text, width - 2 * kCellPad);
        // A centred cell places its text at half the leftover width: a 60-point text in a
        // 100-point column starts 20 points in.
        const double textX = leftAligned ? x + kCellPad : x + (width - TextWidth(role, shown)) / 2;
        // The baseline is 1.5 points below the row top plus the font size, so the text sits inside
        // the 3 points a row adds to its line height.
        TextAt(textX, y_ + 1.5 + t_.Font(role).size, role, shown, color);
    }

    // These are references: the Template and the measurer must outlive the Composer.
    const Template& t_;
    const TextMeasurer& measure_;
    std::vector<Page> pages_;
    // The cursor is the top of the next line, in points from the top edge of the current page.
    double y_ = 0;
    // This is the baseline of the most recent Line call; it is read by ContactTable to set a
    // coloured mark on that line.
    double lastBaseline_ = 0;
};

// ----- The sections -----

void TitleBlock(Composer& page, const Report& r, const Template& t, const ImageStore& images) {
    const double top = page.Y();
    double textLeft = page.Left();
    // The logo's box as the template gives it, within the page: the block and
    // the rule under it stay on the first page.
    const double logoWidth = std::min(t.logoWidth, page.Width());
    const double logoHeight = std::min(t.logoHeight, page.Bottom() - top - 10);
    const auto logo = images.find(r.logo);
    // The logo is drawn only when it was loaded and its box has size. It is scaled to fit the box
    // while keeping its shape, and the texts then start 14 points to its right.
    if (logo != images.end() && logoWidth > 0 && logoHeight > 0) {
        const platform::image::Image& b = logo->second;
        const double scale = std::min(logoWidth / b.width, logoHeight / b.height);
        page.Add(ImageItem{page.Left(), top, b.width * scale, b.height * scale, logo->first});
        textLeft += b.width * scale + 14;
    }
    // The block is as tall as the logo box or as the title plus two text lines, whichever is
    // larger. The cursor skips that height plus 6 before the rule, so the texts placed at fixed
    // heights stay above the rule.
    const double blockHeight =
        std::max(logoHeight, page.LineHeight(FontRole::Title) + 2 * page.LineHeight(FontRole::Text));
    const double titleSize = t.Font(FontRole::Title).size;
    page.TextAt(textLeft, top + titleSize + 4, FontRole::Title, t.title);
    const std::string version = r.info.Get("programversion");
    // The version line lies one text line plus 2 points below the title's baseline, and the date
    // line one more text line below. A missing value leaves its line blank without moving the
    // others.
    double y = top + titleSize + 4 + page.LineHeight(FontRole::Text) + 2;
    if (!version.empty()) page.TextAt(textLeft, y, FontRole::Text, "Program version " + version, kMuted);
    y += page.LineHeight(FontRole::Text);
    const std::string& reportDate = r.info.Get("reportdatetime");
    if (!reportDate.empty()) page.TextAt(textLeft, y, FontRole::Text, "Report printed " + reportDate, kMuted);
    page.Skip(blockHeight + 6);
    page.Rule(1.2);
    page.Skip(4);
}

void HeaderSection(Composer& page, const Report& r, const std::string& title) {
    const Fields& f = r.info;
    page.Heading(title);
    // The pairs fill two columns row by row: Company and Test File share the first row. An empty
    // value draws no text but still takes its place in the grid.
    page.FieldGrid({{"Company", f.Get("company")},
                    {"Test File", platform::NameForDisplay(f.Get("filename"))},
                    {"Station", f.Get("station")},
                    {"Test Date", f.Get("testdatetime")},
                    {"Circuit", f.Get("circuit")},
                    {"Operator", f.Get("operatorname")},
                    {"Manufacturer", f.Get("manufacturer")},
                    {"Comment 1", f.Get("comment1")},
                    {"Model", f.Get("model")},
                    {"Comment 2", f.Get("comment2")},
                    {"Serial Number", f.Get("serialnumber")}});
}

void SummarySection(Composer& page, const Report& r, const std::string& title) {
    const Fields& d = r.data;
    const Fields& tr = r.travel.fields;
    // These eleven fields are always shown; the optional ones below are appended after them in the
    // grid.
    std::vector<std::pair<std::string, std::string>> fields = {{"Test Type", d.Get("testtype")},
                                                               {"Operations", d.Get("numoperations")},
                                                               {"Resistors", YesNo(d.Get("resistor"))},
                                                               {"Travel Override", YesNo(d.Get("traveloverride"))},
                                                               {"Distance Unit", d.Get("distanceunit")},
                                                               {"Velocity Unit", d.Get("velocityunit")},
                                                               {"Shot Length", tr.Get("shotlength")},
                                                               {"Trigger", tr.Get("trigger")},
                                                               {"V1 Nominal", tr.Get("v1nominal")},
                                                               {"V1 Minimum", tr.Get("v1min")},
                                                               {"Initiator Current", tr.Get("initiatorcurrent")}};
    // The probe time stands once, in the contacts section of the shots that
    // measure it (the ctanalysis part), not here for every type.
    // Values that only some test types carry.
    if (!d.Get("testcurrent").empty()) fields.emplace_back("Test Current", d.Get("testcurrent"));
    if (!d.Get("teststaticresistance").empty()) fields.emplace_back("Static Resistance", d.Get("teststaticresistance"));
    // Touch k and Wipe k are added together when either one has a value, so the two stay side by
    // side in the two-column grid.
    for (int k = 1; k <= 3; ++k) {
        const std::string touch = d.Get("slowclosetouch" + std::to_string(k));
        const std::string wipe = d.Get("slowclosewipe" + std::to_string(k));
        if (!touch.empty() || !wipe.empty()) {
            fields.emplace_back("Touch " + std::to_string(k), touch);
            fields.emplace_back("Wipe " + std::to_string(k), wipe);
        }
    }
    // All six transition fields are added when the flag is "1", even when some of them are empty.
    if (d.Get("iskr3100g3") == "1") {
        for (int k = 1; k <= 3; ++k) {
            fields.emplace_back("V2 Transition " + std::to_string(k), d.Get("v2transition" + std::to_string(k)));
            fields.emplace_back("V3 Transition " + std::to_string(k), d.Get("v3transition" + std::to_string(k)));
        }
    }
    page.Heading(title);
    page.FieldGrid(fields);
    page.Skip(2);
    // An empty delay or insertion-resistor text takes no line.
    page.Line(FontRole::Text, tr.Get("delay"));
    page.Line(FontRole::Text, tr.Get("insertionresistor"));
}

// A table of plan limits: one row per (label, element stem), one column per
// (prefix, suffix) around the stem: the cell of stem "ctopen" and column
// ("", "low") is the element ctopenlow.
using Affixes = std::pair<std::string, std::string>;
// The element name is prefix, stem and suffix joined. The stem "stroke" in the column ("open",
// "low") reads openstrokelow. Each row has the label cell plus one cell per column, so there
// should be one header more than there are columns.
Table LimitTable(const Fields& plan, std::vector<std::string> headers, const std::vector<Affixes>& columns,
                 const std::vector<std::pair<std::string, std::string>>& rows) {
    Table table{std::move(headers), {}};
    for (const auto& [label, stem] : rows) {
        std::vector<Cell> cells{{label}};
        for (const auto& [prefix, suffix] : columns) cells.push_back({plan.Get(prefix + stem + suffix)});
        table.rows.push_back(std::move(cells));
    }
    return table;
}

void TestPlanSection(Composer& page, const Report& r, const std::string& title) {
    const Fields& p = r.plan;
    const std::string unit = r.data.Get("distanceunit");
    const std::string velocityUnit = r.data.Get("velocityunit");
    page.Heading(title);
    page.PlaceTable(LimitTable(
        p, {"Contact Time (ms)", "Low", "High", "Delta"}, {{"", "low"}, {"", "high"}, {"", "delta"}},
        {{"Open", "ctopen"}, {"Open Resistor", "ctopenres"}, {"Close", "ctclose"}, {"Close Resistor", "ctcloseres"}}));
    page.PlaceTable(LimitTable(
        p, {"On Time (ms)", "Low", "High"}, {{"", "low"}, {"", "high"}},
        {{"Live", "ctlive"}, {"Live Resistor", "ctliveres"}, {"Dead", "ctdead"}, {"Dead Resistor", "ctdeadres"}}));
    page.PlaceTable(LimitTable(p, {"Travel Limits", "Open Low", "Open High", "Close Low", "Close High"},
                               {{"open", "low"}, {"open", "high"}, {"close", "low"}, {"close", "high"}},
                               {{"Stroke (" + unit + ")", "stroke"},
                                {"Velocity (" + velocityUnit + ")", "velocity"},
                                {"Overtravel (" + unit + ")", "overtravel"},
                                {"Bounce Back (" + unit + ")", "bounceback"}}));
    page.Line(FontRole::Text, p.Get("manualstroke"));
    page.Line(FontRole::Text, p.Get("rotaryencoder"));
    // Both analysis-point lines are shown when the plan has openap1, whatever the close points
    // hold.
    if (p.Has("openap1")) {
        page.Line(FontRole::Text, "Open analysis points: AP1 " + p.Get("openap1") + ",  AP2 " + p.Get("openap2"));
        page.Line(FontRole::Text, "Close analysis points: AP1 " + p.Get("closeap1") + ",  AP2 " + p.Get("closeap2"));
    }
}

void ContactTable(Composer& page, const ContactSection& s, const std::string& unit) {
    bool bounce = false, marks = false, overridden = false;
    // The optional columns are chosen over all the points, so every row has the same cells: one
    // point with a bounce adds the Bounce column for all of them.
    for (const ContactPoint& point : s.points) {
        bounce = bounce || point.hasBounce;
        marks = marks || IsMark(point.passFail);
        overridden = overridden || (!point.time.empty() && point.time.front() == '*');
    }
    // The header order here matches the order in which each row's cells are pushed below.
    Table table{{"Channel", "Time (ms)"}, {}};
    if (bounce) table.headers.push_back("Bounce (ms)");
    table.headers.push_back("Cycles");
    if (s.single) table.headers.push_back("Wipe (" + unit + ")");
    if (marks) table.headers.push_back("Result");
    for (const ContactPoint& point : s.points) {
        std::vector<Cell> row{{"C" + Trim(point.channel)}, {point.time}};
        if (bounce) row.push_back({point.bounce});
        row.push_back({point.cycle});
        if (s.single) row.push_back({point.wipe});
        if (marks) row.push_back(MarkCell(point.passFail));
        table.rows.push_back(std::move(row));
    }
    page.SubHeading(Trim(s.title));
    page.PlaceTable(table);
    if (overridden) page.Line(FontRole::Small, "* time set by an override", 0, kMuted);
    // The spread line; its pass/fail mark, when it has one, is coloured. A
    // spread too long for the line is cut so that the mark still shows after
    // it, and the mark never starts past the margin.
    const std::string& delta = s.delta;
    // Eight is the length of "(P/F) = ". The mark is whatever follows it, and the coloured form is
    // used only when IsMark accepts it.
    const std::size_t markAt = delta.find("(P/F) = ");
    if (markAt != std::string::npos && markAt + 8 < delta.size() && IsMark(delta.substr(markAt + 8))) {
        const Cell mark = MarkCell(delta.substr(markAt + 8));
        const double markWidth = page.TextWidth(FontRole::Text, mark.text);
        // The spread, with three spaces as a gap, is fitted into the width less the mark's width,
        // leaving room for the mark on the same line.
        const std::string spread =
            page.Fit(FontRole::Text, Trim(delta.substr(0, markAt)) + "   ", page.Width() - markWidth);
        page.Line(FontRole::Text, spread);
        const double afterSpread = page.Left() + page.TextWidth(FontRole::Text, spread);
        // The mark is placed right after the spread, moved left when it would cross the right
        // margin, but never left of the left margin. It goes on the baseline Line just used.
        const double markX = std::max(page.Left(), std::min(afterSpread, page.Right() - markWidth));
        page.TextAt(markX, page.LastBaseline(), FontRole::Text, mark.text, mark.color);
    } else {
        page.Line(FontRole::Text, Trim(delta));
    }
}

void OnTimeTable(Composer& page, const OnTimeSection& s) {
    Table table{{"Channel", "Time (ms)", "Cycles"}, {}};
    // The Result column and its marks appear only when the section asks for them.
    if (s.showPassFail) table.headers.push_back("Result");
    for (const OnTimeRow& row : s.rows) {
        std::vector<Cell> cells{{"C" + Trim(row.channel)}, {row.time}, {row.cycle}};
        if (s.showPassFail) cells.push_back(MarkCell(row.passFail));
        table.rows.push_back(std::move(cells));
    }
    page.SubHeading(s.title);
    page.PlaceTable(table);
}

void ContactsSection(Composer& page, const Report& r, const std::string& title) {
    if (r.sections.empty()) return;  // SLOW CLOSE and STATIC RESISTANCE have none
    page.Heading(title);
    const std::string unit = r.data.Get("distanceunit");
    // Sections are shown in the report's order. A probe section is a single line, and the contact
    // and on-time sections are tables under their own subheadings.
    for (const Section& section : r.sections) {
        if (const auto* probe = std::get_if<ProbeSection>(&section))
            page.Line(FontRole::Text, "Probe Time: " + probe->probeTime);
        else if (const auto* contact = std::get_if<ContactSection>(&section))
            ContactTable(page, *contact, unit);
        else if (const auto* onTime = std::get_if<OnTimeSection>(&section); onTime && r.data.Get(onTime->tag) != "0")
            OnTimeTable(page, *onTime);  // a table the report flags absent ("0") is not shown
    }
}

void TravelSection(Composer& page, const Report& r, const std::string& title) {
    const TravelInfo& t = r.travel;
    const std::string unit = r.data.Get("distanceunit");
    const std::string velocityUnit = r.data.Get("velocityunit");
    // A dual shot shows its peak-to-peak travel, a single operation its
    // travel table; the entries a dual report carries measure nothing. A shot
    // with neither (no travel channel, SLOW CLOSE, STATIC RESISTANCE) has no
    // travel section.
    const bool dual = r.data.Get("testdual") == "1";
    // Peaks are used only for a dual shot and entries only for a single one, so a dual report's
    // entries are never shown.
    const bool peaks = dual && !t.peaks.empty();
    const bool entries = !dual && !t.entries.empty();
    if (!peaks && !entries) return;
    page.Heading(title);
    if (peaks) {
        Table peaks{{"Channel", "Peak to Peak (" + unit + ")"}, {}};
        for (const TravelPeak& peak : t.peaks) peaks.rows.push_back({{"T" + peak.channel}, {peak.distance}});
        page.PlaceTable(peaks);
    }
    if (entries) {
        // When any entry carries any mark, each value column is followed by a mark column with an
        // empty header, giving 1 + 5 × 2 = 11 columns; otherwise there are 6.
        bool marks = false;
        for (const TravelEntry& e : t.entries)
            for (const std::string* m : {&e.travelPassFail, &e.velocityPassFail, &e.overtravelPassFail,
                                         &e.bounceBackPassFail, &e.actualStrokePassFail})
                marks = marks || IsMark(*m);
        // Short headings keep the eleven columns on the page; the units go above.
        page.Line(FontRole::Small, "Distances in " + unit + ", velocities in " + velocityUnit, 0, kMuted);
        const std::vector<std::string> names = {"Stroke", "Velocity", "Overtravel", "Bounce Back", "Actual Stroke"};
        Table table{{"Channel"}, {}};
        for (const std::string& name : names) {
            table.headers.push_back(name);
            if (marks) table.headers.push_back("");
        }
        for (const TravelEntry& e : t.entries) {
            std::vector<Cell> row{{"T" + e.id}};
            // Each value is paired with its own mark so that the cells follow the header order
            // built above.
            const std::pair<const std::string*, const std::string*> values[] = {
                {&e.travel, &e.travelPassFail},
                {&e.velocity, &e.velocityPassFail},
                {&e.overtravel, &e.overtravelPassFail},
                {&e.bounceBack, &e.bounceBackPassFail},
                {&e.actualStroke, &e.actualStrokePassFail}};
            for (const auto& [value, mark] : values) {
                row.push_back({*value});
                if (marks) row.push_back(MarkCell(*mark));
            }
            table.rows.push_back(std::move(row));
        }
        page.PlaceTable(table);
    }
    // An empty velocity text takes no line; the encoder and analysis-point lines appear only when
    // the report has them.
    page.Line(FontRole::Text, t.fields.Get("velocity"));
    if (!t.fields.Get("rotaryencoder").empty())
        page.Line(FontRole::Text, "Rotary Encoder: " + t.fields.Get("rotaryencoder"));
    if (t.fields.Has("AP1"))
        page.Line(FontRole::Text, "Analysis points: AP1 " + t.fields.Get("AP1") + ",  AP2 " + t.fields.Get("AP2"));
}

// Only the first "%d" is replaced: "Graph page %d" for page 2 gives "Graph page 2", and a pattern
// without "%d" is used as it is.
std::string PageImageTitle(const std::string& pattern, int page) {
    std::string title = pattern;
    const std::size_t at = title.find("%d");
    if (at != std::string::npos) title.replace(at, 2, std::to_string(page));
    return title;
}

void ImagesSection(Composer& page, const Report& r, const std::string& title, const ImageStore& images) {
    // Each page image starts its own page, landscape when the loaded image is wider than tall. Its
    // title uses Line rather than Heading, so it has no rule under it.
    for (const PageImage& image : r.images) {
        const auto found = images.find(image.path);
        page.NewPage(found != images.end() && found->second.width > found->second.height);
        page.Line(FontRole::Heading, PageImageTitle(title, image.page));
        page.Skip(4);
        // An image that was not loaded gets a red line naming its path in place of the picture.
        if (found != images.end())
            page.Picture(found->first, found->second);
        else
            page.Line(FontRole::Text, "The page image could not be read: " + image.path, 0, kFail);
    }
}

}  // namespace

std::vector<Page> LayOutReport(const Report& report, const Template& layout, const ImageStore& images,
                               const TextMeasurer& measurer) {
    // The title block always comes first. The sections then follow in the template's order, each
    // drawn by its own function when its kind appears.
    Composer page(layout, measurer);
    TitleBlock(page, report, layout, images);
    for (const TemplateSection& section : layout.sections) {
        switch (section.kind) {
            case SectionKind::Header:
                HeaderSection(page, report, section.title);
                break;
            case SectionKind::Summary:
                SummarySection(page, report, section.title);
                break;
            case SectionKind::TestPlan:
                // The older report form has no switch and always shows the plan.
                if (report.data.Get("printtestplan") != "0") TestPlanSection(page, report, section.title);
                break;
            case SectionKind::Contacts:
                ContactsSection(page, report, section.title);
                break;
            case SectionKind::Travel:
                TravelSection(page, report, section.title);
                break;
            case SectionKind::Images:
                ImagesSection(page, report, section.title, images);
                break;
        }
    }
    // The shot's name whole: a TAB or CR it holds shows as its mark.
    return page.Finish(platform::NameForDisplay(report.info.Get("filename")));
}

}  // namespace report
