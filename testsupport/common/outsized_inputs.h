#pragma once
// Inputs from outside that once broke a report or the PDF viewer, built here
// so that the tests and the fuzz seeds share them.

#include <string>
#include <vector>

namespace testsupport {

// A shot file name holding a byte that is not UTF-8: "Prüfung.DAT" as
// Latin-1 bytes, as older media hand it over.
inline constexpr const char* kLatin1ShotName = "Pr\xFC" "fung.DAT";
// The same name as the reports write it, in UTF-8.
inline constexpr const char* kLatin1ShotNameUtf8 = "Pr\xC3\xBC" "fung.DAT";

// An analysis point value no printed number of the plan's size holds.
inline constexpr double kOutsizedPointValue = 1e300;

// A typed sample index past the 32-bit range: 2^32 + 10.
inline constexpr const char* kWrappingSampleIndex = "4294967306";

// A PDF of pages of the given sizes in points (their MediaBoxes), each
// filled red from corner to corner, its cross-reference table at the offsets
// the objects lie at.
struct PdfPageSize {
    double widthPoints;
    double heightPoints;
};
std::string PagesPdf(const std::vector<PdfPageSize>& pages);
// The PDF of one such page.
std::string OnePagePdf(double widthPoints, double heightPoints);

}  // namespace testsupport
