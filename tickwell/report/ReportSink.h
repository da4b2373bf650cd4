#pragma once
// Where the results report draws: the report computes every line, its place
// in text rows and columns of the report font and its font; a sink turns
// them into output. The results view and the printer drive a device-context
// sink (rows x line height, columns x average character width of the font in
// use); tests record the calls. Every text is UTF-8: the report converts plan
// texts from Windows-1252 and names with NameForDisplay before they get here.

#include <string>
#include <vector>

#include "platform/text/cp1252.h"

namespace tickwell {

// The columns of a page in the body font.
inline constexpr int kReportColumns = 160;

// Report fonts (the view's report font set).
enum : int { kReportBodyFont = 0, kReportTableTitleFont = 2, kReportTitleBlockFont = 6 };

// A place on the page: y = row x lineHeight + steps x (lineHeight + lineHeight / 2),
// x = column x charWidth. The steps are the 1.5-line spacing of the panel's
// edit fields on the screen.
struct ReportPos {
    int row = 0;
    int column = 0;
    int steps = 0;
};

// A tab stop: leftAligned starts the piece at the column, else the piece
// ends at the column (right-aligned).
struct TabStop {
    int column;
    int leftAligned;
};

class ReportSink {
public:
    virtual ~ReportSink() = default;

    // True on a printer DC: the printed forms of the sections.
    virtual bool IsPrinting() const = 0;
    // Selects a report font; unless keepMetrics, rows and columns follow its metrics from now on.
    virtual void SelectFont(int font, bool keepMetrics) = 0;
    // One text at a place.
    virtual void Text(const ReportPos& pos, const std::string& text) = 0;
    // One text centred on column 80 (starting at column 80 - length / 2, not below 0).
    virtual void CentredText(int row, const std::string& text) = 0;
    // Piece i drawn at tabs[i], two rows high.
    virtual void Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) = 0;
    // A text ending at column rightColumn (table cells).
    virtual void RightAlignedCell(int row, int rightColumn, const std::string& text) = 0;
    // A horizontal line across the page frame, half a line below the row's top.
    virtual void Rule(int row) = 0;
    // The white background behind an on-screen table: from half a character
    // left of column, row to endColumn, endRow + a quarter line.
    virtual void FillTableBackground(int column, int row, int endColumn, int endRow) = 0;
    // The page frame (the page rectangle shrunk by 10 units each side).
    virtual void PageBorder() = 0;
    // The report logo across the frame, lines 1 to 6 (printing).
    virtual void Logo() = 0;
    // The product title line of a printed page: in the title-block font,
    // centred on column 80 of the body font, at row 88 of the body font.
    virtual void TitleBlock(const std::string& text) = 0;

    // The results panel on the screen. Description fields 1-9 hold the
    // header texts; buttons 200-203 are the panel's "Edit" buttons.
    virtual void TextField(const ReportPos& pos, int field, const std::string& text, int maxLength) = 0;
    // Value field 1-36 of the plan page (plan limits), with its text.
    virtual void ValueField(const ReportPos& pos, int field, const std::string& text, int maxLength) = 0;
    virtual void PanelButton(const ReportPos& pos, int button, const std::string& caption) = 0;
    // The columns a panel field for maxLength characters takes: on the screen
    // the room its text needs in the field's font, never fewer than maxLength.
    virtual int FieldColumns(int maxLength) { return maxLength; }
    // The columns a text takes in the font in use (at least its length in an
    // output of fixed cells).
    virtual int TextColumns(const std::string& text) { return static_cast<int>(platform::Utf8Length(text)); }
    // The first column at the page frame's right edge, in the font in use.
    virtual int FrameEndColumn() { return kReportColumns; }
    // Shows or hides the description fields (button 200 only on the first page).
    virtual void ShowDescriptionFields(bool show, bool firstPage) = 0;
    // Shows or hides the plan page's value fields and buttons 201-203.
    virtual void ShowValueFields(bool show) = 0;

    // A printed page over several sheets (PrintedSheets). The rows of the
    // body font a sheet has above its footer, from the page's top.
    virtual int SheetRows() { return kUnlimitedSheetRows; }
    // Rows [0, rows) are the page's heading, printed on every sheet.
    virtual void SheetHeading(int rows) { (void)rows; }
    // A band of the page starts at row: it stands whole on a sheet where it
    // fits on one, and its first keepRows rows always stand together.
    virtual void Band(int row, int keepRows) { (void)row, (void)keepRows; }
    static constexpr int kUnlimitedSheetRows = 1 << 20;
};

}  // namespace tickwell
