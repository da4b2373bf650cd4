/*
 * Derives the report fonts' heights, weights and face from the page height and from whether the
 * page is printed.
 */
#include "tickwell/report/ReportFonts.h"

#include <algorithm>

namespace tickwell {

std::array<ReportFontDef, kReportFontCount> ResultsPageFonts(int pageHeight, bool printing) {
    // Example: for H = 910 when printing, a is 10 and b is 13.
    const int a = printing ? pageHeight / 91 : pageHeight / 70;
    const int b = pageHeight / 70;
    const auto scaled = [](int value, double factor) { return static_cast<int>(value * factor); };
    std::array<ReportFontDef, kReportFontCount> fonts{};
    fonts[0] = {true, a, b, 400};
    fonts[2] = {true, a, b, 400};
    fonts[3] = {true, a, b, 600};
    fonts[4] = printing ? ReportFontDef{true, scaled(a, 0.95), scaled(b, 0.95), 400} : ReportFontDef{true, a, b, 600};
    fonts[5] = {true, scaled(a, 0.95), scaled(a, 0.95), 400};
    // Integer arithmetic truncates both heights, and the fallback is a quarter of b.
    fonts[6] = {true, a * 75 / 100, scaled(b, 0.25), 400};
    return fonts;
}

int ScreenFontHeight(int height) { return std::max(height, kSmallestScreenFont); }

// Example: printing, 600 becomes 750, and 900 is capped at 999.
int ReportFontWeight(int weight, bool printing) { return std::min(printing ? weight + 150 : weight, 999); }

std::string ReportFontFace(bool printing, const std::string& screenFace) {
    return printing ? "Arial" : screenFace;
}

}  // namespace tickwell
