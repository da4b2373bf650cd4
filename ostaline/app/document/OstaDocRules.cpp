/*
 * Window-free helpers the document calls to choose its kind, its titles, the names it saves and
 * exports under, and which commands it enables; only NextUntitledPlanTitle keeps state, a counter
 * for the whole run.
 */
#include "ostaline/app/document/OstaDocRules.h"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/records/record/DevicePlanRecord.h"

bool OpensAsPlan(const std::string& path) {
    std::error_code error;
    // A missing or unreadable file sets error instead of throwing, and then the extension alone
    // decides.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size == sizeof(DevicePlanRecord)) return true;
    return EqualsNoCase(GetExtension(path), ".set");
}

std::string NextUntitledPlanTitle() {
    // Never reset, so closing an untitled plan does not free its number.
    static int counter = 0;
    return "Untitled Setup " + std::to_string(++counter);
}

std::string OverlayTitle(const std::string& firstName, const std::string& secondName) {
    return "Overlay " + firstName + " & " + secondName;
}

std::string WithEndingExtension(const std::string& path, const std::string& extension) {
    // A path shorter than the extension just gets it appended; the comparison ignores case, so
    // "a.SET" with ".set" is returned as it is.
    if (path.size() >= extension.size() &&
        EqualsNoCase(std::string_view(path).substr(path.size() - extension.size()), extension)) {
        return path;
    }
    return path + extension;
}

std::string OverlayReportPath(const std::string& firstReportPdf) {
    constexpr std::string_view kPdf = ".pdf";
    constexpr std::string_view kOverlayPdf = " - Overlay.pdf";
    std::string out;
    // Every ".pdf" is replaced, not only the last, and only in lower case: "a.pdf.pdf" becomes "a
    // - Overlay.pdf - Overlay.pdf".
    for (std::size_t at = 0; at < firstReportPdf.size();) {
        if (firstReportPdf.compare(at, kPdf.size(), kPdf) == 0) {
            out += kOverlayPdf;
            at += kPdf.size();
        } else {
            out += firstReportPdf[at++];
        }
    }
    // The longer ending may take the name past the system's limit.
    const std::size_t nameAt = out.find_last_of("/\\") + 1;
    const std::string_view name = std::string_view(out).substr(nameAt);
    const std::string_view ending = name.ends_with(kOverlayPdf) ? kOverlayPdf : std::string_view();
    return out.substr(0, nameAt) + FitFileName(name.substr(0, name.size() - ending.size()), ending);
}

std::string OverlayShotExportName(const std::string& shotPath, int shot) {
    const std::string name = GetFileNameOfPath(shotPath);
    const std::string extension = GetExtension(name);
    // For example "/d/shot.dat" as shot 1 gives "/d/shot - Overlay Shot 2.dat".
    const std::string stem = name.substr(0, name.size() - extension.size());
    return shotPath.substr(0, shotPath.size() - name.size()) +
           FitFileName(stem, " - Overlay Shot " + std::to_string(shot + 1) + extension);
}

std::optional<bool> OstaDocCommandEnabled(int id, int isPlan, int isOverlay) {
    switch (id) {
        case ID_FILE_PRINT:
        case ID_PRINT_REPORT:
        case ID_PRINT_ALL:
        case ID_PRINT_GRAPH:
        case ID_VIEW_GRAPH:
        case ID_VIEW_REPORT:
        case ID_TEST_EXPORT:
        case ID_DUMP_DATA: return !isPlan;
        case ID_TEST_SAVE:
        case ID_TESTPLAN_IMPORT:
        case ID_VIEW_TESTPLAN:
        case ID_CHANNEL_SETUP:
        case ID_TESTPLAN_EXPORT:
        case ID_GRAPH_COLORS: return !isOverlay;
        default: return std::nullopt;
    }
}
