#pragma once
// The layout description of the PDF report (ostareport.mrt): page margins,
// the fonts of each text role, the title block and the sections in the order
// they are printed, with their titles.
//
// The file is plain text, one statement a line; '#' starts a comment; words
// are separated by blanks and a text with blanks is written in double quotes:
//   page letter                       the paper (US Letter, portrait)
//   margins LEFT TOP RIGHT BOTTOM     in points
//   font ROLE "FAMILY" regular|bold SIZE
//                                     ROLE: title, heading, label, text, small
//   logo WIDTH HEIGHT                 the box the logo is fitted into, in points
//   title "TEXT"                      the report title
//   section NAME "TITLE"              NAME: header, summary, testplan,
//                                     contacts, travel, images; printed in
//                                     the order of these lines. The images
//                                     title may hold one %d for the page number.

#include <array>
#include <string>
#include <vector>

namespace report {

enum class FontRole { Title, Heading, Label, Text, Small };
constexpr int kFontRoleCount = 5;

struct FontDef {
    std::string family = "Liberation Sans";
    bool bold = false;
    double size = 9.0;
};

enum class SectionKind { Header, Summary, TestPlan, Contacts, Travel, Images };

struct TemplateSection {
    SectionKind kind;
    std::string title;
};

struct Template {
    double pageWidth = 612.0;  // US Letter in points
    double pageHeight = 792.0;
    double marginLeft = 36.0, marginTop = 36.0, marginRight = 36.0, marginBottom = 36.0;
    std::array<FontDef, kFontRoleCount> fonts;
    double logoWidth = 120.0, logoHeight = 48.0;
    std::string title;
    std::vector<TemplateSection> sections;

    const FontDef& Font(FontRole role) const { return fonts[static_cast<int>(role)]; }
};

// Parses a layout description. Returns false with a message naming the line
// when a statement is unknown or malformed, or when no section is listed.
bool ParseTemplate(const std::string& text, Template& out, std::string& error);
bool ReadTemplate(const std::string& path, Template& out, std::string& error);

}  // namespace report
