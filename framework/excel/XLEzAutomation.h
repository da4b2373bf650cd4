#pragma once
// The simple spreadsheet facade of the report writers: text cells, and a
// label/value listing (label in column 1, value in column 2) that runs down the
// sheet from `row`. Every cell it writes is text: the cell's number format is
// set to "@" before the value, and an empty value is never written.

#include <memory>
#include <string>

#include "framework/excel/XLAutomation.h"

class CXLEzAutomation {
public:
    // With a driver of its own.
    CXLEzAutomation();
    // With the driver given (a new one when null); the facade owns it.
    explicit CXLEzAutomation(std::unique_ptr<CXLAutomation> automation);
    virtual ~CXLEzAutomation();
    CXLEzAutomation(const CXLEzAutomation&) = delete;
    CXLEzAutomation& operator=(const CXLEzAutomation&) = delete;

    // The text format "@", then the text; the result of writing the text
    // (false for an empty text, which leaves the cell with its format only).
    // With utf8 the text is UTF-8 already (a file name) and is not converted.
    bool SetCellText(int row, int column, const std::string& text, bool utf8 = false);
    // The value as "%d" into column 1 of the row, or into the given column.
    bool SetCellInt(int row, int value);
    bool SetCellInt(int row, int column, int value);

    // The label into column 1 of `row`, `row` advances, then the text into
    // column 2 of the label's row; so a label with an empty value still uses
    // up its row.
    void WriteLabelValue(const std::string& label, const std::string& text, bool utf8 = false);
    // The label "NUM TRAVEL", or the one given, with the value as "%d".
    void WriteLabelInt(int value);
    void WriteLabelInt(const std::string& label, int value);
    // The value as "%lf" (six decimals, decimal point): 2.5 gives "2.500000".
    void WriteLabelDouble(const std::string& label, double value);

    // The driver's operations with the report writers' fixed arguments.
    // Quit: CXLAutomation::Quit.
    void Quit();
    // SaveAs: no passwords, not read-only recommended, no backup; true when
    // the file was written, else reason (if given) says why.
    bool SaveAs(const std::string& fileName, std::string* reason = nullptr);
    // InsertPicture: anchored at the cell, scaled by 1.5 both ways, not moved.
    bool InsertPicture(const std::string& file, int column, int row);

    int row = 1;  // the next row of the label/value listing
    std::unique_ptr<CXLAutomation> automation;
};
