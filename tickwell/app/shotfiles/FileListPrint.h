#pragma once
// The printed directory of a shot list or a plan list, laid out as text: 45
// lines a page under a centred title with the page number, the column
// heading and its underline. The printer draws these pages line by line in a
// fixed-pitch font whose size follows the page (FileListFont). The pages'
// texts are UTF-8; the title names a folder as the file system gives it.

#include <string>
#include <vector>

inline constexpr int kFileListLinesPerPage = 45;

struct FileListPage {
    std::string title;               // centred at the top
    std::vector<std::string> lines;  // two empty lines, heading, underline, the rows
};

// The pages of the information lines (tab-separated; plans set: plan lines).
std::vector<FileListPage> FileListPages(const std::vector<std::string>& lines, const std::string& title, int plans);

// The font's height and width in device units for a page of that size.
struct FileListFont {
    int height;
    int width;
};
FileListFont FileListFontFor(int pageWidth, int pageHeight, int plans);
