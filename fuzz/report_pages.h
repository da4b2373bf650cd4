#pragma once
// What the exporter targets share: the install folder's template and schema,
// text widths for the layout, and the check that laid-out pages keep
// everything on the paper.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/hcReportExport/report_layout.h"
#include "tools/hcReportExport/report_schema.h"
#include "tools/hcReportExport/report_template.h"

namespace fuzz {

// The install folder's page template, read once.
inline const report::Template& InstalledTemplate(const std::string& installFolder) {
    static const report::Template layout = [&] {
        report::Template t;
        std::string error;
        if (!report::ReadTemplate(installFolder + "/ostareport.mrt", t, error)) Fail("the template does not read");
        return t;
    }();
    return layout;
}

// The install folder's report schema, compiled once.
inline const report::Schema& InstalledSchema(const std::string& installFolder) {
    static const std::unique_ptr<report::Schema> schema = [&] {
        std::string error;
        auto compiled = report::Schema::Load(installFolder + "/ostareport.xsd", error);
        if (!compiled) Fail("the schema does not read");
        return compiled;
    }();
    return *schema;
}

// Every character as wide as half the font's size: the layout needs widths,
// not the fonts' own.
class FixedWidthMeasurer final : public report::TextMeasurer {
public:
    double Width(const report::FontDef& font, std::string_view text) const override {
        return 0.5 * font.size * static_cast<double>(text.size());
    }
};

// Every text's start, rule, box and picture of every page lies on its paper.
inline void CheckOnPaper(const std::vector<report::Page>& pages, const report::Template& layout) {
    for (const report::Page& page : pages) {
        const double width = report::PageWidth(page, layout);
        const double height = report::PageHeight(page, layout);
        const auto inside = [&](double x, double y) {
            return std::isfinite(x) && std::isfinite(y) && x >= 0 && x <= width && y >= 0 && y <= height;
        };
        for (const report::Item& item : page.items) {
            const bool on = std::visit(
                [&](const auto& i) {
                    using T = std::decay_t<decltype(i)>;
                    if constexpr (std::is_same_v<T, report::TextItem>) {
                        return inside(i.x, i.baseline);
                    } else if constexpr (std::is_same_v<T, report::RuleItem>) {
                        return inside(i.x1, i.y1) && inside(i.x2, i.y2);
                    } else {
                        return i.w >= 0 && i.h >= 0 && inside(i.x, i.y) && inside(i.x + i.w, i.y + i.h);
                    }
                },
                item);
            if (!on) Fail("a laid-out item lies off its page");
        }
    }
}

}  // namespace fuzz
