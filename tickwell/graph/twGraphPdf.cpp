/*
 * Builds the PDF graph pages of a timer test. TimerPdfPageHeader turns the test's analysis texts
 * into a title block. StartGraphPdf starts making the pages from the test's page images and
 * returns a step that appends them to the report PDF later. BuildGraphPdf runs that step at once.
 */
#include "tickwell/graph/twGraphPdf.h"

#include "platform/text/cp1252.h"
#include "tickwell/records/testobject/CTimerTest.h"

namespace {

// The plan texts of the analysis, 30 characters each.
enum : std::size_t { kCompany = 0, kStation = 30, kCircuit = 60, kManufacturer = 90, kModel = 120, kSerial = 150,
                     kOperator = 180 };
constexpr std::size_t kPlanTextWidth = 30;

// The plan texts share one buffer in 30-character slots, so the text at offset 30 is the station.
// A text ends at its first NUL or at the slot's end and is converted from CP1252 to UTF-8.
std::string PlanText(const tickwell::AnalysisResults& results, std::size_t offset) {
    const char* text = results.planTexts + offset;
    std::size_t length = 0;
    while (length < kPlanTextWidth && text[length] != '\0') ++length;
    return platform::Cp1252ToUtf8(std::string(text, length));
}

template <std::size_t N>
std::string Terminated(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return platform::Cp1252ToUtf8(std::string(field, length));
}

}  // namespace

ostaPdfPageHeader TimerPdfPageHeader(const CTimerTest& test) {
    const tickwell::AnalysisResults& r = test.results;
    ostaPdfPageHeader header;
    header.fileName = platform::NameForDisplay(test.fileName);
    header.dateTime = Terminated(r.date) + " " + Terminated(r.time);
    header.company = PlanText(r, kCompany);
    header.station = PlanText(r, kStation);
    header.circuit = PlanText(r, kCircuit);
    header.manufacturer = PlanText(r, kManufacturer);
    header.model = PlanText(r, kModel);
    header.serialNumber = PlanText(r, kSerial);
    header.operatorName = PlanText(r, kOperator);
    header.testType = PdfTestTypeName(r.shotType);
    return header;
}

int BuildGraphPdf(const CTimerTest& test, const std::string& reportPdf, const std::string& logoPath,
                  hcPDFViewer& viewer) {
    return StartGraphPdf(test, reportPdf, logoPath, viewer)();
}

std::function<int()> StartGraphPdf(const CTimerTest& test, const std::string& reportPdf, const std::string& logoPath,
                                   hcPDFViewer& viewer, const std::vector<ostaGraphPageImage>& drawn) {
    // A test with no page images makes no pages, and its step reports success at once.
    if (test.pageImages.empty()) return [] { return 1; };
    // All pages made at once and appended with the report written once;
    // Tickwell's footer carries no version.
    auto pages = StartMakingGraphPages(TimerPdfPageHeader(test), "", logoPath, WithDrawnPictures(test.pageImages, drawn));
    // The step copies the pages and the report path but holds the viewer by reference. It keeps
    // the requested count so the append can tell when pages were left out.
    return [pages, reportPdf, &viewer, requested = test.pageImages.size()] {
        return AppendGraphPagesTold(reportPdf, pages(), requested, viewer);
    };
}
