#include "tools/hcReportExport/report_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/hcReportExport/pdf_writer.h"
#include "tools/hcReportExport/report_reader.h"
#include "tools/hcReportExport/tests/report_fixtures.h"

namespace {

using report_fixtures::LoadReport;

// Every character half as wide as the font is high: the layout's arithmetic
// without the fonts of the machine.
class FixedWidthMeasurer : public report::TextMeasurer {
public:
    double Width(const report::FontDef& font, std::string_view text) const override {
        return 0.5 * font.size * static_cast<double>(text.size());
    }
};

report::Report Read(const std::string& name, const std::string& folder = "/reports") {
    report::Report r;
    std::string error;
    EXPECT_TRUE(report::ParseReport(LoadReport(name), folder, r, error)) << error;
    return r;
}

report::Template InstalledTemplate() {
    report::Template t;
    std::string error;
    EXPECT_TRUE(report::ReadTemplate(report_fixtures::TemplatePath(), t, error)) << error;
    return t;
}

std::vector<std::string> Texts(const report::Page& page) {
    std::vector<std::string> texts;
    for (const report::Item& item : page.items)
        if (const auto* text = std::get_if<report::TextItem>(&item)) texts.push_back(text->text);
    return texts;
}
std::vector<std::string> Texts(const std::vector<report::Page>& pages) {
    std::vector<std::string> texts;
    for (const report::Page& page : pages)
        for (std::string& t : Texts(page)) texts.push_back(std::move(t));
    return texts;
}
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
std::ptrdiff_t IndexOf(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) - texts.begin();
}

std::vector<report::Page> LayOut(const report::Report& r, const report::Template& t = InstalledTemplate(),
                                 const report::ImageStore& images = {}) {
    return report::LayOutReport(r, t, images, FixedWidthMeasurer());
}

TEST(ReportReader, ReadsSectionsInReportOrder) {
    const report::Report r = Read("oco_resistors.xml");
    std::vector<std::string> tags;
    for (const report::Section& s : r.sections)
        std::visit(
            [&](const auto& section) {
                if constexpr (requires { section.tag; }) tags.push_back(section.tag);
            },
            s);
    EXPECT_EQ(tags,
              (std::vector<std::string>{"contact1", "contact2", "contact3", "contactontime", "contactontime2",
                                        "resistor1", "resistor2", "resistor3", "resistorontime", "resistorontime2"}));
    const auto& first = std::get<report::ContactSection>(r.sections[0]);
    ASSERT_EQ(first.points.size(), 3u);
    EXPECT_EQ(first.points[1].time, "*27.950");
    EXPECT_EQ(first.points[1].passFail, " ");  // a one-space mark is kept
    EXPECT_FALSE(first.points[1].hasBounce);
    EXPECT_EQ(r.travel.entries.size(), 2u);
    EXPECT_EQ(r.travel.entries[1].velocity, "7.38");
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[1].page, 2);
    EXPECT_EQ(r.images[1].path, "/reports/oco_resistors2.bmp");

    const report::Report single = Read("close_noresistors.xml");
    ASSERT_TRUE(std::holds_alternative<report::ProbeSection>(single.sections[0]));
    EXPECT_EQ(std::get<report::ProbeSection>(single.sections[0]).probeTime, "1.250 (ms)");
    EXPECT_TRUE(std::get<report::ContactSection>(single.sections[1]).points[0].hasBounce);
    EXPECT_EQ(single.info.Get("company"), "North & South Power");
    EXPECT_EQ(single.images[1].page, 3);
}

TEST(ReportReader, RefusesOtherDocuments) {
    report::Report r;
    std::string error;
    EXPECT_FALSE(report::ParseReport("<halcyrareport><reportinfo>", "/", r, error));
    EXPECT_FALSE(report::ParseReport("<other/>", "/", r, error));
    EXPECT_NE(error.find("halcyrareport"), std::string::npos);
}

TEST(ReportLayout, ShowsPassFailMarksOnlyWhereTheReportCarriesThem) {
    const auto marked = Texts(LayOut(Read("close_noresistors.xml")));
    EXPECT_TRUE(Contains(marked, "PASS"));
    EXPECT_TRUE(Contains(marked, "FAIL"));
    EXPECT_TRUE(Contains(marked, "Delta Time(ms): 13.425   "));
    // A plan without the pass/fail switch: spaces and empty marks show nothing.
    const auto unmarked = Texts(LayOut(Read("open_resistors.xml")));
    EXPECT_FALSE(Contains(unmarked, "PASS"));
    EXPECT_FALSE(Contains(unmarked, "FAIL"));
    EXPECT_TRUE(Contains(unmarked, "Delta Time(ms): 0.825"));
    EXPECT_TRUE(Contains(unmarked, "RESISTOR ON TIME (ms)"));
    // The older form always gives the spread a mark. Its C-O shot's travel
    // entries (marked F) measure nothing: a dual shot shows its peak-to-peak
    // travel instead, and no travel mark.
    const auto older = Texts(LayOut(Read("tickwell_co.xml")));
    EXPECT_TRUE(Contains(older, "Delta Time(ms): 0.650   "));
    EXPECT_FALSE(Contains(older, "FAIL"));
    EXPECT_TRUE(Contains(older, "Peak to Peak (deg)"));
}

// A large type in a user's template: the spread line is cut so that its
// mark still stands on the line, inside the margins.
TEST(ReportLayout, KeepsTheSpreadsMarkOnTheLineInLargeType) {
    report::Template t = InstalledTemplate();
    t.fonts[static_cast<int>(report::FontRole::Text)].size = 40;  // "Delta Time(ms): 13.425" is 440 pt wide
    for (const report::Page& page : LayOut(Read("close_noresistors.xml"), t)) {
        for (const report::Item& item : page.items) {
            const auto* text = std::get_if<report::TextItem>(&item);
            if (!text || text->text != "FAIL" || text->role != report::FontRole::Text) continue;
            EXPECT_GE(text->x, t.marginLeft);
            EXPECT_LE(text->x + 0.5 * 40 * 4, t.pageWidth - t.marginRight);
        }
    }
    const auto texts = Texts(LayOut(Read("close_noresistors.xml"), t));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& s) {
        return s.starts_with("Delta Time") && s.ends_with("...");
    }));
}

// A logo box taller and wider than the page: the logo, the title block and
// the rule under it stay on the first page.
TEST(ReportLayout, KeepsTheTitleBlockOnThePageWhateverTheLogoBox) {
    report::Template t = InstalledTemplate();
    t.logoWidth = 5000;
    t.logoHeight = 5050;
    const auto pages = LayOut(Read("close_noresistors.xml"), t);
    ASSERT_FALSE(pages.empty());
    for (const report::Item& item : pages[0].items) {
        if (const auto* rule = std::get_if<report::RuleItem>(&item)) {
            EXPECT_LE(rule->y1, t.pageHeight);
            EXPECT_LE(rule->x2, t.pageWidth);
        }
    }
}

// A label type far larger than the text type: the tables' heading rows,
// set in it, still end above the bottom margin.
TEST(ReportLayout, KeepsTableHeadingsAboveTheMarginInALargeLabelType) {
    report::Report r = Read("oco_resistors.xml");
    auto& contacts = std::get<report::ContactSection>(r.sections[0]);
    contacts.points.resize(40, contacts.points[0]);
    report::Template t = InstalledTemplate();
    t.fonts[static_cast<int>(report::FontRole::Label)].size = 70;
    // Bottom margins a point apart: one of them leaves a heading row just room for the text type.
    for (t.marginBottom = 36; t.marginBottom < 136; ++t.marginBottom) {
        for (const report::Page& page : LayOut(r, t)) {
            for (const report::Item& item : page.items) {
                const auto* text = std::get_if<report::TextItem>(&item);
                if (text && text->role == report::FontRole::Label) {
                    ASSERT_LE(text->baseline, t.pageHeight - t.marginBottom) << text->text;
                }
            }
        }
    }
}

// Footers the bottom margin cannot hold (a footer type larger than the
// margin, no margin at all) and margins that leave a narrow page: the footer's
// line, page number and file name stay on the paper, the line above the texts.
TEST(ReportLayout, KeepsTheFooterOnThePaperWhateverItsTypeAndMargin) {
    struct Case {
        double footerSize, marginRight, marginBottom;
    };
    for (const Case c : {Case{72, 250, 36}, Case{7, 40, 0}, Case{7, 40, 3}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.footerSize << ", bottom margin " << c.marginBottom);
        report::Template t = InstalledTemplate();
        t.fonts[static_cast<int>(report::FontRole::Small)].size = c.footerSize;
        t.marginRight = c.marginRight;
        t.marginBottom = c.marginBottom;
        for (const report::Page& page : LayOut(Read("close_noresistors.xml"), t)) {
            // The footer closes the page: its line, then its texts.
            auto line = std::find_if(page.items.rbegin(), page.items.rend(), [](const report::Item& item) {
                return std::holds_alternative<report::RuleItem>(item);
            });
            ASSERT_NE(line, page.items.rend());
            const double lineY = std::get<report::RuleItem>(*line).y1;
            EXPECT_LE(lineY, t.pageHeight);
            ASSERT_NE(line, page.items.rbegin());
            for (auto item = page.items.rbegin(); item != line; ++item) {
                const auto& text = std::get<report::TextItem>(*item);
                EXPECT_GE(text.x, t.marginLeft) << text.text;
                EXPECT_LE(text.baseline, t.pageHeight) << text.text;
                EXPECT_GE(text.baseline - c.footerSize, lineY) << text.text;
            }
        }
    }
}

TEST(ReportLayout, FollowsTheTemplateAndTheReportsSwitches) {
    report::Template t = InstalledTemplate();
    std::reverse(t.sections.begin(), t.sections.end());
    const auto reversed = Texts(LayOut(Read("tickwell_co.xml"), t));
    EXPECT_LT(IndexOf(reversed, "Travel Analysis"), IndexOf(reversed, "Contact Analysis"));
    EXPECT_LT(IndexOf(reversed, "Contact Analysis"), IndexOf(reversed, "Test Information"));
    // The plan is printed unless the report says not to; the older form has no switch.
    EXPECT_TRUE(Contains(reversed, "Test Plan"));
    EXPECT_FALSE(Contains(Texts(LayOut(Read("open_resistors.xml"))), "Test Plan"));
    // G3 transitions only with the G3 flag.
    EXPECT_TRUE(Contains(Texts(LayOut(Read("close_noresistors.xml"))), "12.50 ms"));
    EXPECT_FALSE(Contains(Texts(LayOut(Read("open_resistors.xml"))), "V2 Transition 1"));
}

TEST(ReportLayout, BreaksLongTablesWithinTheMarginsAndNumbersThePages) {
    report::Report r = Read("oco_resistors.xml");
    auto& contacts = std::get<report::ContactSection>(r.sections[0]);
    contacts.points.resize(40, contacts.points[0]);
    const report::Template t = InstalledTemplate();
    const auto pages = LayOut(r, t);
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto texts = Texts(pages[i]);
        EXPECT_TRUE(Contains(texts, "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size())));
        for (const report::Item& item : pages[i].items) {
            const auto* text = std::get_if<report::TextItem>(&item);
            if (!text || text->role == report::FontRole::Small) continue;  // the footer lies in the margin
            EXPECT_GE(text->baseline, t.marginTop) << text->text;
            EXPECT_LE(text->baseline, t.pageHeight - t.marginBottom) << text->text;
            EXPECT_LE(text->x, t.pageWidth - t.marginRight) << text->text;
        }
    }
    // The 40 rows of contact1: the heading row again on the page the table continues on.
    int pagesWithContactRows = 0;
    for (const report::Page& page : pages) {
        const auto texts = Texts(page);
        if (Contains(texts, "27.300")) {
            ++pagesWithContactRows;
            EXPECT_TRUE(Contains(texts, "Channel"));
        }
    }
    EXPECT_GE(pagesWithContactRows, 2);
}

TEST(ReportLayout, GivesEachPageImageAPageOfItsOwn) {
    const report::Report r = Read("close_noresistors.xml");
    report::ImageStore images;
    images["/reports/close_noresistors1.bmp"] = platform::image::Image(400, 300);
    const auto pages = LayOut(r, InstalledTemplate(), images);
    ASSERT_GE(pages.size(), 3u);
    const auto& imagePage = pages[pages.size() - 2];
    EXPECT_TRUE(imagePage.landscape);      // a wide picture turns its page
    EXPECT_FALSE(pages.back().landscape);  // the missing one does not
    EXPECT_FALSE(pages.front().landscape);
    EXPECT_TRUE(Contains(Texts(imagePage), "Graph Page 1"));
    const auto picture = std::find_if(imagePage.items.begin(), imagePage.items.end(), [](const report::Item& i) {
        return std::holds_alternative<report::ImageItem>(i);
    });
    ASSERT_NE(picture, imagePage.items.end());
    const auto& placed = std::get<report::ImageItem>(*picture);
    EXPECT_NEAR(placed.w / placed.h, 400.0 / 300.0, 1e-9);  // the shape is kept
    const report::Template t = InstalledTemplate();
    EXPECT_LE(placed.x + placed.w, t.pageHeight - t.marginRight + 1e-9);  // within the turned page's margins
    EXPECT_LE(placed.y + placed.h, t.pageWidth - t.marginBottom + 1e-9);
    const auto missing = Texts(pages.back());
    EXPECT_TRUE(Contains(missing, "Graph Page 3"));
    EXPECT_TRUE(Contains(missing, "The page image could not be read: /reports/close_noresistors3.bmp"));
}

TEST(ReportLayout, PutsValuesOnOneLineCutAtWholeCharacters) {
    report::Report r = Read("close_noresistors.xml");
    report::Fields info;
    for (const auto& [tag, value] : r.info.Items()) {
        if (tag == "company")
            info.Add(tag, "xxxxx" + std::string("ÄÖÜÄÖÜÄÖÜÄÖÜÄÖ"));
        else if (tag == "comment1")
            info.Add(tag, "two\r\nlines");
        else
            info.Add(tag, value);
    }
    r.info = info;
    report::Template t = InstalledTemplate();
    t.fonts[static_cast<int>(report::FontRole::Text)].size = 24;  // too wide for its cell now
    const auto texts = Texts(LayOut(r, t));
    EXPECT_TRUE(Contains(texts, "two  lines"));
    const auto cut =
        std::find_if(texts.begin(), texts.end(), [](const std::string& s) { return s.starts_with("xxxxx"); });
    ASSERT_NE(cut, texts.end());
    ASSERT_TRUE(cut->ends_with("..."));
    const std::string kept = cut->substr(5, cut->size() - 8);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept.size() % 2, 0u) << *cut;  // only whole two-byte characters
    EXPECT_EQ(kept, std::string("ÄÖÜÄÖÜÄÖÜÄÖÜÄÖ").substr(0, kept.size()));
}

TEST(ReportLayout, ShowsTheShotsNameWholeWithItsControlCharactersAsMarks) {
    report::Report r = Read("close_noresistors.xml");
    report::Fields info;
    for (const auto& [tag, value] : r.info.Items()) info.Add(tag, tag == "filename" ? "a\tb\rc.dat" : value);
    r.info = info;
    const auto pages = LayOut(r);
    const auto texts = Texts(pages);
    const std::string shown = "a\u2409b\u240Dc.dat";
    // The header's "Test File" and the footer of every page.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), shown), static_cast<std::ptrdiff_t>(pages.size()) + 1);
}

}  // namespace

namespace {

// The PDF's bytes with the creation time blanked: the two writes below may
// fall in different seconds.
std::string WithoutCreationDate(std::string pdf) {
    const std::size_t at = pdf.find("/CreationDate (D:");
    if (at != std::string::npos) pdf.replace(at, pdf.find(')', at) - at, "/CreationDate (D:");
    return pdf;
}

TEST(ReportPdf, ImagesCompressedAtOnceGiveTheBytesOfImagesCompressedInTurn) {
    testsupport::TempDir dir;
    const report::Report r = Read("oco_resistors.xml", dir.path());
    report::ImageStore images;
    images[r.logo] = *platform::image::LoadImageFile(std::string(HC_INSTALL_DIR) + "/report_logo.bmp");
    // A chart-like colour page, wider than high, and a grey one: each written in a form of its own.
    platform::image::Image chart(640, 512, 0xFFFFFF);
    for (int x = 0; x < chart.width; ++x) chart.At(x, x * 511 / 639) = chart.At(x, 256) = 0xCC2020;
    platform::image::Image grey(300, 400);
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) grey.At(x, y) = ((x ^ y) & 0xFF) * 0x010101u;
    ASSERT_EQ(r.images.size(), 2u);
    images[r.images[0].path] = chart;
    images[r.images[1].path] = grey;
    const report::Template layout = InstalledTemplate();
    const report::CairoTextMeasurer measurer;
    const std::vector<report::Page> pages = report::LayOutReport(r, layout, images, measurer);

    std::string error;
    ASSERT_TRUE(report::WritePdf(dir / "at-once.pdf", pages, layout, images, error, report::ImageEncoding::AtOnce))
        << error;
    ASSERT_TRUE(report::WritePdf(dir / "in-turn.pdf", pages, layout, images, error, report::ImageEncoding::InTurn))
        << error;
    const std::string atOnce = testsupport::ReadFile(dir / "at-once.pdf");
    ASSERT_NE(atOnce.find("/Subtype /Image"), std::string::npos);
    EXPECT_EQ(WithoutCreationDate(atOnce), WithoutCreationDate(testsupport::ReadFile(dir / "in-turn.pdf")));
}

}  // namespace
