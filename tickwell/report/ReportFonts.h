#pragma once
// The seven report fonts of a results or test-plan page. Their heights follow
// the page height H: A = H / 91 on a printer and H / 70 on the screen,
// B = H / 70 (the fallback for a printer font too small to read). Font 1 is
// never made; the report uses 0 for body text, 2 for table titles and 6 for
// the title block.

#include <array>
#include <string>

namespace tickwell {

inline constexpr int kReportFontCount = 7;

struct ReportFontDef {
    bool made = false;
    int height = 0;
    int fallbackHeight = 0;
    int weight = 400;
};

std::array<ReportFontDef, kReportFontCount> ResultsPageFonts(int pageHeight, bool printing);

// The weight a report font is made with: printing adds 150, at most 999.
int ReportFontWeight(int weight, bool printing);
// The face: "Arial" on a printer, the display setting's font on the screen.
std::string ReportFontFace(bool printing, const std::string& screenFace);

// A printer font whose character height comes out below this is made again
// bold at half its fallback height.
inline constexpr int kSmallestPrinterFont = 8;
// The screen's report face is a bitmap font whose smallest size has a
// 13-pixel cell: a smaller screen font (a fixed page is only 480 units
// high) comes out at that size.
inline constexpr int kSmallestScreenFont = 13;
// The height a screen report font is drawn with.
int ScreenFontHeight(int height);
inline constexpr int kSmallFontWeight = 700;

}  // namespace tickwell
