#pragma once
// Draws laid-out pages into a PDF file with cairo.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/hcReportExport/report_layout.h"

namespace report {

// Measures texts with cairo's font machinery (fontconfig picks the family).
class CairoTextMeasurer : public TextMeasurer {
public:
    CairoTextMeasurer();
    ~CairoTextMeasurer() override;
    CairoTextMeasurer(const CairoTextMeasurer&) = delete;
    CairoTextMeasurer& operator=(const CairoTextMeasurer&) = delete;
    double Width(const FontDef& font, std::string_view text) const override;

private:
    cairo_surface_t* surface_;
    cairo_t* context_;
};

// How the images are compressed: AtOnce on threads of their own, spliced into
// the document drawn around them (falling back on InTurn when that cannot be
// done), InTurn by cairo while it writes the document. Both give the same bytes.
enum class ImageEncoding { AtOnce, InTurn };

// Writes the pages to a temporary file beside path and renames it over path
// when every page was drawn, so a failure never leaves a half-written or
// emptied PDF. Returns false with a message otherwise.
bool WritePdf(const std::string& path, const std::vector<Page>& pages, const Template& layout, const ImageStore& images,
              std::string& error, ImageEncoding encoding = ImageEncoding::AtOnce);

}  // namespace report
