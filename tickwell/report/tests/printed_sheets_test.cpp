// The printed results page over as many sheets as it needs: for every timed
// shot type, 1 to 24 contacts, with and without resistors, one and six
// travels, on sheets of several heights, every line of the page stands on
// exactly one sheet (the heading on each), above the footer, without two
// rows on one; a page that fits takes one sheet. Then the pages drawn with
// cairo into PDFs of several paper heights, read back: nothing reaches the
// title block, and the lines that fell off page 1 stand on page 2.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/PrintedSheets.h"
#include "tickwell/report/ReportPage.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"

using namespace tickwell;

namespace {

// A recording sink of a sheet with that many rows above its footer.
class SheetRecorder : public RecordingSink {
public:
    explicit SheetRecorder(int rows) : RecordingSink(true), rows_(rows) {}
    int SheetRows() override { return rows_; }

private:
    int rows_;
};

struct ShotKind {
    const char* name;
    std::uint32_t type;
    bool startsClosed;
};
constexpr ShotKind kKinds[] = {{"OPEN", kShotOpen, true},
                               {"CLOSE", kShotClose, false},
                               {"O-C", kShotOpenClose, true},
                               {"C-O", kShotCloseOpen, false},
                               {"O-C-O", kShotOpenCloseOpen, true}};

class PrintedSheetsTest : public TickwellGlobalsTest {
protected:
    // Results of a shot of that kind: contacts 1..contacts, travels 1..travels.
    void MakeShot(const ShotKind& kind, int contacts, bool resistors, int travels) {
        *results = AnalysisResults{};
        results->shotType = kind.type;
        results->multiOperation = kind.type >= kShotOpenClose ? 1 : 0;
        results->startsClosed = kind.startsClosed ? 1 : 0;
        results->resistorFlag = resistors ? 1 : 0;
        results->contactCount = static_cast<std::uint32_t>(contacts);
        for (int i = 0; i < contacts; ++i) results->contacts[i].code = static_cast<std::uint32_t>(i + 1);
        results->travelCount = static_cast<std::uint32_t>(travels);
        g_shotState.shotType = static_cast<std::uint16_t>(kind.type);
        g_shotState.resistorFlag = resistors ? 1 : 0;
        g_shotState.initiallyClosed = kind.startsClosed ? 1 : 0;
        SetUnits();
    }

    std::unique_ptr<AnalysisResults> results = std::make_unique<AnalysisResults>();
    ResultsReport report;
};

// The row a recorded line stands on ("T r12 c4: ...", "tab r12: ...", "rule r12 c0: "), -1 for none.
int RowOf(const std::string& line) {
    const std::size_t r = line.find(" r");
    if (r == std::string::npos || line.rfind("font", 0) == 0) return -1;
    return std::stoi(line.substr(r + 2));
}

// A recorded line without its row: what it shows and where across.
std::string ContentOf(const std::string& line) {
    const std::size_t r = line.find(" r");
    if (r == std::string::npos) return line;
    std::size_t end = r + 2;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    return line.substr(0, r) + line.substr(end);
}

bool Positioned(const std::string& line) { return RowOf(line) >= 0; }

TEST_F(PrintedSheetsTest, EveryLineStandsOnOneSheetAboveTheFooter) {
    for (const ShotKind& kind : kKinds) {
        for (int contacts = 1; contacts <= kMaxContactResults; ++contacts) {
            for (const bool resistors : {false, true}) {
                for (const int travels : {1, 6}) {
                    MakeShot(kind, contacts, resistors, travels);
                    // The page as if it had no end.
                    RecordingSink whole(true);
                    report.Attach(&whole, results.get());
                    report.DrawResultsPage(0, true);
                    PrintedSheetSink measure(whole);
                    report.Attach(&measure, results.get());
                    report.DrawResultsPage(0, true);
                    const PageBands& bands = measure.Marked();
                    ASSERT_EQ(bands.headingRows, 9) << "logo and file line";
                    for (const int rows : {88, 70, 50, 34}) {
                        SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(contacts) + " contacts" +
                                     (resistors ? ", resistors" : "") + ", " + std::to_string(travels) +
                                     " travels, sheets of " + std::to_string(rows) + " rows");
                        SheetRecorder probe(rows);
                        const PrintedSheets plan = PlanResultsSheets(report, probe, results.get());
                        if (bands.endRow <= rows) {
                            EXPECT_EQ(plan.Count(), 1) << "a page that fits takes one sheet";
                        }

                        // Rows of one sheet: each page row at most once, in the page's order, above the footer.
                        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
                            int previous = -1;
                            for (int row = 0; row < bands.endRow; ++row) {
                                int shown = 0;
                                if (!plan.OnSheet(row, sheet, shown)) continue;
                                EXPECT_GT(shown, previous) << "page row " << row << " on sheet " << sheet;
                                EXPECT_LT(shown, rows) << "page row " << row << " on sheet " << sheet;
                                if (sheet > 0 && row >= bands.headingRows) {
                                    EXPECT_GT(shown, bands.headingRows) << "under the heading";
                                }
                                previous = shown;
                            }
                        }

                        // Every line of the page on exactly one sheet, the heading's on each.
                        std::map<std::string, int> expected;
                        for (const std::string& line : whole.lines) {
                            if (!Positioned(line)) continue;
                            expected[ContentOf(line)] += RowOf(line) < bands.headingRows ? plan.Count() : 1;
                        }
                        std::map<std::string, int> printed;
                        int sheetsWithTitle = 0;
                        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
                            SheetRecorder paper(rows);
                            DrawResultsSheet(report, paper, results.get(), plan, sheet);
                            sheetsWithTitle += static_cast<int>(paper.With("title:").size());
                            for (const std::string& line : paper.lines) {
                                if (!Positioned(line)) continue;
                                EXPECT_LT(RowOf(line), rows) << line;
                                printed[ContentOf(line)] += 1;
                            }
                        }
                        EXPECT_EQ(printed, expected);
                        EXPECT_EQ(sheetsWithTitle, plan.Count()) << "the title block on every sheet";
                    }
                }
            }
        }
    }
}

// Bands planned by hand: a band that does not fit goes whole to the next
// sheet; one taller than a sheet is cut with its kept rows together.
TEST(PrintedSheetsPlan, BandsMoveWholeAndCutOnlyWhenTallerThanASheet) {
    PageBands page;
    page.headingRows = 4;
    page.bands = {{10, 3}, {30, 2}, {50, 40}};
    page.endRow = 90;
    // Sheets of 45 rows: [10,30) on sheet 0; [30,50) does not fit below row 30 (30+20 > 45): sheet 1 at 5;
    // [50,90) is 40 rows, more than a fresh sheet's 40 rows left after [30,50): sheet 2 at 5.
    const PrintedSheets plan = PrintedSheets::Plan(page, 45);
    EXPECT_EQ(plan.Count(), 3);
    int shown = 0;
    EXPECT_TRUE(plan.OnSheet(2, 2, shown));  // the heading on every sheet
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(plan.OnSheet(5, 0, shown));  // the rest of the header on the first only
    EXPECT_FALSE(plan.OnSheet(5, 1, shown));
    EXPECT_TRUE(plan.OnSheet(29, 0, shown));
    EXPECT_EQ(shown, 29);
    EXPECT_TRUE(plan.OnSheet(30, 1, shown));
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(plan.OnSheet(50, 2, shown));
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(plan.OnSheet(89, 2, shown));
    EXPECT_EQ(shown, 44);

    // Sheets of 30 rows (25 below a continuation's heading): a 50-row band
    // whose six kept rows do not fit below row 25 starts the next sheet and is cut there.
    page.bands = {{10, 3}, {25, 6}};
    page.endRow = 75;
    const PrintedSheets cut = PrintedSheets::Plan(page, 30);
    EXPECT_EQ(cut.Count(), 3);
    const struct {
        int row, sheet, shown;
    } rows[] = {{24, 0, 24}, {25, 1, 5}, {49, 1, 29}, {50, 2, 5}, {74, 2, 29}};
    for (const auto& r : rows) {
        EXPECT_TRUE(cut.OnSheet(r.row, r.sheet, shown)) << r.row;
        EXPECT_EQ(shown, r.shown) << r.row;
    }
}

// The words of each page of a PDF, with their edges in points.
struct Word {
    std::string text;
    double top, bottom, left, right;
};
std::vector<std::vector<Word>> PdfWords(const std::string& path) {
    std::vector<std::vector<Word>> pages;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (!doc) return pages;
    for (int p = 0; p < doc->pages(); ++p) {
        std::unique_ptr<poppler::page> page(doc->create_page(p));
        std::vector<Word> words;
        for (const poppler::text_box& box : page->text_list()) {
            const auto utf8 = box.text().to_utf8();
            words.push_back({std::string(utf8.begin(), utf8.end()), box.bbox().top(), box.bbox().bottom(),
                             box.bbox().left(), box.bbox().right()});
        }
        pages.push_back(words);
    }
    return pages;
}

TEST_F(PrintedSheetsTest, PrintedPagesKeepEveryLineAboveTheTitleBlockOnPaperOfEachHeight) {
    testsupport::TempDir dir;
    const ShotKind kinds[] = {kKinds[0], kKinds[4]};
    for (const ShotKind& kind : kinds) {
        MakeShot(kind, 24, true, 3);
        // Letter and A4 in points, letter at 600 dpi, and a short page whose printer fonts fall back.
        for (const int height : {792, 842, 6600, 700}) {
            SCOPED_TRACE(std::string(kind.name) + ", a page " + std::to_string(height) + " high");
            const ReportRect paper{0, 0, height * 612 / 792, height};
            const std::string path = dir / "SHEETS.PDF";
            cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), paper.right, paper.bottom);
            cairo_t* cr = cairo_create(surface);
            ReportPageRequest request;
            request.printing = true;
            request.pageRect = paper;
            request.planPageAfterResults = true;
            const int sheets = PrintedResultsSheets(cr, request, report, results.get());
            EXPECT_GE(sheets, 2);
            for (int number = 1; number <= sheets + 2; ++number) {  // the plan page, then one past the shot's pages
                request.pageNumber = number;
                DrawReportPage(cr, request, report, results.get(), nullptr, nullptr);
                cairo_show_page(cr);
            }
            cairo_destroy(cr);
            cairo_surface_destroy(surface);

            const auto pages = PdfWords(path);
            ASSERT_EQ(static_cast<int>(pages.size()), sheets + 2);
            EXPECT_TRUE(pages.back().empty()) << "no page past the plan page";
            std::multiset<std::string> words;
            for (int p = 0; p < sheets; ++p) {
                double titleTop = 0;
                for (const Word& word : pages[p])
                    if (word.text == "Tickwell") titleTop = word.top;
                ASSERT_GT(titleTop, 0) << "the title block on page " << p + 1;
                for (const Word& word : pages[p]) {
                    words.insert(word.text);
                    if (word.top >= titleTop) continue;  // the title block itself
                    EXPECT_LE(word.bottom, titleTop + 0.5) << "\"" << word.text << "\" on page " << p + 1;
                }
            }
            for (const char* word : {"Nominal:", "Trigger:", "Delay:", "Length:", "Insertion"})
                EXPECT_EQ(words.count(word), 1u) << word;
            EXPECT_EQ(words.count("Filename"), static_cast<std::size_t>(sheets)) << "the file line heads each sheet";
            bool plan = false;
            for (const Word& word : pages[sheets]) plan = plan || word.text == "Parameters";
            EXPECT_TRUE(plan) << "the plan page follows the results";
        }
    }
}

// A logo ten times as wide as it is high, in pure red.
cairo_surface_t* RedLogo() {
    cairo_surface_t* logo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 100);
    cairo_t* cr = cairo_create(logo);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return logo;
}

// The box of the pure red pixels of an image, {0, 0, 0, 0} for none.
ReportRect RedBox(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    ReportRect box{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFF) != 0xFF0000) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
    return box.right < 0 ? ReportRect{} : box;
}

// Every sheet of each timed shot type printed on A4 and on letter paper:
// each word stands on the paper, and the logo keeps its shape.
TEST_F(PrintedSheetsTest, EverySheetOnA4AndLetterKeepsItsWordsOnThePaperAndTheLogosShape) {
    testsupport::TempDir dir;
    cairo_surface_t* logo = RedLogo();
    const struct {
        const char* name;
        int width, height;
    } papers[] = {{"A4", 595, 842}, {"letter", 612, 792}, {"A4 at 600 dpi", 4961, 7016}, {"letter at 600 dpi", 5100, 6600}};
    for (const ShotKind& kind : kKinds) {
        for (const bool resistors : {false, true}) {
            MakeShot(kind, 3, resistors, 3);
            for (const auto& paper : papers) {
                SCOPED_TRACE(std::string(kind.name) + (resistors ? " with resistors on " : " on ") + paper.name);
                ReportPageRequest request;
                request.printing = true;
                request.pageRect = {0, 0, paper.width, paper.height};
                const std::string path = dir / "SHEET.PDF";
                cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), paper.width, paper.height);
                cairo_t* cr = cairo_create(pdf);
                const int sheets = PrintedResultsSheets(cr, request, report, results.get());
                for (int number = 1; number <= sheets; ++number) {
                    request.pageNumber = number;
                    DrawReportPage(cr, request, report, results.get(), nullptr, logo);
                    cairo_show_page(cr);
                }
                cairo_destroy(cr);
                cairo_surface_destroy(pdf);
                for (const auto& page : PdfWords(path)) {
                    for (const Word& word : page) {
                        EXPECT_GE(word.left, 0.0) << word.text;
                        EXPECT_LE(word.right, paper.width) << word.text;
                    }
                }

                cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper.width, paper.height);
                cr = cairo_create(image);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_paint(cr);
                request.pageNumber = 1;
                DrawReportPage(cr, request, report, results.get(), nullptr, logo);
                cairo_destroy(cr);
                const ReportRect drawn = RedBox(image);
                cairo_surface_destroy(image);
                ASSERT_GT(drawn.Height(), 0) << "no logo drawn";
                EXPECT_NEAR(static_cast<double>(drawn.Width()) / drawn.Height(), 10.0, 0.5)
                    << drawn.Width() << " x " << drawn.Height();
            }
        }
    }
    cairo_surface_destroy(logo);
}

// A logo of pure red, width x height pixels.
cairo_surface_t* RedLogoOf(int width, int height) {
    cairo_surface_t* logo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(logo);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return logo;
}

// Every sheet with the plan page after it, for each timed shot type with few
// and many contacts and travels, on A4 and letter at 72 and 600 dots an
// inch, with a wide and a tall logo: every word stands wholly on its paper,
// across and down, and each logo drawn keeps its picture's shape.
TEST_F(PrintedSheetsTest, SheetsAndPlanPageKeepEveryWordOnThePaperAndEachLogosShape) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        int width, height;
    } papers[] = {{"A4", 595, 842}, {"letter", 612, 792}, {"A4 at 600 dpi", 4961, 7016}, {"letter at 600 dpi", 5100, 6600}};
    const struct {
        int width, height;
    } logos[] = {{1000, 100}, {100, 400}};
    const struct {
        int contacts, travels;
    } sizes[] = {{3, 1}, {24, 6}};
    for (const auto& logoSize : logos) {
        cairo_surface_t* logo = RedLogoOf(logoSize.width, logoSize.height);
        const double shape = static_cast<double>(logoSize.width) / logoSize.height;
        for (const ShotKind& kind : kKinds) {
            for (const bool resistors : {false, true}) {
                for (const auto& size : sizes) {
                    MakeShot(kind, size.contacts, resistors, size.travels);
                    for (const auto& paper : papers) {
                        SCOPED_TRACE(std::string(kind.name) + (resistors ? " with resistors, " : ", ") +
                                     std::to_string(size.contacts) + " contacts, " + std::to_string(size.travels) +
                                     " travels on " + paper.name + ", logo " + std::to_string(logoSize.width) + " x " +
                                     std::to_string(logoSize.height));
                        ReportPageRequest request;
                        request.printing = true;
                        request.planPageAfterResults = true;
                        request.pageRect = {0, 0, paper.width, paper.height};
                        const std::string path = dir / "SHEETS.PDF";
                        cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), paper.width, paper.height);
                        cairo_t* cr = cairo_create(pdf);
                        const int pages = PrintedResultsSheets(cr, request, report, results.get()) + 1;
                        for (int number = 1; number <= pages; ++number) {
                            request.pageNumber = number;
                            DrawReportPage(cr, request, report, results.get(), nullptr, logo);
                            cairo_show_page(cr);
                        }
                        cairo_destroy(cr);
                        cairo_surface_destroy(pdf);
                        const auto words = PdfWords(path);
                        EXPECT_EQ(static_cast<int>(words.size()), pages);
                        for (std::size_t page = 0; page < words.size(); ++page) {
                            for (const Word& word : words[page]) {
                                EXPECT_TRUE(word.left >= 0 && word.right <= paper.width && word.top >= 0 &&
                                            word.bottom <= paper.height)
                                    << "page " << page + 1 << ": \"" << word.text << "\" at " << word.left << ".."
                                    << word.right << " x " << word.top << ".." << word.bottom;
                            }
                        }
                        // The logo's shape is read from a picture of the sheet at 72 dots an inch.
                        for (const int number : {1, pages}) {
                            if (paper.width > 1000) break;
                            cairo_surface_t* image =
                                cairo_image_surface_create(CAIRO_FORMAT_RGB24, paper.width, paper.height);
                            cr = cairo_create(image);
                            cairo_set_source_rgb(cr, 1, 1, 1);
                            cairo_paint(cr);
                            request.pageNumber = number;
                            DrawReportPage(cr, request, report, results.get(), nullptr, logo);
                            cairo_destroy(cr);
                            const ReportRect drawn = RedBox(image);
                            cairo_surface_destroy(image);
                            if (drawn.Height() == 0) continue;  // no logo on this page
                            EXPECT_NEAR(static_cast<double>(drawn.Width()) / drawn.Height(), shape,
                                        shape * 0.05 + 2.0 / drawn.Height())
                                << "page " << number << ": " << drawn.Width() << " x " << drawn.Height();
                        }
                    }
                }
            }
        }
        cairo_surface_destroy(logo);
    }
}

}  // namespace
