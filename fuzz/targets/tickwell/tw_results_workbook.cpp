// A shot through Tickwell's own results workbook (Export Test Record to
// Excel): the shot file, named as the input gives and lying in a folder whose
// name is not ASCII, loaded, analysed and written row by row into a workbook,
// saved and read again as a spreadsheet reads it. Checks: a shot that loads
// gives a saved workbook; its "Filename:" cell names the shot as the file
// system does (UTF-8 as it is, a byte that is not UTF-8 as its Windows-1252
// character); no value cell shows a number that is none ("nan", "inf").
// Input: as shot_workbook's, the file name up to the first newline, then the
// shot file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/named_shot.h"
#include "platform/text/cp1252.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/ResultsReport.h"
#include "testsupport/common/non_finite_words.h"

namespace {

// The rows of the file name and the nine plan texts, which hold what a user typed.
constexpr int kTypedRows = 10;

void CheckWorkbook(const std::string& shotPath, const std::string& workbookPath) {
    const std::optional<xlsx_testing::SavedWorkbook> saved = xlsx_testing::ReadXlsx(workbookPath);
    if (!saved || saved->sheets.size() != 1) fuzz::Fail("a results workbook does not read back");
    const xlsx_testing::SavedSheet& sheet = saved->sheets[0];
    const std::string named = sheet.Text(1, 2);
    if (named != platform::ToXmlSafeUtf8(shotPath)) {
        std::fprintf(stderr, "shot \"%s\", Filename: \"%s\"\n", shotPath.c_str(), named.c_str());
        fuzz::Fail("the workbook names its shot otherwise than the file system does");
    }
    for (const auto& [place, cell] : sheet.cells) {
        if (place.first <= kTypedRows || place.second < 2) continue;
        if (testsupport::NonFiniteWords(cell.text).empty()) continue;
        std::fprintf(stderr, "row %d column %d: \"%s\"\n", place.first, place.second, cell.text.c_str());
        fuzz::Fail("a results workbook cell shows a number that is none");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    // The shot lies in a folder named "Prüfung", as under many users' homes.
    static const std::string folderName = [] {
        const std::string name = "Pr\xC3\xBC" "fung";
        std::filesystem::create_directories(fuzz::ScratchFolder() + "/" + name);
        return name;
    }();
    const std::optional<std::string> written = fuzz::WriteNamedShot(data, size);
    if (!written) return 0;
    const std::filesystem::path from(*written);
    const std::string shotPath = fuzz::ScratchFolder() + "/" + folderName + "/" + from.filename().string();
    std::error_code error;
    std::filesystem::rename(from, shotPath, error);
    if (error) fuzz::Fail("the shot could not be moved into its folder");
    const std::string workbookPath = fuzz::ScratchFolder() + "/" + folderName + "/RESULTS.xlsx";
    std::remove(workbookPath.c_str());

    auto& report = fuzz::Fresh<tickwell::ResultsReport>();
    if (report.ExportShotToExcel(shotPath, workbookPath, true)) {
        CheckWorkbook(shotPath, workbookPath);
    } else if (LoadShotHeader(shotPath)) {
        fuzz::Fail("a shot that loads gave no results workbook");
    }
    std::remove(shotPath.c_str());
    return 0;
}
