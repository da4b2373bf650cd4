/*
 * Turns the report writers' simple calls into CXLAutomation calls: each cell gets the text format
 * before its value, numbers are formatted here as text, and the label/value listing advances its
 * own row counter. The facade owns its driver, so Quit and SaveAs act on the one workbook that
 * driver opened.
 */
#include "framework/excel/XLEzAutomation.h"

#include <charconv>
#include <cmath>

#include "platform/xlsx/workbook.h"

namespace {

// printf's "%d" and "%lf" without the process locale's say on the decimal point.
std::string FormatInt(int value) { return std::to_string(value); }

// A value that is not a finite number leaves its cell blank.
std::string FormatDouble(double value) {
    if (!std::isfinite(value)) return {};
    char text[400];  // "%lf" of the largest double has 309 digits before the point
    // Fixed notation with six decimals gives "%lf" digits with a decimal point: 2.5 gives
    // "2.500000", and -0.0000004 rounds to "-0.000000", keeping its sign.
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    // A failed conversion leaves the cell blank, as a non-finite value does.
    return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

// Delegates so that both constructors fill automation through one path.
CXLEzAutomation::CXLEzAutomation() : CXLEzAutomation(std::make_unique<CXLAutomation>()) {}

// A null driver is replaced by a new one, so automation is never null after construction.
CXLEzAutomation::CXLEzAutomation(std::unique_ptr<CXLAutomation> ownedAutomation)
    : automation(ownedAutomation ? std::move(ownedAutomation) : std::make_unique<CXLAutomation>()) {}

CXLEzAutomation::~CXLEzAutomation() = default;

bool CXLEzAutomation::SetCellText(int cellRow, int column, const std::string& text, bool utf8) {
    // The format is set even when the text turns out empty, so such a cell keeps "@" with no
    // value; the result is only that of SetCellValue.
    automation->SetNumberFormat(cellRow, column, platform::xlsx::kTextFormat);
    return automation->SetCellValue(cellRow, column, text, utf8);
}

// The one-argument form writes into column 1.
bool CXLEzAutomation::SetCellInt(int cellRow, int value) { return SetCellInt(cellRow, 1, value); }

bool CXLEzAutomation::SetCellInt(int cellRow, int column, int value) {
    return SetCellText(cellRow, column, FormatInt(value));
}

void CXLEzAutomation::WriteLabelValue(const std::string& label, const std::string& text, bool utf8) {
    // The row is taken before it advances, so the value lands beside its label; row 27 with an
    // empty value leaves cell 27,2 blank and row at 28.
    int labelRow = row;
    SetCellText(labelRow, 1, label);
    ++row;
    SetCellText(labelRow, 2, text, utf8);
}

void CXLEzAutomation::WriteLabelInt(int value) { WriteLabelInt("NUM TRAVEL", value); }

void CXLEzAutomation::WriteLabelInt(const std::string& label, int value) { WriteLabelValue(label, FormatInt(value)); }

void CXLEzAutomation::WriteLabelDouble(const std::string& label, double value) {
    WriteLabelValue(label, FormatDouble(value));
}

void CXLEzAutomation::Quit() { automation->Quit(); }

// Empty passwords and no backup are the only arguments the driver's SaveAs accepts.
bool CXLEzAutomation::SaveAs(const std::string& fileName, std::string* reason) {
    return automation->SaveAs(fileName, "", "", false, false, reason);
}

bool CXLEzAutomation::InsertPicture(const std::string& file, int column, int cellRow) {
    // With no move the picture stays on its anchor cell; a 64 x 40 pixel page becomes 96 x 60.
    return automation->InsertPicture(file, column, cellRow, 1.5, 1.5, 0.0, 0.0);
}
