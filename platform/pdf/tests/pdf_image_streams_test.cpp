#include "platform/pdf/pdf_image_streams.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An RGB24 picture whose pixels come from the function of (x, y).
cairo_surface_t* Picture(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = pixel(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Two pages with text and the images: every image scaled on the first page,
// the first image again and at its own size on the second, so it is written
// once. Images are placed by their pixel size (the stand-ins by the images').
Bytes Document(const std::vector<cairo_surface_t*>& images, const std::vector<std::pair<int, int>>& sizes) {
    Bytes pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToBytes, &pdf, 612, 792);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-03-14T10:25:07");
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, 36, 30);
    cairo_show_text(cr, "Filename: SHOT1.DAT");
    // Drawn at (x, y) with w x h points, as the report writers place them.
    auto place = [cr](cairo_surface_t* image, double x, double y, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / cairo_image_surface_get_width(image), h / cairo_image_surface_get_height(image));
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    double top = 50;
    for (std::size_t i = 0; i < images.size(); ++i) {
        place(images[i], 36, top, 540, sizes[i].second / 3.0);
        top += sizes[i].second / 3.0 + 10;
    }
    cairo_show_page(cr);
    place(images.front(), 36.5, 40.25, sizes.front().first, sizes.front().second);
    cairo_move_to(cr, 36, 30);
    cairo_show_text(cr, "Second page");
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pdf;
}

class PdfImageStreams : public ::testing::Test {
protected:
    void SetUp() override {
        // Colour (a chart's lines on white), grey, black and white, and
        // pictures of odd sizes: cairo writes each in a form of its own.
        images_.push_back(Picture(320, 256, [](int x, int y) {
            return (y == 128 || x == y) ? 0x00CC2020u : (x % 40 == 0 ? 0x00C0C0C0u : 0x00FFFFFFu);
        }));
        images_.push_back(Picture(64, 48, [](int x, int y) { return ((x + y) & 0xFF) * 0x010101u; }));
        images_.push_back(Picture(61, 37, [](int x, int y) { return (x * y) % 7 == 0 ? 0u : 0x00FFFFFFu; }));
        images_.push_back(Picture(17, 5, [](int x, int y) { return static_cast<std::uint32_t>(x * 4000 + y); }));
        images_.push_back(Picture(320, 100, [](int x, int y) { return x == 2 * y ? 0x002020CCu : 0x00FFFFFFu; }));
    }
    void TearDown() override {
        for (cairo_surface_t* image : images_) cairo_surface_destroy(image);
    }
    std::vector<cairo_surface_t*> images_;
};

TEST_F(PdfImageStreams, ImagesEncodedAtOnceAndSplicedGiveTheDocumentByteForByte) {
    std::vector<std::pair<int, int>> sizes;
    for (cairo_surface_t* image : images_)
        sizes.emplace_back(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    const Bytes drawnWithImages = Document(images_, sizes);

    std::vector<std::future<std::optional<PdfImageStream>>> encoding;
    for (cairo_surface_t* image : images_)
        encoding.push_back(std::async(std::launch::async, [image] { return EncodePdfImageStream(image); }));
    std::vector<PdfImageStream> streams;
    for (auto& encoded : encoding) {
        std::optional<PdfImageStream> stream = encoded.get();
        ASSERT_TRUE(stream);
        streams.push_back(std::move(*stream));
    }
    std::vector<cairo_surface_t*> standIns;
    for (std::size_t i = 0; i < images_.size(); ++i) standIns.push_back(MakePdfStandIn(static_cast<int>(i + 1)));
    Bytes spliced = Document(standIns, sizes);
    for (cairo_surface_t* standIn : standIns) cairo_surface_destroy(standIn);
    EXPECT_NE(spliced, drawnWithImages);

    ASSERT_TRUE(SpliceImageStreams(spliced, streams));
    EXPECT_EQ(spliced, drawnWithImages);
}

TEST_F(PdfImageStreams, RefusedAndLeftAloneWhenAnImageIsNoStandInOrAStreamIsMissing) {
    const std::optional<PdfImageStream> stream = EncodePdfImageStream(images_[0]);
    ASSERT_TRUE(stream);

    Bytes withImage = Document({images_[0]}, {{320, 256}});  // the image itself, no stand-in
    const Bytes before = withImage;
    EXPECT_FALSE(SpliceImageStreams(withImage, {*stream}));
    EXPECT_EQ(withImage, before);

    cairo_surface_t* second = MakePdfStandIn(2);  // numbered beyond the streams given
    Bytes withStandIn = Document({second}, {{320, 256}});
    cairo_surface_destroy(second);
    const Bytes unspliced = withStandIn;
    EXPECT_FALSE(SpliceImageStreams(withStandIn, {*stream}));
    EXPECT_EQ(withStandIn, unspliced);

    Bytes notPdf{'%', 'P', 'D', 'F'};
    EXPECT_FALSE(SpliceImageStreams(notPdf, {*stream}));
}

TEST(PdfImageStream, OnlyRgbImageSurfacesAreEncoded) {
    cairo_surface_t* withAlpha = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    EXPECT_FALSE(EncodePdfImageStream(withAlpha));
    cairo_surface_destroy(withAlpha);
}

}  // namespace
}  // namespace platform
