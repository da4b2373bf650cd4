#include "platform/pdfview/pdf_page_image.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

namespace {

std::unique_ptr<poppler::page> PageOf(const poppler::document& doc, int index) {
    if (index < 0 || index >= doc.pages()) return nullptr;
    return std::unique_ptr<poppler::page>(doc.create_page(index));
}

}  // namespace

PdfPageSize PdfShownPageSize(const poppler::document& doc, int index) {
    auto page = PageOf(doc, index);
    if (!page) return {};
    poppler::rectf box = page->page_rect();
    auto turned = page->orientation();
    if (turned == poppler::page::landscape || turned == poppler::page::seascape) {
        return {box.height(), box.width()};
    }
    return {box.width(), box.height()};
}

wxImage RenderPdfPage(const poppler::document& doc, int index, double pixelsPerPoint) {
    auto page = PageOf(doc, index);
    if (!page) return {};
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_argb32);
    double dpi = 72.0 * pixelsPerPoint;
    poppler::image rendered = renderer.render_page(page.get(), dpi, dpi);
    if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32) return {};

    int width = rendered.width();
    int height = rendered.height();
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = rendered.const_data() + static_cast<std::ptrdiff_t>(y) * rendered.bytes_per_row();
        for (int x = 0; x < width; ++x) {
            // Native-endian 0xAARRGGBB words; the paper is opaque white.
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
        }
    }
    return image;
}

}  // namespace platform
