#include "tickwell/app/shotfiles/FileListPrint.h"

#include <cstdio>

#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/helpers/twPaths.h"

namespace {

constexpr char kShotHeading[] =
    "Filename        Date     Type   Location             Circuit              Mfr                  Model";
constexpr char kPlanHeading[] = "Filename        Mfr                  Model                Comment";
constexpr std::size_t kPrintedFieldWidth = 20;

std::string Field(const std::string& line, int n) { return GetLineField(line, n).substr(0, kPrintedFieldWidth); }

std::string PrintedRow(const std::string& line, int plans) {
    char row[256];
    if (plans) {
        const std::string name = RemoveExtension(GetLineFileName(line), ".SET").substr(0, kPrintedFieldWidth);
        std::snprintf(row, sizeof row, "%-15s %-20s %-20s %-20s", name.c_str(), Field(line, 1).c_str(),
                      Field(line, 2).c_str(), Field(line, 3).c_str());
    } else {
        const std::string name = RemoveExtension(GetLineFileName(line), ".DAT").substr(0, kPrintedFieldWidth);
        std::snprintf(row, sizeof row, "%-15s %-8s %-6s %-20s %-20s %-20s %-20s", name.c_str(), Field(line, 1).c_str(),
                      Field(line, 2).c_str(), Field(line, 3).c_str(), Field(line, 4).c_str(), Field(line, 5).c_str(),
                      Field(line, 6).c_str());
    }
    return row;
}

}  // namespace

std::vector<FileListPage> FileListPages(const std::vector<std::string>& lines, const std::string& title, int plans) {
    const std::string heading = plans ? kPlanHeading : kShotHeading;
    std::vector<FileListPage> pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % kFileListLinesPerPage == 0) {
            char top[512];
            std::snprintf(top, sizeof top, "%s          Page # %zu", title.c_str(), pages.size() + 1);
            pages.push_back({top, {"", "", heading, std::string(heading.size(), '=')}});
        }
        pages.back().lines.push_back(PrintedRow(lines[i], plans));
    }
    return pages;
}

FileListFont FileListFontFor(int pageWidth, int pageHeight, int plans) {
    return {pageHeight / 70, pageWidth / (plans ? 160 : 120)};
}
