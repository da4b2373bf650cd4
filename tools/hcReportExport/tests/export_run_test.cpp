// Runs the hcReportExport program as the applications do and reads the PDF it
// writes back with poppler.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <filesystem>
#include <memory>

#include "platform/pdf/tests/pdf_probe.h"
#include "tools/hcReportExport/tests/report_fixtures.h"

// Passed to posix_spawn so the exporter inherits the test's environment.
extern char** environ;

namespace {

using report_fixtures::LoadReport;

struct RunResult {
    int exitCode = -1;
    std::string errors;  // standard error
};

// exitCode stays -1 when the spawn fails or the child does not exit normally, for example when a
// signal kills it.
RunResult RunExporter(const std::vector<std::string>& args, const testsupport::TempDir& dir) {
    std::vector<std::string> argv{HC_REPORT_EXPORTER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // posix_spawn needs a null-terminated array of char pointers; they point into argv's strings,
    // which outlive the call.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const std::string errorsPath = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child's standard error goes to the file; its standard output is inherited.
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult result;
    // posix_spawn does not search PATH, so HC_REPORT_EXPORTER must be a usable path.
    if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.errors = testsupport::ReadFile(errorsPath);
    // The file is removed so the directory count in TurnsEachReportIntoAPdf sees only the files
    // the exporter was given and wrote.
    std::filesystem::remove(errorsPath);
    return result;
}

struct PdfPage {
    std::string text;
    bool landscape = false;
};

// The pages of a PDF; none when it cannot be opened.
std::vector<PdfPage> PdfPages(const std::string& path) {
    std::vector<PdfPage> pages;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (!doc) return pages;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        // A page that cannot be created discards every page read so far, so a half-readable PDF
        // counts as unreadable.
        if (!page) return {};
        const poppler::byte_array text = page->text().to_utf8();
        const poppler::rectf box = page->page_rect();
        // A page counts as landscape only when it is wider than high; square pages count as
        // portrait.
        pages.push_back({std::string(text.begin(), text.end()), box.width() > box.height()});
    }
    return pages;
}

// A folder with the report, the logo it names and the page images it names.
std::string PrepareReport(const testsupport::TempDir& dir, const std::string& name, bool withImages) {
    const std::string logo = testsupport::ReadFile(HC_INSTALL_DIR "/report_logo.bmp");
    EXPECT_FALSE(logo.empty());
    dir.WriteFile("report_logo.bmp", logo);
    if (withImages) {
        // Drops ".xml", so close_noresistors.xml looks for close_noresistors1.bmp to
        // close_noresistors6.bmp; only names the report text holds are written.
        const std::string stem = name.substr(0, name.size() - 4);
        for (int page = 1; page <= 6; ++page)
            if (LoadReport(name).find(stem + std::to_string(page) + ".bmp") != std::string::npos)
                report_fixtures::WritePageBmp(dir, stem + std::to_string(page) + ".bmp");
    }
    // The report is written last, and its path is returned for use as the report argument.
    return dir.WriteFile(name, LoadReport(name));
}

std::vector<std::string> Args(const std::string& xml, const std::string& pdf) {
    // The exporter's argument order: template, schema, report, PDF.
    return {report_fixtures::TemplatePath(), report_fixtures::SchemaPath(), xml, pdf};
}

TEST(ReportExportRun, TurnsEachReportIntoAPdf) {
    struct Case {
        const char* report;
        int textPages;
        int imagePages;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"close_noresistors.xml",
         2,
         2,
         {"Breaker Timing Test Report", "North & South Power", "VCB-15 <rev B>", "J. Müller", "CLOSE",
          "CONTACT (CLOSE)", "*49.100", "FAIL", "Delta Time(ms): 13.425", "12.50 ms", "Test Plan", "Graph Page 1",
          "Graph Page 3"}},
        {"open_resistors.xml",
         1,
         1,
         {"OPEN", "CONTACT (OPEN)", "RESISTOR (OPEN)", "RESISTOR ON TIME (ms)", "Insertion Resistor: 20-200 OHMS",
          "101.60", "Graph Page 1"}},
        {"oco_resistors.xml",
         3,
         2,
         {"OPEN-CLOSE-OPEN", "CONTACT (OPEN #2)", "RESISTOR (OPEN #2)", "CONTACT LIVE TIME (ms)",
          "RESISTOR DEAD TIME (ms)", "Delay (O-C): 300 (ms), Delay (C-O): 25 (ms)", "Peak to Peak", "Graph Page 2"}},
        {"tickwell_co.xml",
         2,
         0,
         {"CLOSE-OPEN", "Valley Electric", "CONTACT (CLOSE)", "CONTACT LIVE TIME (ms)", "Delay: CONTACT #1", "PASS"}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string pdf = dir / "report.pdf";
        // Each case gets a fresh folder, so files from one case cannot satisfy another.
        const RunResult run = RunExporter(Args(PrepareReport(dir, c.report, true), pdf), dir);
        ASSERT_EQ(run.exitCode, 0) << c.report << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << c.report;
        const std::vector<PdfPage> pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.textPages + c.imagePages)) << c.report;
        std::string all;
        for (const PdfPage& page : pages) all += page.text + "\n";
        for (const char* text : c.texts) EXPECT_NE(all.find(text), std::string::npos) << c.report << ": " << text;
        // The first page's footer must count all pages, text and image pages alike.
        EXPECT_NE(pages.front().text.find("Page 1 of " + std::to_string(pages.size())), std::string::npos) << c.report;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Image pages follow all text pages, so the index alone tells which kind a page is.
            const bool imagePage = i >= static_cast<std::size_t>(c.textPages);
            // The test's page pictures are wider than high: their pages are turned.
            EXPECT_EQ(pages[i].landscape, imagePage) << c.report << " page " << i + 1;
            if (imagePage) {
                EXPECT_NE(pages[i].text.find("Graph Page"), std::string::npos) << c.report;
            }
        }
        // Counts the folder's entries: logo, report, PDF and one file per image page written.
        // stderr.txt has already been removed by RunExporter.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
                  std::ptrdiff_t{3 + c.imagePages})  // logo, report, PDF and images: no temporary file left
            << c.report;
    }
}

// Plan points and travel points of 1e300 (texts of over 300 digits): every
// text is cut to stay on its page, as the PDF draws it.
TEST(ReportExportRun, HugeValuesStayOnThePage) {
    testsupport::TempDir dir;
    // A 1 followed by 300 zeros, used as the integer part of each replaced value.
    const std::string big = "1" + std::string(300, '0');
    std::string xml = LoadReport("open_resistors.xml");
    using report_fixtures::ReplaceOnce;
    // Turning plan printing on makes the plan's points appear in the PDF.
    xml = ReplaceOnce(xml, "<printtestplan>0<", "<printtestplan>1<");
    xml = ReplaceOnce(xml, "<openap1>CT<", "<openap1>" + big + ".00 mm + " + big + ".000 ms<");
    xml = ReplaceOnce(xml, "<closeap2>25.40 mm - 0.750 ms<", "<closeap2>CT+" + big + ".00 mm<");
    xml = ReplaceOnce(xml, "<AP1>CT<", "<AP1>" + big + ".00 Percent<");
    // This writes the unchanged report and its images; the next lines overwrite the report with
    // the edited text under the same name.
    PrepareReport(dir, "open_resistors.xml", true);
    const std::string pdf = dir / "report.pdf";
    const RunResult run = RunExporter(Args(dir.WriteFile("open_resistors.xml", xml), pdf), dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf));
    ASSERT_TRUE(doc);
    int digitRuns = 0;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        const double width = page->page_rect().width();
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::byte_array word = box.text().to_utf8();
            // Counts text boxes holding ten zeros in a row, so each huge value is seen in the PDF
            // text.
            if (std::string(word.begin(), word.end()).find("0000000000") != std::string::npos) ++digitRuns;
            // Every text box must lie horizontally within its page.
            EXPECT_GE(box.bbox().left(), 0) << "page " << i + 1;
            EXPECT_LE(box.bbox().right(), width) << "page " << i + 1;
        }
    }
    EXPECT_EQ(digitRuns, 3);  // each value shown, cut
}

// A shot name holding a TAB and a CR, as its marks (U+2409, U+240D) that the
// report font has no glyph for: the PDF prints them from a face that has
// them, and its text reads the name whole.
TEST(ReportExportRun, ANamesTabAndCrMarksPrintFromAFaceThatHasThem) {
    testsupport::TempDir dir;
    // The literal is split after each escape because C++ hex escapes take every following hex
    // digit; "\x89AB" would be read as one escape.
    const std::string name = "T\xE2\x90\x89" "AB C\xE2\x90\x8D" "R.dat";
    PrepareReport(dir, "close_noresistors.xml", true);
    const std::string xml = report_fixtures::ReplaceOnce(LoadReport("close_noresistors.xml"),
                                                         "<filename>Feeder 12 close.dat<", "<filename>" + name + "<");
    const std::string pdf = dir / "report.pdf";
    const RunResult run = RunExporter(Args(dir.WriteFile("close_noresistors.xml", xml), pdf), dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf));
    ASSERT_TRUE(doc);
    // The name's marks must have been drawn from an embedded FreeSans face.
    EXPECT_TRUE(pdfprobe::HasFont(*doc, "FreeSans"));
    // Poppler's text for the first page must hold the name byte for byte.
    EXPECT_NE(PdfPages(pdf).front().text.find(name), std::string::npos) << PdfPages(pdf).front().text;
}

// The report says on its page what is missing, and the exit code tells the
// program that the report is not whole.
TEST(ReportExportRun, AMissingPageImageIsReportedAsAFailure) {
    testsupport::TempDir dir;
    const std::string pdf = dir / "report.pdf";
    // Without images, none of the page images the report names exist; the exporter still writes
    // the PDF but exits with 6.
    const RunResult run = RunExporter(Args(PrepareReport(dir, "close_noresistors.xml", false), pdf), dir);
    ASSERT_EQ(run.exitCode, 6) << run.errors;
    EXPECT_NE(run.errors.find("warning"), std::string::npos);
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 4u);
    // close_noresistors has two text pages, so index 2 is the first image page, which carries the
    // missing-image text.
    EXPECT_NE(pages[2].text.find("could not be read"), std::string::npos);
}

TEST(ReportExportRun, AReplacedPdfKeepsItsPermissionsAndALinkStaysALink) {
    testsupport::TempDir dir;
    // The old PDF sits in a subfolder with mode 0640, and link.pdf, which points at it, is given
    // as the output.
    const std::string kept = dir.WriteFile("reports/report.pdf", "the previous report");
    std::filesystem::permissions(kept, std::filesystem::perms(0640));
    std::filesystem::create_symlink(kept, dir / "link.pdf");
    const RunResult run = RunExporter(Args(PrepareReport(dir, "tickwell_co.xml", false), dir / "link.pdf"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pdf"));
    EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms(0640));
    // The target now holds the new two-page PDF, so the write went through the link to the target.
    EXPECT_EQ(PdfPages(kept).size(), 2u);
}

TEST(ReportExportRun, FailsWithAMessageAndKeepsThePdfThatWasThere) {
    struct Case {
        const char* what;
        int exitCode;
        const char* message;
    };
    // The exit codes the test expects: 1 for usage, 2 for an unreadable input, 3 for a bad
    // template, 4 for a report failing the schema, 5 when the PDF cannot be created.
    const Case cases[] = {
        {"invalid report", 4, "does not conform"},  {"missing template", 2, "cannot read"},
        {"missing schema", 2, "cannot read"},       {"missing report", 2, "cannot read"},
        {"malformed template", 3, "line 1"},        {"three arguments", 1, "usage"},
        {"PDF folder missing", 5, "cannot create"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        std::string xml = PrepareReport(dir, "tickwell_co.xml", false);
        // The old content must still be there after every failure.
        std::string pdf = dir.WriteFile("report.pdf", "the previous report");
        std::vector<std::string> args = Args(xml, pdf);
        const std::string what = c.what;
        // Removing the trigger element makes the report fail the schema.
        if (what == "invalid report")
            dir.WriteFile("tickwell_co.xml", report_fixtures::ReplaceOnce(LoadReport("tickwell_co.xml"),
                                                                          "<trigger>Internal</trigger>", ""));
        else if (what == "missing template")
            args[0] = dir / "absent.mrt";
        else if (what == "missing schema")
            args[1] = dir / "absent.xsd";
        else if (what == "missing report")
            args[2] = dir / "absent.xml";
        else if (what == "malformed template")
            args[0] = dir.WriteFile("broken.mrt", "section header\n");
        else if (what == "three arguments")
            args.pop_back();
        else if (what == "PDF folder missing")
            args[3] = dir / "absent/report.pdf";
        const RunResult run = RunExporter(args, dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_EQ(testsupport::ReadFile(pdf), "the previous report") << c.what;
    }
}

}  // namespace
