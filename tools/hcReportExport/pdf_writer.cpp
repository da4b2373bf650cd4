#include "tools/hcReportExport/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <optional>

#include "platform/files/replace_target.h"
#include "platform/files/replacement_file.h"
#include "platform/image/cairo_image.h"
#include "platform/pdf/pdf_image_streams.h"
#include "platform/text/drawn_text.h"

namespace report {

namespace {

void SelectFont(cairo_t* cr, const FontDef& font) {
    cairo_select_font_face(cr, font.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

using Bytes = std::vector<std::uint8_t>;

// The picture's pixels (0x00RRGGBB rows) are cairo's RGB24 layout: the
// surface reads them where they are, without a copy.
cairo_surface_t* WrapPixels(const platform::image::Image& picture) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, picture.width);
    if (stride != picture.width * 4) return platform::image::ToCairoSurface(picture);
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data()));
    return cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, picture.width, picture.height, stride);
}

// The images the pages draw, each once, in the order they are first drawn;
// images that were not loaded are left out.
std::vector<std::pair<std::string, const platform::image::Image*>> ImagesDrawn(const std::vector<Page>& pages,
                                                                               const ImageStore& images) {
    std::vector<std::pair<std::string, const platform::image::Image*>> drawn;
    for (const Page& page : pages) {
        for (const Item& item : page.items) {
            const auto* image = std::get_if<ImageItem>(&item);
            if (!image || std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == image->path; }))
                continue;
            const auto found = images.find(image->path);
            if (found != images.end() && !found->second.empty()) drawn.emplace_back(image->path, &found->second);
        }
    }
    return drawn;
}

// The cairo surface of each image drawn, kept until the PDF is finished:
// cairo writes an image at the end of its page, and one destroyed before that
// would first be copied whole; an image drawn twice is written once.
class ImageSurfaces {
public:
    ImageSurfaces() = default;
    ~ImageSurfaces() {
        for (auto& [path, surface] : surfaces_) cairo_surface_destroy(surface);
    }
    ImageSurfaces(const ImageSurfaces&) = delete;
    ImageSurfaces& operator=(const ImageSurfaces&) = delete;

    // Takes the surface drawn for the image at path; it fills the image's place whatever its pixel size.
    void Add(const std::string& path, cairo_surface_t* surface) { surfaces_.emplace(path, surface); }
    // The image's surface; null when it was not loaded or cannot be had.
    cairo_surface_t* Of(const std::string& path) const {
        const auto found = surfaces_.find(path);
        if (found == surfaces_.end() || cairo_surface_status(found->second) != CAIRO_STATUS_SUCCESS) return nullptr;
        return found->second;
    }

private:
    std::map<std::string, cairo_surface_t*> surfaces_;
};

void DrawItem(cairo_t* cr, const Item& item, const Template& layout, const ImageSurfaces& images) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
        SelectFont(cr, layout.Font(text->role));
        cairo_set_source_rgb(cr, text->color.r, text->color.g, text->color.b);
        cairo_move_to(cr, text->x, text->baseline);
        platform::ShowTextWithFallback(cr, text->text);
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
        cairo_surface_t* surface = images.Of(image->path);
        if (!surface) return;
        cairo_save(cr);
        cairo_translate(cr, image->x, image->y);
        cairo_scale(cr, image->w / cairo_image_surface_get_width(surface),
                    image->h / cairo_image_surface_get_height(surface));
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Draws every page into a PDF in memory; nullopt with the reason when cairo fails.
std::optional<Bytes> DrawPages(const std::vector<Page>& pages, const Template& layout, const ImageSurfaces& images,
                               std::string& error) {
    Bytes pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(platform::AppendToBytes, &pdf, layout.pageWidth,
                                                                   layout.pageHeight);
    cairo_t* cr = cairo_create(surface);
    for (const Page& page : pages) {
        cairo_pdf_surface_set_size(surface, PageWidth(page, layout), PageHeight(page, layout));
        for (const Item& item : page.items) DrawItem(cr, item, layout, images);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        return std::nullopt;
    }
    return pdf;
}

// The pages with the images drawn by cairo in turn.
std::optional<Bytes> DrawPagesImagesInTurn(const std::vector<Page>& pages, const Template& layout,
                                           const ImageStore& images, std::string& error) {
    ImageSurfaces surfaces;
    for (const auto& [path, picture] : ImagesDrawn(pages, images)) surfaces.Add(path, WrapPixels(*picture));
    return DrawPages(pages, layout, surfaces, error);
}

// The pages drawn with a stand-in for each image while the images are
// compressed on threads of their own, then spliced in: the same PDF as
// drawing the images in turn. Nullopt when that cannot be done.
std::optional<Bytes> DrawPagesImagesAtOnce(const std::vector<Page>& pages, const Template& layout,
                                           const ImageStore& images) {
    const auto drawn = ImagesDrawn(pages, images);
    if (drawn.empty() || drawn.size() > static_cast<std::size_t>(platform::kMaxPdfStandIns)) return std::nullopt;
    std::vector<std::future<std::optional<platform::PdfImageStream>>> encoding;
    ImageSurfaces surfaces;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        encoding.push_back(std::async(std::launch::async | std::launch::deferred, [picture = drawn[i].second] {
            cairo_surface_t* surface = WrapPixels(*picture);
            std::optional<platform::PdfImageStream> stream = platform::EncodePdfImageStream(surface);
            cairo_surface_destroy(surface);
            return stream;
        }));
        surfaces.Add(drawn[i].first, platform::MakePdfStandIn(static_cast<int>(i + 1)));
    }
    std::string error;
    std::optional<Bytes> pdf = DrawPages(pages, layout, surfaces, error);
    std::vector<platform::PdfImageStream> streams;
    for (auto& encoded : encoding) {
        if (std::optional<platform::PdfImageStream> stream = encoded.get()) streams.push_back(std::move(*stream));
    }
    if (!pdf || streams.size() != drawn.size() || !platform::SpliceImageStreams(*pdf, streams)) return std::nullopt;
    return pdf;
}

}  // namespace

CairoTextMeasurer::CairoTextMeasurer()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), context_(cairo_create(surface_)) {
    // Widths as the PDF draws them: an image surface rounds each glyph's
    // advance to whole pixels (points here), which on a long text adds up to
    // a line that runs off the page.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

CairoTextMeasurer::~CairoTextMeasurer() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

double CairoTextMeasurer::Width(const FontDef& font, std::string_view text) const {
    SelectFont(context_, font);
    return platform::TextAdvanceWithFallback(context_, text);
}

bool WritePdf(const std::string& path, const std::vector<Page>& pages, const Template& layout, const ImageStore& images,
              std::string& error, ImageEncoding encoding) {
    // A link is written through to its file; a file the user may not write is left alone.
    std::string target;
    if (!platform::ReplacementTarget(path, target)) {
        error = "cannot replace " + path + ": not writable";
        return false;
    }
    platform::ReplacementFile out(target);  // removed unless committed
    if (!out.file()) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    std::optional<Bytes> pdf;
    if (encoding == ImageEncoding::AtOnce) pdf = DrawPagesImagesAtOnce(pages, layout, images);
    if (!pdf) pdf = DrawPagesImagesInTurn(pages, layout, images, error);
    if (!pdf) return false;
    if (std::fwrite(pdf->data(), 1, pdf->size(), out.file()) != pdf->size() || !out.Commit()) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace report
