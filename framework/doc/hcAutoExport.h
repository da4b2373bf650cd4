#pragma once
// Which reports the automatic export makes when a test is opened, or when the
// user asks for the export. A pure decision over the settings and the files'
// last-write times, so it is tested without files or a display.

#include <cstdint>
#include <optional>
#include <string>

// The reports an export job makes.
struct hcExportChoice {
    bool xml = false;
    bool pdf = false;
    bool excel = false;

    bool Any() const { return xml || pdf || excel; }
    bool operator==(const hcExportChoice&) const = default;
};

// The application's automatic-export switches.
struct hcAutoExportSettings {
    int autoExportXml = 0;
    int autoExportPdf = 0;
    int autoExportExcel = 0;
    int reportViewEnabled = 0;  // the report view shows the PDF: XML and PDF always wanted
};

// Last-write times in whole seconds; empty when the file is missing.
struct hcExportFileTimes {
    std::optional<std::int64_t> test;
    std::optional<std::int64_t> reportTemplate;
    std::optional<std::int64_t> reportPdf;
    std::optional<std::int64_t> xml;
    std::optional<std::int64_t> excel;
};

// The wanted reports (XML also when a PDF or an Excel report is wanted: the
// exporter reads it, and making it makes the graph-page images that the
// Excel report carries). Without force, a report strictly newer than the test
// file is left out, the PDF only when it is also strictly newer than the
// report template; when the test file's time is unknown nothing is left out.
// A PDF or Excel report still to be made brings its XML back.
hcExportChoice DecideAutoExport(const hcAutoExportSettings& settings,
                                const hcExportFileTimes& times, bool force);

// The later of two times; either alone when the other is unknown.
std::optional<std::int64_t> LaterTime(std::optional<std::int64_t> a, std::optional<std::int64_t> b);

// A file's last-write time in whole seconds; empty when it cannot be read.
std::optional<std::int64_t> FileTimeSeconds(const std::string& path);
