// Results and plan pages of a fixture shot drawn through the cairo sink into
// a PDF, read back with poppler: which texts stand where.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ReportPage.h"

using namespace tickwell;

namespace {

// A printer page: letter size at 600 dots per inch, in PDF points.
constexpr int kDotsPerInch = 600;
// The page is 8.5 by 11 inches in printer dots: 8 × 600 + 300 = 5100 dots wide and 6600 dots tall.
// ResultsPageFonts is given that same 6600-dot height in the font test below.
constexpr ReportRect kLetterPage{0, 0, 8 * kDotsPerInch + kDotsPerInch / 2, 11 * kDotsPerInch};
// One dot is 72 / 600 = 0.12 points, so the letter page comes out at 5100 × 0.12 = 612 by 6600 ×
// 0.12 = 792 points.
constexpr double kPointsPerDot = 72.0 / kDotsPerInch;

// One text box as poppler reports it, placed in PDF points, so the expectations below multiply dot
// positions by kPointsPerDot.
struct Word {
    std::string text;
    double left, top;  // points from the page's top left corner
};

// Reads the PDF back and lists the text boxes of one page, counting pages from 0. A file that does
// not load gives an empty list, so a later Find returns null and the test's ASSERT stops it.
std::vector<Word> WordsOf(const std::string& pdf, int page) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf));
    std::vector<Word> words;
    if (!doc) return words;
    std::unique_ptr<poppler::page> read(doc->create_page(page));
    for (const poppler::text_box& box : read->text_list()) {
        const auto utf8 = box.text().to_utf8();
        // The UTF-8 bytes are copied into a std::string so that matches compare plain bytes.
        words.push_back({std::string(utf8.begin(), utf8.end()), box.bbox().left(), box.bbox().top()});
    }
    return words;
}

// Returns the first box whose whole text matches exactly, or null. The pointer is valid only while
// the vector it points into lives.
const Word* Find(const std::vector<Word>& words, const std::string& text) {
    for (const Word& word : words) {
        if (word.text == text) return &word;
    }
    return nullptr;
}

class ReportPageTest : public TickwellGlobalsTest {
protected:
    // Builds a one-channel Tickwell shot whose plan names a manufacturer and a first comment. It
    // then loads the header, sets units and analyses, in that order. An ASSERT failure here makes
    // gtest skip the test body.
    void SetUp() override {
        testsupport::PlanBuilder plan;
        plan.Manufacturer("ACME").Comment1("Northern Grid");
        testsupport::ShotFileBuilder shot;
        shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(0).Resistor(0).Plan(plan);
        // Channel 1 reads 0 for samples 0 to 1999 and 255 from 2000 on, so the contact changes
        // state once, at sample 2000.
        std::vector<std::uint16_t> contact(12000, 0);
        for (int i = 2000; i < 12000; ++i) contact[i] = 255;
        shot.Channel(1, contact);
        const std::string path = shot.Write(dir / "SHOT1.DAT");
        ASSERT_EQ(LoadShotHeader(path), 1);
        // snprintf keeps the display name within its buffer and terminates it.
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        ASSERT_EQ(AnalyzeShot(*results), 1);
    }

    // Prints the pages (numbers from 1, the plan page second) into a PDF.
    std::string PrintPages(const std::vector<int>& pageNumbers) {
        const std::string pdf = dir / "PAGES.PDF";
        // The surface is sized in points, 612 by 792, while the drawing below works in dots
        // through a scale.
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kLetterPage.Width() * kPointsPerDot,
                                                            kLetterPage.Height() * kPointsPerDot);
        cairo_t* cr = cairo_create(surface);
        for (int number : pageNumbers) {
            // Save, scale and restore frame each page, so the 0.12 scale is applied once per page
            // instead of compounding from one page to the next.
            cairo_save(cr);
            cairo_scale(cr, kPointsPerDot, kPointsPerDot);
            ReportPageRequest request;
            request.printing = true;
            request.pageNumber = number;
            request.planPageAfterResults = true;
            // The request rectangle is in dots: the same 5100 by 6600 page that the scale maps
            // onto the surface.
            request.pageRect = kLetterPage;
            DrawReportPage(cr, request, report, results.get(), nullptr, nullptr);
            cairo_restore(cr);
            // Emits the page so the next number starts a fresh PDF page. The Nth entry of the list
            // is read back as page index N − 1.
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        // The PDF file is finished when the surface is destroyed, so WordsOf can read it only
        // after PrintPages returns.
        cairo_surface_destroy(surface);
        return pdf;
    }

    // Members are built in declaration order and destroyed in reverse, so the temporary directory
    // is made first and removed last.
    testsupport::TempDir dir;
    std::unique_ptr<AnalysisResults> results = std::make_unique<AnalysisResults>();
    platform::ScopedScriptedUi ui;
    ResultsReport report;
};

TEST_F(ReportPageTest, PrintedResultsPageStandsOnTheBodyFontsCells) {
    const std::vector<Word> words = WordsOf(PrintPages({1}), 0);
    // Printer fonts: A = 6600 / 91 = 72 dots a line; columns of the body font.
    const Word* filename = Find(words, "Filename");
    const Word* test = Find(words, "TEST:");
    // "Grid" is the last word of the plan's Comment1 text, which poppler reports as its own box.
    const Word* company = Find(words, "Grid");
    const Word* title = Find(words, "Tickwell");
    ASSERT_TRUE(filename && test && company && title);
    // Row 8 of 72-dot lines is 576 dots, and 576 × 0.12 = 69.12 points, checked with 6 points of
    // slack.
    EXPECT_NEAR(filename->top, 8 * 72 * kPointsPerDot, 6.0) << "row 3 + 5 logo lines";
    EXPECT_GT(test->top, company->top);
    EXPECT_NEAR(test->left, filename->left, 1.0) << "both at column 4";
    // Row 88 is 88 × 72 = 6336 dots, or 760.32 points, near the foot of the 792-point page.
    EXPECT_NEAR(title->top, 88 * 72 * kPointsPerDot, 6.0) << "the title block at row 88";
    EXPECT_EQ(Find(words, "Edit"), nullptr) << "a printed page has no panel buttons";
}

TEST_F(ReportPageTest, SecondPrintedPageIsThePlanUnderTheShotsHeader) {
    // Both pages are printed so that the plan page lands second, at index 1, where
    // planPageAfterResults puts it.
    const std::vector<Word> words = WordsOf(PrintPages({1, 2}), 1);
    const Word* filename = Find(words, "Filename");
    const Word* parameters = Find(words, "Parameters");
    ASSERT_TRUE(filename && parameters);
    EXPECT_GT(parameters->top, filename->top);
    EXPECT_EQ(Find(words, "CHA"), nullptr) << "no contact table on the plan page";
}

TEST_F(ReportPageTest, ScreenPageWithoutScaleToFitUsesFixedCells) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1200, 900);
    cairo_t* cr = cairo_create(surface);
    ReportPageRequest request;
    request.pageRect = {0, 0, 1200, 900};
    // The probe sink stands for a 640 by 480 screen, with screen fonts sized for a 480-dot page.
    // Its metrics set the fixed page's cell size.
    CairoReportSink probe(cr, {0, 0, 640, 480}, ResultsPageFonts(480, false), false, "MS Sans Serif");
    const ReportRect fixed = ReportLayoutRect(request, probe);
    EXPECT_EQ(probe.Metrics(kReportTitleBlockFont).height, kSmallestScreenFont)
        << "a fixed page's small fonts come out at the screen face's smallest size";
    // The fixed page is 160 character cells wide and 70 lines of the title-block font tall.
    EXPECT_EQ(fixed.Width(), 160 * probe.Metrics(kReportTitleBlockFont).charWidth);
    EXPECT_EQ(fixed.Height(), 70 * probe.Metrics(kReportTitleBlockFont).height);
    // The room the fixed page takes, measured on the same context, whatever the window's size.
    const ReportRect extent = FixedPageExtent(cr, request);
    EXPECT_EQ(extent.right, fixed.right);
    EXPECT_EQ(extent.bottom, fixed.bottom);
    // Shrinking the window to 300 by 200 leaves the fixed extent unchanged.
    request.pageRect = {0, 0, 300, 200};
    EXPECT_EQ(FixedPageExtent(cr, request).bottom, fixed.bottom);
    request.fitToWindow = true;
    // With fitToWindow set, the layout takes the window's own width of 300.
    const ReportRect fitted = ReportLayoutRect(request, probe);
    EXPECT_EQ(fitted.Width(), 300);
    EXPECT_EQ(FixedPageExtent(cr, request).Height(), 0) << "a page scaled to the window takes only the window";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A screen page asked for a smallest text size (the desktop's small text)
// makes every font at least that big, and its fixed page grows with them; a
// printed page keeps its own fonts whatever is asked.
TEST_F(ReportPageTest, AScreenPageKeepsTheSmallestTextAskedForAndAPrintedPageItsOwnFonts) {
    // Only font metrics and extents are measured, so a 10 by 10 surface is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(surface);
    constexpr double kSmallText = 16.0;
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "screen");
        const ReportRect page = printing ? kLetterPage : ReportRect{0, 0, 640, 480};
        const auto fonts = ResultsPageFonts(page.Height(), printing);
        CairoReportSink plain(cr, page, fonts, printing, "MS Sans Serif");
        // Same fonts and page as the plain sink, plus a smallest text size of 16 as the last
        // argument.
        CairoReportSink floored(cr, page, fonts, printing, "MS Sans Serif", kSmallText);
        for (int font = 0; font < kReportFontCount; ++font) {
            const int height = floored.Metrics(font).height;
            if (printing) {
                EXPECT_EQ(height, plain.Metrics(font).height) << font;
            } else {
                // Each screen line height must exceed 16, since a line holds the letters and the
                // spacing around them.
                EXPECT_GT(height, kSmallText) << font << ": a line is taller than its letters";
            }
        }
        if (printing) continue;
        ReportPageRequest request;
        request.pageRect = page;
        request.minScreenTextSize = kSmallText;
        // The extent grows with the floored font, to 70 lines of its title-block height.
        EXPECT_EQ(FixedPageExtent(cr, request).Height(), 70 * floored.Metrics(kReportTitleBlockFont).height);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(ReportFontsTest, HeightsAndWeightsFollowThePageHeight) {
    // Printer fonts for the 6600-dot page. The unary plus turns each narrow field into an int, so
    // a failure prints a number.
    const auto printer = ResultsPageFonts(6600, true);  // A = 72, B = 94
    EXPECT_EQ(+printer[0].height, 72);
    EXPECT_EQ(+printer[4].height, 68);
    EXPECT_EQ(+printer[4].weight, 400);
    EXPECT_EQ(+printer[6].height, 54);
    EXPECT_EQ(+printer[6].fallbackHeight, 23);
    // Font 1 is not made for the printer.
    EXPECT_FALSE(printer[1].made);
    // Screen fonts for a 700-dot page. Font 4 is heavier on screen, at weight 600 against the
    // printer's 400.
    const auto screen = ResultsPageFonts(700, false);  // A = B = 10
    EXPECT_EQ(+screen[4].height, 10);
    EXPECT_EQ(+screen[4].weight, 600);
    EXPECT_EQ(+screen[5].height, 9);
    // A printing weight of 900 becomes 999; a screen weight passes through unchanged.
    EXPECT_EQ(ReportFontWeight(900, true), 999);
    EXPECT_EQ(ReportFontWeight(400, false), 400);
    // Printing swaps the screen face for Arial.
    EXPECT_EQ(ReportFontFace(true, "MS Sans Serif"), "Arial");
}

}  // namespace
