#pragma once
// Lays the report model out on pages as the layout description says: the
// result is a list of pages of positioned texts, rules, shaded boxes and
// images, which the PDF writer draws. Kept apart from cairo's surfaces so it
// can be checked without writing a file.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/image/image.h"
#include "tools/hcReportExport/report_model.h"
#include "tools/hcReportExport/report_template.h"

namespace report {

struct Color {
    double r = 0, g = 0, b = 0;
};

struct TextItem {
    double x = 0, baseline = 0;
    FontRole role = FontRole::Text;
    std::string text;  // UTF-8
    Color color;
};
struct RuleItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
};
struct BoxItem {
    double x = 0, y = 0, w = 0, h = 0;
    Color fill;
};
struct ImageItem {
    double x = 0, y = 0, w = 0, h = 0;
    std::string path;  // key into the image store
};
using Item = std::variant<TextItem, RuleItem, BoxItem, ImageItem>;

struct Page {
    bool landscape = false;  // a graph page image wider than high gets the page turned
    std::vector<Item> items;
};

// The page's width and height in points: the template's paper, turned for a
// landscape page.
inline double PageWidth(const Page& page, const Template& t) {
    return page.landscape ? t.pageHeight : t.pageWidth;
}
inline double PageHeight(const Page& page, const Template& t) {
    return page.landscape ? t.pageWidth : t.pageHeight;
}

// The pictures that could be read, by path (the logo and the page images).
using ImageStore = std::map<std::string, platform::image::Image>;

// Width of a text in points in the given font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double Width(const FontDef& font, std::string_view text) const = 0;
};

// Lays out the whole report. An image that is not in the store is replaced
// by a line saying so; each page image gets a page of its own, turned when the
// picture is wider than high; the pages end with a footer "Page n of N".
std::vector<Page> LayOutReport(const Report& report, const Template& layout, const ImageStore& images,
                               const TextMeasurer& measurer);

}  // namespace report
