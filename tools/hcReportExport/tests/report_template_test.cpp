/*
 * Tests the reader for report layout templates. They cover the layout file installed with the
 * tool, inline text mixing comments, quotes and both line ends, and inputs that must be refused
 * with a message naming the fault or its line.
 */
#include "tools/hcReportExport/report_template.h"

#include <gtest/gtest.h>

namespace {

using report::SectionKind;

TEST(ReportTemplate, ReadsTheInstalledLayout) {
    report::Template layout;
    std::string error;
    ASSERT_TRUE(report::ReadTemplate(HC_INSTALL_DIR "/ostareport.mrt", layout, error)) << error;
    // 612 by 792 points is 8.5 by 11 inches at 72 points per inch. The installed layout must have
    // six sections in a fixed order, with Header first and Images last.
    EXPECT_DOUBLE_EQ(layout.pageWidth, 612.0);
    EXPECT_DOUBLE_EQ(layout.pageHeight, 792.0);
    ASSERT_EQ(layout.sections.size(), 6u);
    EXPECT_EQ(layout.sections[0].kind, SectionKind::Header);
    EXPECT_EQ(layout.sections[3].kind, SectionKind::Contacts);
    EXPECT_EQ(layout.sections[5].kind, SectionKind::Images);
    EXPECT_EQ(layout.sections[5].title, "Graph Page %d");
    for (const report::FontDef& font : layout.fonts) EXPECT_EQ(font.family, "Liberation Sans");
    EXPECT_TRUE(layout.Font(report::FontRole::Title).bold);
    EXPECT_FALSE(layout.title.empty());
}

TEST(ReportTemplate, KeepsSectionOrderQuotesAndComments) {
    report::Template layout;
    std::string error;
    // The first line ends in CR LF and the rest in LF. A "#" starts a comment outside quotes but
    // stays as text inside them, and margins are given as left first and bottom fourth. Sections
    // keep the order of the file, so travel comes before header.
    ASSERT_TRUE(
        report::ParseTemplate("# layout\r\n"
                              "margins 10 20 30 40   # points\n"
                              "font text \"Liberation Serif\" bold 7.5\n"
                              "title \"A # in quotes\"\n"
                              "section travel \"Travel\"\n"
                              "section header \"Shot\"\n",
                              layout, error))
        << error;
    EXPECT_DOUBLE_EQ(layout.marginLeft, 10);
    EXPECT_DOUBLE_EQ(layout.marginBottom, 40);
    EXPECT_EQ(layout.Font(report::FontRole::Text).family, "Liberation Serif");
    EXPECT_DOUBLE_EQ(layout.Font(report::FontRole::Text).size, 7.5);
    EXPECT_EQ(layout.title, "A # in quotes");
    ASSERT_EQ(layout.sections.size(), 2u);
    EXPECT_EQ(layout.sections[0].kind, SectionKind::Travel);
    EXPECT_EQ(layout.sections[1].title, "Shot");
}

TEST(ReportTemplate, NamesTheLineOfAFault) {
    // Each pair is a template text and a piece its error message must contain. Bad keywords,
    // margins with too few values, unknown font roles or styles, oversized fonts and unknown
    // section kinds all point to their line. Margins leaving too little room, a template with no
    // section, and an unsupported page size get their own messages.
    const std::pair<const char*, const char*> cases[] = {
        {"section header \"Shot\"\nbogus 1\n", "line 2"},
        {"section header \"Shot\"\npage a4\n", "letter"},
        {"section header \"Shot\nsection travel \"T\"", "line 1: unclosed quote"},
        {"margins 10 20 30\nsection header \"Shot\"\n", "line 1"},
        {"margins 300 20 300 20\nsection header \"Shot\"\n", "too little"},
        {"font huge \"Liberation Sans\" bold 9\nsection header \"S\"\n", "line 1"},
        {"font text \"Liberation Sans\" bold 1000\nsection header \"S\"\n", "line 1"},
        {"font text \"Liberation Sans\" italic 9\nsection header \"S\"\n", "line 1"},
        {"section footer \"S\"\n", "line 1"},
        {"title \"Report\"\n", "no section"},
    };
    // A fresh layout and error are made for each case, so a failure cannot carry state from an
    // earlier one.
    for (const auto& [text, expected] : cases) {
        report::Template layout;
        std::string error;
        EXPECT_FALSE(report::ParseTemplate(text, layout, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
