/*
 * Tests PdfDocument from the outside: most tests build pages through the page methods, write the
 * document to a file or to memory, then read it back with poppler through the pdfprobe helpers to
 * check page sizes, text, information entries, embedded fonts and rendered colours. The order in
 * each test is build, write, then open, since the probes only see what Write or WriteToMemory
 * produced. The last test covers refusals of bad images, page sizes and targets, and that writing
 * leaves no other file beside the target.
 */
#include "platform/pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pdf/tests/pdf_probe.h"
#include "testsupport/common/temp_dir.h"

namespace platform {
namespace {

using testsupport::TempDir;

TEST(PdfDocument, WritesPagesOfTheirSizeWithTextAndInformation) {
    TempDir dir;
    PdfDocument doc;
    doc.SetInfo(PdfInfoKind::Title, "Graph page");
    doc.SetInfo(PdfInfoKind::Author, "Test Author");
    doc.SetInfo(PdfInfoKind::Subject, "Breaker timing");
    doc.SetInfo(PdfInfoKind::Creator, "Unit test");
    PdfPage* letter = doc.AddPage(612, 792);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->SetFont(PdfFont{"Arial", 400, false}, 7));
    EXPECT_TRUE(letter->TextOut(36, 702, "Filename:"));
    EXPECT_TRUE(letter->TextOut(108, 702, "caf\xE9"));  // an 8-bit text is taken as Windows-1252
    PdfPage* small = doc.AddPage(300, 200);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->SetFont(PdfFont{"MS Sans Serif", 700, true}, 12));
    // This text is already valid UTF-8, and it is expected back unchanged, unlike the 8-bit text
    // on the first page.
    EXPECT_TRUE(small->TextOut(10, 100, "Second page \xC3\xA9"));
    std::string path = dir / "out.pdf";
    ASSERT_TRUE(doc.Write(path));

    auto pdf = pdfprobe::Open(path);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 2);
    std::unique_ptr<poppler::page> first(pdf->create_page(0));
    // page_rect is in points, so the sizes given to AddPage come back exactly, 612 x 792 here and
    // 300 x 200 for the second page.
    EXPECT_DOUBLE_EQ(first->page_rect().width(), 612);
    EXPECT_DOUBLE_EQ(first->page_rect().height(), 792);
    std::unique_ptr<poppler::page> second(pdf->create_page(1));
    EXPECT_DOUBLE_EQ(second->page_rect().width(), 300);
    EXPECT_DOUBLE_EQ(second->page_rect().height(), 200);
    EXPECT_NE(pdfprobe::PageText(*pdf, 0).find("Filename:"), std::string::npos);
    // poppler returns text as UTF-8, so the 0xE9 byte TextOut was given comes back as the two
    // bytes C3 A9.
    EXPECT_NE(pdfprobe::PageText(*pdf, 0).find("caf\xC3\xA9"), std::string::npos);
    EXPECT_NE(pdfprobe::PageText(*pdf, 1).find("Second page \xC3\xA9"), std::string::npos);
    EXPECT_EQ(pdfprobe::Utf8(pdf->get_title()), "Graph page");
    EXPECT_EQ(pdfprobe::Utf8(pdf->get_author()), "Test Author");
    EXPECT_EQ(pdfprobe::Utf8(pdf->get_subject()), "Breaker timing");
    EXPECT_EQ(pdfprobe::Utf8(pdf->get_creator()), "Unit test");
    // The fonts are embedded, under the family that stands in for Arial.
    bool liberation = false;
    // Every font must be embedded, and the Arial request is met by a face whose reported name
    // contains LiberationSans.
    for (const auto& font : pdf->fonts()) {
        EXPECT_TRUE(font.is_embedded()) << font.name();
        liberation = liberation || font.name().find("LiberationSans") != std::string::npos;
    }
    EXPECT_TRUE(liberation);
}

TEST(PdfDocument, PlacesImagesByTheirUpperLeftCornerAndColoursText) {
    TempDir dir;
    PdfDocument doc;
    PdfPage* page = doc.AddPage(612, 792);
    // Upper edge at y 612, 576 high: the image covers y 36 to 612.
    ASSERT_TRUE(page->PlaceImage(pdfprobe::SolidImage(0xFF0000), 36, 612, 540, 576));
    // The fill colour and font are set between SaveState and RestoreState, so they apply only to
    // the block glyph.
    ASSERT_TRUE(page->SaveState());
    ASSERT_TRUE(page->SetFillColor(PdfColor{0, 0, 255}));
    ASSERT_TRUE(page->SetFont(PdfFont{}, 60));
    ASSERT_TRUE(page->TextOut(100, 700, "\xE2\x96\x88"));  // a full block: a solid blue patch
    ASSERT_TRUE(page->RestoreState());
    std::string path = dir / "image.pdf";
    ASSERT_TRUE(doc.Write(path));

    auto pdf = pdfprobe::Open(path);
    ASSERT_TRUE(pdf);
    // ColourAt takes page coordinates with y upwards, so y 600 and 40 lie inside the image's span
    // of 36 to 612, while 620 and 30 fall just outside it.
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 300, 600), 0xFF0000u);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 300, 40), 0xFF0000u);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 300, 620), 0xFFFFFFu);  // above the image
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 300, 30), 0xFFFFFFu);   // below it
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 20, 300), 0xFFFFFFu);   // left of it
    // The point lies right of and above the text origin (100, 700), inside the 60-point block
    // glyph, so blue there shows that SetFillColor reaches the text.
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 0, 115, 720), 0x0000FFu);
}

TEST(PdfDocument, DrawsTextIntoARectangleLineByLine) {
    TempDir dir;
    PdfDocument doc;
    PdfPage* page = doc.AddPage(612, 792);
    page->SetFont(PdfFont{}, 7);
    // The footer box: left 0, top 36, right 612, bottom 0.
    ASSERT_TRUE(page->DrawText(PdfRect{0, 36, 612, 0}, "Software Version: 4.33\nwww.example.com",
                               PdfTextAlign::Center));
    // A narrow box wraps at word gaps.
    ASSERT_TRUE(page->DrawText(PdfRect{36, 500, 66, 400}, "alpha beta gamma"));
    std::string path = dir / "rect.pdf";
    ASSERT_TRUE(doc.Write(path));

    auto pdf = pdfprobe::Open(path);
    std::unique_ptr<poppler::page> read(pdf->create_page(0));
    // poppler's rectangle counts y downwards from the top, so the footer box from page y 0 to 36
    // becomes top 792 - 36 = 756 with height 36.
    std::string footer = pdfprobe::Utf8(read->text(poppler::rectf(0, 792 - 36, 612, 36)));
    EXPECT_NE(footer.find("Software Version: 4.33"), std::string::npos);
    EXPECT_NE(footer.find("www.example.com"), std::string::npos);
    // The two footer lines lie one under the other inside the box.
    poppler::rectf versionBox, addressBox;
    ASSERT_TRUE(read->search(poppler::ustring::from_utf8("Version"), versionBox, poppler::page::search_from_top,
                             poppler::case_sensitive));
    ASSERT_TRUE(read->search(poppler::ustring::from_utf8("example"), addressBox, poppler::page::search_from_top,
                             poppler::case_sensitive));
    // In poppler's downward y a smaller top is higher on the page, so the version line sits above
    // the address line, and both stay between 756 and 792.
    EXPECT_LT(versionBox.top(), addressBox.top());
    EXPECT_GE(versionBox.top(), 792 - 36);
    EXPECT_LE(addressBox.bottom(), 792);
    std::vector<std::string> words;
    // The filter keeps text left of x 110 and above downward y 400, where the narrow box lies: x
    // 36 to 66, page y 400 to 500, which is downward y 292 to 392. The footer, at downward 756 and
    // below, is excluded.
    for (const auto& box : read->text_list()) {
        if (box.bbox().left() < 110 && box.bbox().top() < 400) words.push_back(pdfprobe::Utf8(box.text()));
    }
    ASSERT_EQ(words.size(), 3u);
    poppler::rectf alpha, gamma;
    read->search(poppler::ustring::from_utf8("alpha"), alpha, poppler::page::search_from_top, poppler::case_sensitive);
    read->search(poppler::ustring::from_utf8("gamma"), gamma, poppler::page::search_from_top, poppler::case_sensitive);
    EXPECT_GT(gamma.top(), alpha.top());  // gamma went to a later line
}

// A name's TAB and CR marks (U+2409, U+240D), which the report font has no
// glyph for, print from a face that has them (FreeSans), by TextOut and by
// DrawText alike, and are measured in it: a right-aligned line ends at its
// box's edge. A text the report font holds takes no other face.
TEST(PdfDocument, CharactersTheFontLacksPrintFromAFaceThatHasThem) {
    // The literal is split after each mark because "\x89AB" would otherwise go on as one hex
    // escape and swallow the letters.
    const std::string marked = "File: T\xE2\x90\x89" "AB C\xE2\x90\x8D" "R";
    struct Case {
        const char* way;
        std::string text;
        bool fallback;
    };
    // Two texts with the marks, one printed by each method, and one plain text that must pull in
    // no second face.
    for (const Case& c : {Case{"TextOut", marked, true}, Case{"DrawText", marked, true},
                          Case{"TextOut", "File: T AB.dat", false}}) {
        SCOPED_TRACE(std::string(c.way) + " " + c.text);
        PdfDocument doc;
        PdfPage* page = doc.AddPage(612, 792);
        ASSERT_TRUE(page->SetFont(PdfFont{}, 12));
        if (std::string(c.way) == "TextOut") {
            ASSERT_TRUE(page->TextOut(72, 720, c.text));
        } else {
            ASSERT_TRUE(page->DrawText(PdfRect{72, 730, 400, 700}, c.text, PdfTextAlign::Right));
        }
        // The bytes are loaded straight from memory with load_from_raw_data, so this test needs no
        // folder.
        const auto bytes = doc.WriteToMemory();
        ASSERT_TRUE(bytes);
        std::unique_ptr<poppler::document> pdf(poppler::document::load_from_raw_data(
            reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size())));
        ASSERT_TRUE(pdf);
        EXPECT_TRUE(pdfprobe::HasFont(*pdf, "LiberationSans"));
        // FreeSans must appear only when the text holds characters the report font lacks.
        EXPECT_EQ(pdfprobe::HasFont(*pdf, "FreeSans"), c.fallback);
        std::unique_ptr<poppler::page> read(pdf->create_page(0));
        EXPECT_NE(pdfprobe::Utf8(read->text()).find(c.text.substr(6)), std::string::npos) << pdfprobe::Utf8(read->text());
        if (std::string(c.way) == "DrawText") {
            poppler::rectf last;
            ASSERT_TRUE(read->search(poppler::ustring::from_utf8("R"), last, poppler::page::search_from_top,
                                     poppler::case_sensitive));
            // A one-point tolerance allows for glyph side bearings at the right-aligned line's
            // end.
            EXPECT_NEAR(last.right(), 400, 1.0) << "the line ends at the box's right edge";
        }
    }
}

TEST(PdfDocument, RefusesBadInputAndLeavesTheTargetAlone) {
    TempDir dir;
    // An empty image, an image whose pixel buffer is one short of width x height, and a
    // 40000-pixel-wide image are each refused.
    EXPECT_FALSE(PdfImage::FromImage(image::Image{}));
    image::Image shortPixels(4, 4);
    shortPixels.pixels.pop_back();
    EXPECT_FALSE(PdfImage::FromImage(shortPixels));
    EXPECT_FALSE(PdfImage::FromImage(image::Image(40000, 1)));

    PdfDocument doc;
    // A zero width and an oversized height both make AddPage return null rather than a page.
    EXPECT_EQ(doc.AddPage(0, 792), nullptr);
    EXPECT_EQ(doc.AddPage(612, 20000), nullptr);
    std::string target = dir.WriteFile("keep.pdf", "old content");
    // Writing a document with no pages fails.
    EXPECT_FALSE(doc.Write(target));  // no page
    ASSERT_NE(doc.AddPage(612, 792), nullptr);
    // A target in a folder that does not exist makes Write fail rather than create the folder.
    EXPECT_FALSE(doc.Write(dir / "missing-folder/x.pdf"));
    EXPECT_TRUE(doc.Write(target));
    EXPECT_NE(testsupport::ReadFile(target), "old content");
    // Only the target is in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace platform
