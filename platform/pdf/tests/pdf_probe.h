#pragma once
// Test helpers that read a PDF back with poppler: page count, page sizes,
// the text of a page, the colour at a point of a rendered page.

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/pdf_document.h"

namespace pdfprobe {

inline std::unique_ptr<poppler::document> Open(const std::string& path) {
    return std::unique_ptr<poppler::document>(poppler::document::load_from_file(path));
}

inline std::string PageText(const poppler::document& doc, int index) {
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    if (!page) return {};
    auto utf8 = page->text().to_utf8();
    return std::string(utf8.begin(), utf8.end());
}

inline std::string Utf8(const poppler::ustring& text) {
    auto utf8 = text.to_utf8();
    return std::string(utf8.begin(), utf8.end());
}

// The 0xRRGGBB colour at a point given in page coordinates (y upwards),
// rendered at 72 dpi.
inline std::uint32_t ColourAt(const poppler::document& doc, int index, double x, double y) {
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    poppler::page_renderer renderer;
    poppler::image image = renderer.render_page(page.get(), 72, 72);
    int row = static_cast<int>(page->page_rect().height() - y);
    int column = static_cast<int>(x);
    const char* line = image.const_data() + static_cast<std::ptrdiff_t>(row) * image.bytes_per_row();
    std::uint32_t pixel;
    std::memcpy(&pixel, line + column * 4, 4);
    return pixel & 0xFFFFFF;
}

// Whether the document embeds a face of the family (its subset's name is
// "ABCDEF+Family" and may carry a style after it).
inline bool HasFont(poppler::document& doc, const std::string& family) {
    for (const poppler::font_info& font : doc.fonts()) {
        if (font.name().find("+" + family) != std::string::npos) return true;
    }
    return false;
}

// A one-colour picture ready for a page.
inline platform::PdfImage SolidImage(std::uint32_t rgb) {
    return *platform::PdfImage::FromImage(platform::image::Image(2, 2, rgb));
}

// A PDF of the given pages, each of them 612 x 792 carrying the text it is given.
inline bool WriteTextPdf(const std::string& path, const std::vector<std::string>& pageTexts) {
    platform::PdfDocument doc;
    for (const std::string& text : pageTexts) {
        platform::PdfPage* page = doc.AddPage(612, 792);
        if (!page || !page->TextOut(72, 720, text)) return false;
    }
    return doc.Write(path);
}

}  // namespace pdfprobe
