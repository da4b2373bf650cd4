#include "tools/hcReportExport/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/files/replace_target.h"
#include "platform/image/cairo_image.h"

namespace report {

namespace {

void SelectFont(cairo_t* cr, const FontDef& font) {
    cairo_select_font_face(cr, font.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

// The cairo surfaces of the images drawn, each made once over the picture's
// pixels and kept until the PDF is finished: cairo writes an image at the end of its page, and one
// destroyed before that would first be copied whole; an image drawn twice is
// written once.
class ImageSurfaces {
public:
    explicit ImageSurfaces(const ImageStore& images) : images_(images) {}
    ~ImageSurfaces() {
        for (auto& [path, surface] : surfaces_) cairo_surface_destroy(surface);
    }
    ImageSurfaces(const ImageSurfaces&) = delete;
    ImageSurfaces& operator=(const ImageSurfaces&) = delete;

    // The image's surface; null when it was not loaded or cannot be had.
    cairo_surface_t* Of(const std::string& path, const platform::image::Image** picture) {
        const auto found = images_.find(path);
        if (found == images_.end() || found->second.empty()) return nullptr;
        *picture = &found->second;
        auto [made, added] = surfaces_.try_emplace(path, nullptr);
        if (added) made->second = WrapPixels(found->second);
        return cairo_surface_status(made->second) == CAIRO_STATUS_SUCCESS ? made->second : nullptr;
    }

private:
    // The picture's pixels (0x00RRGGBB rows) are cairo's RGB24 layout: the
    // surface reads them where they are, without a copy.
    static cairo_surface_t* WrapPixels(const platform::image::Image& picture) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, picture.width);
        if (stride != picture.width * 4) return platform::image::ToCairoSurface(picture);
        auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data()));
        return cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, picture.width, picture.height, stride);
    }

    const ImageStore& images_;
    std::map<std::string, cairo_surface_t*> surfaces_;
};

void DrawItem(cairo_t* cr, const Item& item, const Template& layout, ImageSurfaces& images) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
        SelectFont(cr, layout.Font(text->role));
        cairo_set_source_rgb(cr, text->color.r, text->color.g, text->color.b);
        cairo_move_to(cr, text->x, text->baseline);
        cairo_show_text(cr, text->text.c_str());
    } else if (const auto* rule = std::get_if<RuleItem>(&item)) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, rule->width);
        cairo_move_to(cr, rule->x1, rule->y1);
        cairo_line_to(cr, rule->x2, rule->y2);
        cairo_stroke(cr);
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
        cairo_set_source_rgb(cr, box->fill.r, box->fill.g, box->fill.b);
        cairo_rectangle(cr, box->x, box->y, box->w, box->h);
        cairo_fill(cr);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
        const platform::image::Image* picture = nullptr;
        cairo_surface_t* surface = images.Of(image->path, &picture);
        if (!surface) return;
        cairo_save(cr);
        cairo_translate(cr, image->x, image->y);
        cairo_scale(cr, image->w / picture->width, image->h / picture->height);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Draws every page; the surface is finished (and the file closed) before the
// status is read.
bool DrawPages(const std::string& path, const std::vector<Page>& pages, const Template& layout,
               const ImageStore& images, std::string& error) {
    ImageSurfaces surfaces(images);  // outlives the PDF surface
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), layout.pageWidth, layout.pageHeight);
    cairo_t* cr = cairo_create(surface);
    for (const Page& page : pages) {
        cairo_pdf_surface_set_size(surface, PageWidth(page, layout), PageHeight(page, layout));
        for (const Item& item : page.items) DrawItem(cr, item, layout, surfaces);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace

CairoTextMeasurer::CairoTextMeasurer()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), context_(cairo_create(surface_)) {}

CairoTextMeasurer::~CairoTextMeasurer() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

double CairoTextMeasurer::Width(const FontDef& font, std::string_view text) const {
    SelectFont(context_, font);
    const std::string copy(text);
    cairo_text_extents_t extents;
    cairo_text_extents(context_, copy.c_str(), &extents);
    return extents.x_advance;
}

bool WritePdf(const std::string& path, const std::vector<Page>& pages, const Template& layout, const ImageStore& images,
              std::string& error) {
    // A link is written through to its file; a file the user may not write is left alone.
    std::string target;
    if (!platform::ReplacementTarget(path, target)) {
        error = "cannot replace " + path + ": not writable";
        return false;
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give the report the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    platform::KeepPermissions(target, temporary);
    if (!DrawPages(temporary, pages, layout, images, error)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace report
