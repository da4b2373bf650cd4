// A shot's whole workbook in both programs, read back cell by cell: the shot
// file opened under the name the input gives, analysed, its workbook written
// as the program writes it and saved as an .xlsx file, then read again as a
// spreadsheet reads it. Checks: the save succeeds; the saved sheet holds
// exactly the cells written, each with its text (escapes decoded, as a
// spreadsheet shows it; an empty text as a blank cell) and its number format;
// no cell shows a value that is not a finite number ("inf", "-nan").
// Input: as shot_report's, the file name up to the first newline, then the
// shot file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "framework/excel/XLEzAutomation.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/named_shot.h"
#include "fuzz/tickwell_side.h"
#include "ostaline/records/reports/ostaExcelReport.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/xlsx/testing/xlsx_reader.h"

namespace {

void CheckWorkbookReadsBack(const ReportValues& values, std::string_view input) {
    CXLEzAutomation sheet;
    ostaExcelReport(values, sheet).Write({});
    const std::string path = fuzz::ScratchFolder() + "/REPORT.xlsx";
    if (!sheet.SaveAs(path)) fuzz::Fail("a shot's workbook was not saved");
    const std::optional<xlsx_testing::SavedWorkbook> saved = xlsx_testing::ReadXlsx(path);
    if (!saved || saved->sheets.size() != 1) fuzz::Fail("a shot's workbook does not read back");
    const xlsx_testing::SavedSheet& read = saved->sheets[0];
    const auto& written = sheet.automation->worksheet->Cells();
    if (read.cells.size() != written.size()) fuzz::Fail("a workbook read back holds other cells than were written");
    for (const auto& [place, cell] : written) {
        const xlsx_testing::SavedCell* back = read.Find(place.first, place.second);
        // An empty text is saved as a blank cell of its format: a spreadsheet
        // shows the two alike (a text of control characters only is empty
        // once they are left out).
        const bool hasValue = cell.value.has_value() && !cell.value->empty();
        if (!back || back->numberFormat != cell.numberFormat || back->hasValue != hasValue)
            fuzz::Fail("a workbook cell reads back with another format or without its value");
        if (cell.value) fuzz::CheckNoNonFiniteValue(*cell.value, input, "a workbook cell");
        if (cell.value && back->text != *cell.value) {
            std::fprintf(stderr, "row %d column %d: wrote \"%s\", read \"%s\"\n", place.first, place.second,
                         cell.value->c_str(), back->text.c_str());
            fuzz::Fail("a workbook cell reads back with another text");
        }
    }
    sheet.Quit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::optional<std::string> path = fuzz::WriteNamedShot(data, size);
    if (!path) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReportValues values;
    ostaTest& osta = fuzz::Fresh<ostaTest>();
    if (osta.Load(*path)) {
        osta.FillReportValues(values);
        CheckWorkbookReadsBack(values, input);
    }
    if (fuzz::TickwellReportValues(*path, values)) CheckWorkbookReadsBack(values, input);
    std::remove(path->c_str());
    return 0;
}
