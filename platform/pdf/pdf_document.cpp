/*
 * Builds PDF files with cairo. Each PdfPage records its drawing on its own recording surface and
 * context, and converts page coordinates (y growing upwards from the bottom edge) to cairo's (y
 * growing downwards from the top). PdfDocument owns the pages and the information items.
 * WriteToMemory replays every recording in order onto a PDF stream surface whose bytes are
 * collected by AppendToBytes, and Write stores those bytes only once the whole document has been
 * made. PdfImage holds a reference-counted cairo image surface that PlaceImage paints. Every text
 * passes through Utf8Text before cairo sees it.
 */
#include "platform/pdf/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "platform/image/cairo_image.h"
#include "platform/image/image_file.h"
#include "platform/pdf/pdf_image_streams.h"
#include "platform/text/cp1252.h"
#include "platform/text/drawn_text.h"

namespace platform {

namespace {

constexpr int kMaxImageSide = 32767;     // cairo's limit for an image surface
constexpr double kMaxPageSide = 14400.0;  // 200 inches

// When the text holds no NUL, find gives npos and min keeps the whole size.
std::string Utf8Text(std::string_view text) {
    // A valid UTF-8 text passes unchanged; any other text is read byte by byte as Windows-1252, so
    // a lone 8-bit byte still becomes valid UTF-8.
    std::string utf8 = IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
    // cairo reads C strings: a NUL ends the text, as it ends a record's field.
    utf8.resize(std::min(utf8.size(), utf8.find('\0')));
    // cairo refuses a text holding U+FFFE or U+FFFF (a file may be named so)
    // and draws nothing more on the page.
    return ToXmlSafeUtf8(utf8);
}


// Creator also serves as the result for any value outside the enumeration.
cairo_pdf_metadata_t MetadataOf(PdfInfoKind kind) {
    switch (kind) {
    case PdfInfoKind::Title: return CAIRO_PDF_METADATA_TITLE;
    case PdfInfoKind::Subject: return CAIRO_PDF_METADATA_SUBJECT;
    case PdfInfoKind::Author: return CAIRO_PDF_METADATA_AUTHOR;
    case PdfInfoKind::Keywords: return CAIRO_PDF_METADATA_KEYWORDS;
    case PdfInfoKind::Creator: break;
    }
    return CAIRO_PDF_METADATA_CREATOR;
}

// Splits one line into pieces no wider than the width, breaking at blanks; a
// word wider than the width stands alone on its line.
std::vector<std::string> WrapLine(cairo_t* cr, const std::string& line, double width) {
    // Widths are measured with the same fallback-aware advance used for drawing, so a wrapped
    // piece is as wide as it will be drawn.
    auto widthOf = [cr](const std::string& text) { return TextAdvanceWithFallback(cr, text); };
    std::vector<std::string> pieces;
    std::string current;
    std::size_t pos = 0;
    // The loop runs while pos <= size so the word after the last blank is handled once. For "a b"
    // (size 3): pos 0 gives "a", pos 2 gives "b" (no blank, so end 3), then pos 4 ends the loop.
    // Doubled blanks give empty words, which keep the extra blanks inside a piece.
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        if (blank == std::string::npos) blank = line.size();
        std::string word = line.substr(pos, blank - pos);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && widthOf(candidate) > width) {
            pieces.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        pos = blank + 1;
    }
    // An empty line yields one empty piece, so DrawText still moves down one line for it.
    pieces.push_back(current);
    return pieces;
}

}  // namespace

// The comparison ignores case. The result for other names points into family's own buffer, so it
// is valid only while that string lives unchanged.
const char* FontFamilyToDraw(const std::string& family) {
    if (strcasecmp(family.c_str(), "Arial") == 0 || strcasecmp(family.c_str(), "MS Sans Serif") == 0) {
        return "Liberation Sans";
    }
    return family.c_str();
}

// ---- PdfImage

namespace {

// The count check keeps reads within pixels; the product is taken in size_t, so two sides of 32767
// do not overflow int.
bool Placeable(const image::Image& picture) {
    return !picture.empty() && picture.width <= kMaxImageSide && picture.height <= kMaxImageSide &&
           picture.pixels.size() >= static_cast<std::size_t>(picture.width) * picture.height;
}

// Only the address of this object matters: it is the key under which the picture's owner is stored
// on the surface.
const cairo_user_data_key_t kSharedPicture{};

}  // namespace

std::optional<PdfImage> PdfImage::FromShared(std::shared_ptr<const image::Image> picture) {
    if (!picture || !Placeable(*picture)) return std::nullopt;
    // The pixels (0x00RRGGBB rows) are cairo's RGB24 layout when rows need no padding.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, picture->width);
    // When cairo's row stride differs from 4 bytes per pixel, the pixels cannot be read where they
    // are, so the picture is copied through FromImage instead.
    if (stride != picture->width * 4) return FromImage(*picture);
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture->pixels.data()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, picture->width, picture->height, stride);
    // This heap shared_ptr keeps the picture alive while the surface uses its pixels; the callback
    // stored with it deletes it when cairo destroys the surface.
    auto* owner = new std::shared_ptr<const image::Image>(std::move(picture));
    if (cairo_surface_set_user_data(surface, &kSharedPicture, owner, [](void* kept) {
            delete static_cast<std::shared_ptr<const image::Image>*>(kept);
        }) != CAIRO_STATUS_SUCCESS) {
        // The surface never took ownership of owner, so both are freed here.
        delete owner;
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    return PdfImage(surface);
}

std::optional<PdfImage> PdfImage::FromImage(const image::Image& picture) {
    if (!Placeable(picture)) return std::nullopt;
    cairo_surface_t* surface = image::ToCairoSurface(picture);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    return PdfImage(surface);
}

// Copies share one surface through cairo's reference count; the last destructor frees it.
PdfImage::PdfImage(const PdfImage& other) : surface_(cairo_surface_reference(other.surface_)) {}

PdfImage& PdfImage::operator=(const PdfImage& other) {
    // Taking the new reference before dropping the old one keeps self-assignment from freeing the
    // surface.
    cairo_surface_t* kept = cairo_surface_reference(other.surface_);
    cairo_surface_destroy(surface_);
    surface_ = kept;
    return *this;
}

PdfImage::~PdfImage() { cairo_surface_destroy(surface_); }

int PdfImage::Width() const { return cairo_image_surface_get_width(surface_); }
int PdfImage::Height() const { return cairo_image_surface_get_height(surface_); }

// ---- PdfPage

PdfPage::PdfPage(double width, double height) : width_(width), height_(height) {
    // The recording is bounded to the page, so replaying it at the origin fills exactly one page.
    cairo_rectangle_t extents{0, 0, width, height};
    recording_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cr_ = cairo_create(recording_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // Every page starts with black and the default font at 12 points.
    SetFont(PdfFont{}, 12);
}

PdfPage::~PdfPage() {
    cairo_destroy(cr_);
    cairo_surface_destroy(recording_);
}

// A cairo context's error status is sticky: after one failure later calls do nothing, so every
// method reports this status.
bool PdfPage::IsGood() const { return cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }

bool PdfPage::PlaceImage(const PdfImage& image, double x, double top, double width, double height) {
    // Writing the checks as !(x > 0) also rejects NaN sizes.
    if (!IsGood() || !(width > 0) || !(height > 0)) return false;
    cairo_save(cr_);
    // Page y grows upwards; cairo's grows downwards from the top edge.
    cairo_translate(cr_, x, height_ - top);
    // The scale maps image pixels onto the target size: a 200-pixel-wide image placed 100 points
    // wide gets a factor of 0.5.
    cairo_scale(cr_, width / image.Width(), height / image.Height());
    cairo_set_source_surface(cr_, image.surface_, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    return IsGood();
}

bool PdfPage::SaveState() {
    cairo_save(cr_);
    return IsGood();
}

bool PdfPage::RestoreState() {
    cairo_restore(cr_);
    return IsGood();
}

bool PdfPage::SetFont(const PdfFont& font, double sizePoints) {
    // A weight of 700 selects bold and 500 stays normal; the threshold is 600.
    if (!IsGood() || !(sizePoints > 0)) return false;
    cairo_select_font_face(cr_, FontFamilyToDraw(font.family),
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, sizePoints);
    return IsGood();
}

bool PdfPage::SetFillColor(PdfColor color) {
    // Channels of 0..255 become cairo's 0..1, so 255 gives 1.0.
    cairo_set_source_rgb(cr_, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
    return IsGood();
}

bool PdfPage::TextOut(double x, double y, std::string_view text) {
    if (!IsGood()) return false;
    // Only y is flipped; the baseline is at page height minus y.
    cairo_move_to(cr_, x, height_ - y);
    ShowTextWithFallback(cr_, Utf8Text(text));
    return IsGood();
}

bool PdfPage::DrawText(const PdfRect& rect, std::string_view text, PdfTextAlign align) {
    if (!IsGood()) return false;
    // Normalising the corners lets a rectangle come in either order of left/right and top/bottom.
    double left = std::min(rect.left, rect.right);
    double width = std::fabs(rect.right - rect.left);
    double top = std::max(rect.top, rect.bottom);
    double height = std::fabs(rect.top - rect.bottom);

    cairo_save(cr_);
    // The clip cuts off every line or wide word that runs past the rectangle.
    cairo_rectangle(cr_, left, height_ - top, width, height);
    cairo_clip(cr_);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    // The first baseline lies one ascent below the top edge, so the first line's letters start at
    // the top.
    double baseline = height_ - top + font.ascent;

    std::string all = Utf8Text(text);
    std::size_t pos = 0;
    // As in WrapLine, the <= bound makes a trailing '\n' produce one more, empty, line.
    while (pos <= all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        // A '\r' left from a "\r\n" line end is dropped before measuring.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string& piece : WrapLine(cr_, line, width)) {
            const double advance = TextAdvanceWithFallback(cr_, piece);
            double x = left;
            // Example: width 100 and advance 60 give x = left + 20. A piece wider than the
            // rectangle gets a negative offset and is clipped on both sides.
            if (align == PdfTextAlign::Center) x += (width - advance) / 2;
            if (align == PdfTextAlign::Right) x += width - advance;
            cairo_move_to(cr_, x, baseline);
            ShowTextWithFallback(cr_, piece);
            // Lines are spaced by the font's height, whatever the rectangle's height.
            baseline += font.height;
        }
        pos = end + 1;
    }
    cairo_restore(cr_);
    return IsGood();
}

// ---- PdfDocument

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

void PdfDocument::SetInfo(PdfInfoKind kind, std::string_view text) {
    // Each call appends, so a kind set twice is passed to cairo twice, in the order given.
    info_.emplace_back(kind, Utf8Text(text));
}

PdfPage* PdfDocument::AddPage(double width, double height) {
    // The test is negated so that NaN sizes fail too; 612 by 792 passes, 0.5 or 20000 does not.
    if (!(width >= 1 && width <= kMaxPageSide && height >= 1 && height <= kMaxPageSide)) return nullptr;
    // The document owns the page; the returned pointer stays valid as long as the document.
    pages_.push_back(std::unique_ptr<PdfPage>(new PdfPage(width, height)));
    return pages_.back().get();
}

bool PdfDocument::Write(const std::string& path) const {
    // Made in memory first: the file is only replaced by a complete document.
    const std::optional<std::vector<std::uint8_t>> bytes = WriteToMemory();
    // When WriteToMemory fails, the file is never touched.
    return bytes && image::WriteFileReplacing(path, *bytes);
}

std::optional<std::vector<std::uint8_t>> PdfDocument::WriteToMemory() const {
    if (pages_.empty()) return std::nullopt;
    for (const auto& page : pages_) {
        if (!page->IsGood()) return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The surface starts at the first page's size; each page sets its own size again before it is
    // drawn.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes, pages_.front()->width_,
                                                                   pages_.front()->height_);
    for (const auto& [kind, text] : info_) cairo_pdf_surface_set_metadata(surface, MetadataOf(kind), text.c_str());
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages_) {
        // The size must be set before anything is drawn on that page.
        cairo_pdf_surface_set_size(surface, page->width_, page->height_);
        cairo_set_source_surface(cr, page->recording_, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
    }
    bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing flushes the remaining output through AppendToBytes into bytes, so bytes must
    // outlive the surface and the status is read only afterwards.
    cairo_surface_finish(surface);
    bool written = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) return std::nullopt;
    return bytes;
}

}  // namespace platform
