/*
 * Decides which of the XML, PDF and Excel reports an export makes from the export switches and the
 * files' last-write times, and reads those times from files in whole seconds.
 */
#include "framework/doc/hcAutoExport.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "framework/util/hcFiles.h"

namespace {

// An unknown output time never counts as newer, so a missing report is always made.
bool NewerThan(const std::optional<std::int64_t>& output, std::int64_t input) {
    return output && *output > input;
}

}  // namespace

hcExportChoice DecideAutoExport(const hcAutoExportSettings& settings,
                                const hcExportFileTimes& times, bool force) {
    hcExportChoice wanted;
    wanted.excel = settings.autoExportExcel != 0;
    wanted.pdf = settings.autoExportPdf != 0 || settings.reportViewEnabled != 0;
    // The exporter reads the XML report, and the Excel report takes the
    // graph-page images that the XML report makes.
    wanted.xml = settings.autoExportXml != 0 || wanted.pdf || wanted.excel;
    // Nothing is left out when nothing is wanted, when the export is forced, or when the test
    // file's time is unknown.
    if (!wanted.Any() || force || !times.test) return wanted;

    const std::int64_t test = *times.test;
    hcExportChoice result = wanted;
    // Without a known template time the PDF is always made, even if it is newer than the test.
    if (times.reportTemplate && NewerThan(times.reportPdf, test) &&
        NewerThan(times.reportPdf, *times.reportTemplate)) {
        result.pdf = false;
    }
    if (NewerThan(times.xml, test)) result.xml = false;
    if (NewerThan(times.excel, test)) result.excel = false;
    // For example, an XML report newer than the test is dropped above, but an Excel report older
    // than the test brings it back.
    if (result.pdf || result.excel) result.xml = true;
    return result;
}

std::optional<std::int64_t> LaterTime(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
    if (a && b) return std::max(*a, *b);
    // Two unknown times give an unknown time.
    return a ? a : b;
}

std::optional<std::int64_t> FileTimeSeconds(const std::string& path) {
    std::filesystem::file_time_type time;
    if (!GetFileWriteTime(path, time)) return std::nullopt;
    // Flooring rounds toward earlier times, so half a second before the epoch gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}
