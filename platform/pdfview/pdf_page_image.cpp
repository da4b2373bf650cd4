#include "platform/pdfview/pdf_page_image.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>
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

namespace {

// Poppler's picture as a wx image, the paper opaque white; an invalid image
// when poppler made none or one of another size than asked.
wxImage ToImage(const poppler::image& rendered, int width, int height) {
    if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32) return {};
    if (rendered.width() != width || rendered.height() != height) return {};
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = rendered.const_data() + static_cast<std::ptrdiff_t>(y) * rendered.bytes_per_row();
        for (int x = 0; x < width; ++x) {
            // Native-endian 0xAARRGGBB words.
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
        }
    }
    return image;
}

}  // namespace

wxImage RenderPdfPage(const poppler::document& doc, int index, double pixelsPerPoint) {
    const PdfPageSize shown = PdfShownPageSize(doc, index);
    if (!(pixelsPerPoint > 0)) return {};
    const double width = std::round(shown.width * pixelsPerPoint);
    const double height = std::round(shown.height * pixelsPerPoint);
    if (!(width >= 1 && width <= kPdfMaxPagePixels && height >= 1 && height <= kPdfMaxPagePixels)) return {};
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    return RenderPdfPagePart(doc, index, w, h, 0, 0, w, h);
}

wxImage RenderPdfPagePart(const poppler::document& doc, int index, int placedWidth, int placedHeight, int x, int y,
                          int width, int height) {
    auto page = PageOf(doc, index);
    if (!page || placedWidth < 1 || placedHeight < 1 || width < 1 || height < 1) return {};
    if (x < 0 || y < 0 || x + width > placedWidth || y + height > placedHeight) return {};
    const PdfPageSize shown = PdfShownPageSize(doc, index);
    if (!(shown.width > 0 && shown.height > 0)) return {};
    // Each side scaled on its own to its placed length, so a page whose size
    // the layout had to bound is drawn squeezed into its place, never at a
    // scale that would make a picture of the page's own size.
    const double xDpi = 72.0 * placedWidth / shown.width;
    const double yDpi = 72.0 * placedHeight / shown.height;
    if (!std::isfinite(xDpi) || !std::isfinite(yDpi)) return {};
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_argb32);
    return ToImage(renderer.render_page(page.get(), xDpi, yDpi, x, y, width, height), width, height);
}

}  // namespace platform
