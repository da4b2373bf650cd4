#include "tickwell/app/shotfiles/FileListPrint.h"

#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/helpers/twPaths.h"

namespace {

constexpr char kShotHeading[] =
    "Filename        Date     Type   Location             Circuit              Mfr                  Model";
constexpr char kPlanHeading[] = "Filename        Mfr                  Model                Comment";
constexpr std::size_t kPrintedFieldWidth = 20;

// A text cut to kPrintedFieldWidth characters and padded to width with blanks.
std::string Column(const std::string& utf8, std::size_t width) {
    std::string text = platform::Utf8Left(utf8, kPrintedFieldWidth);
    const std::size_t length = platform::Utf8Length(text);
    if (length < width) text.append(width - length, ' ');
    return text;
}

// Field n of the line: a text of the shot or plan, Windows-1252.
std::string Field(const std::string& line, int plans, int n, std::size_t width) {
    return Column(platform::Cp1252ToUtf8(GetLineField(line, n, plans ? kPlanLineFields : kShotLineFields)), width);
}

// The rows are UTF-8: the file name as the file system gives it, the fields
// converted from Windows-1252, each padded by characters so the columns stay
// under their heading.
std::string PrintedRow(const std::string& line, int plans) {
    const std::string fileName = GetLineFileName(line, plans ? kPlanLineFields : kShotLineFields);
    const std::string name = Column(platform::NameForDisplay(RemoveExtension(fileName, plans ? ".SET" : ".DAT")), 15);
    if (plans) return name + " " + Field(line, plans, 1, 20) + " " + Field(line, plans, 2, 20) + " " + Field(line, plans, 3, 20);
    return name + " " + Field(line, plans, 1, 8) + " " + Field(line, plans, 2, 6) + " " + Field(line, plans, 3, 20) +
           " " + Field(line, plans, 4, 20) + " " + Field(line, plans, 5, 20) + " " + Field(line, plans, 6, 20);
}

}  // namespace

std::vector<FileListPage> FileListPages(const std::vector<std::string>& lines, const std::string& title, int plans) {
    const std::string heading = plans ? kPlanHeading : kShotHeading;
    std::vector<FileListPage> pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % kFileListLinesPerPage == 0) {
            const std::string top = platform::NameForDisplay(title) + "          Page # " + std::to_string(pages.size() + 1);
            pages.push_back({top, {"", "", heading, std::string(heading.size(), '=')}});
        }
        pages.back().lines.push_back(PrintedRow(lines[i], plans));
    }
    return pages;
}

FileListFont FileListFontFor(int pageWidth, int pageHeight, int plans) {
    return {pageHeight / 70, pageWidth / (plans ? 160 : 120)};
}
