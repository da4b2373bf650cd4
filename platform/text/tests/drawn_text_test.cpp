/*
 * Tests the fallback drawing against cairo's own drawing in one face. Each test renders into
 * separate pictures of equal size, font size and start point, then compares raw pixels, ink boxes,
 * darkness or advances, so any change of glyph or position shows as a difference.
 */
#include "platform/text/drawn_text.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr double kSize = 30;
const char* const kReportFont = "Liberation Sans";

// One drawn line: a white picture with black text at (4, 44).
class Picture {
public:
    // Painting white first leaves every untouched pixel white, so only text counts as ink; the
    // same size and start point in every picture let pixels be compared byte for byte.
    Picture() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), cr_(cairo_create(surface_)) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_font_size(cr_, kSize);
        cairo_move_to(cr_, 4, 44);
    }
    ~Picture() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Selects a toy face on the same context without moving the current point, so successive Show
    // calls on one picture continue the line in another face.
    cairo_t* Font(const char* family, cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL) {
        cairo_select_font_face(cr_, family, CAIRO_FONT_SLANT_NORMAL, weight);
        return cr_;
    }
    // cairo's own drawing in one face.
    void Show(const char* family, const std::string& text, cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL) {
        cairo_show_text(Font(family, weight), text.c_str());
    }
    std::vector<unsigned char> Pixels() {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return {data, data + cairo_image_surface_get_stride(surface_) * kHeight};
    }
    // Ink leaves right at -1 when no pixel is dark, so a non-negative right means something was
    // drawn.
    bool HasInk() { return Ink().right >= 0; }
    long Darkness() {
        long sum = 0;
        for (unsigned char b : Pixels()) sum += 255 - b;
        return sum;
    }
    struct Box {
        int left = kWidth, top = kHeight, right = -1, bottom = -1;
    };
    // Where the dark pixels are.
    Box Ink() {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        Box box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (data[y * cairo_image_surface_get_stride(surface_) + x * 4 + 1] < 0x80) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
                }
        return box;
    }
    unsigned long GlyphOf(const char* family, const std::string& character) {
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(Font(family)), 0, 0, character.c_str(), -1, &glyphs,
                                         &count, nullptr, nullptr, nullptr);
        // Anything but exactly one glyph gives 0, the index of a missing glyph, so the nonzero
        // assert below fails instead of reading a shaped result.
        const unsigned long index = count == 1 ? glyphs[0].index : 0;
        cairo_glyph_free(glyphs);
        return index;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A fresh picture per call measures in just the given family and weight.
double Advance(const char* family, const std::string& text, cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL) {
    Picture p;
    cairo_text_extents_t e;
    cairo_text_extents(p.Font(family, weight), text.c_str(), &e);
    return e.x_advance;
}

const std::string kTabMark = "\xE2\x90\x89";  // U+2409, how a name shows TAB
const std::string kCrMark = "\xE2\x90\x8D";   // U+240D, how a name shows CR

TEST(DrawnText, MarksTheReportFontLacksAreDrawnFromTheFaceThatHasThem) {
    for (const std::string& mark : {kTabMark, kCrMark}) {
        SCOPED_TRACE(mark);
        Picture probe;
        // These asserts guard the premise: without them the pixel comparisons below would prove
        // nothing.
        ASSERT_EQ(probe.GlyphOf(kReportFont, mark), 0u) << "the report font would draw it after all";
        ASSERT_NE(probe.GlyphOf(platform::kFallbackFontFamily, mark), 0u) << "fonts-freefont-ttf is not installed";

        Picture drawn;
        platform::ShowTextWithFallback(drawn.Font(kReportFont), mark);
        Picture fallback;
        fallback.Show(platform::kFallbackFontFamily, mark);
        Picture box;
        box.Show(kReportFont, mark);
        EXPECT_EQ(drawn.Pixels(), fallback.Pixels());
        EXPECT_NE(drawn.Pixels(), box.Pixels());
    }
}

// FreeSans has the marks in its regular face only: a bold text's mark is that
// glyph made bold, not the box of a bold face without it.
TEST(DrawnText, ABoldMarkIsTheRegularGlyphMadeBold) {
    Picture drawn;
    platform::ShowTextWithFallback(drawn.Font(kReportFont, CAIRO_FONT_WEIGHT_BOLD), kTabMark);
    Picture reportBox;
    reportBox.Show(kReportFont, kTabMark, CAIRO_FONT_WEIGHT_BOLD);
    Picture fallbackBoldBox;
    fallbackBoldBox.Show(platform::kFallbackFontFamily, kTabMark, CAIRO_FONT_WEIGHT_BOLD);
    EXPECT_NE(drawn.Pixels(), reportBox.Pixels());
    EXPECT_NE(drawn.Pixels(), fallbackBoldBox.Pixels());

    Picture regular;
    regular.Show(platform::kFallbackFontFamily, kTabMark);
    const Picture::Box bold = drawn.Ink();
    const Picture::Box glyph = regular.Ink();
    // Within 2 pixels on each side: emboldening thickens the strokes a little, so the bold mark
    // sits in nearly the regular glyph's box but is darker.
    EXPECT_NEAR(bold.left, glyph.left, 2);
    EXPECT_NEAR(bold.top, glyph.top, 2);
    EXPECT_NEAR(bold.right, glyph.right, 2);
    EXPECT_NEAR(bold.bottom, glyph.bottom, 2);
    EXPECT_GT(drawn.Darkness(), regular.Darkness()) << "not made bold";
}

// A name with a mark inside: the letters in the report font, the mark in the
// fallback face, and the context's font as it was afterwards.
TEST(DrawnText, OnlyTheMissingCharactersLeaveTheReportFont) {
    Picture drawn;
    cairo_t* cr = drawn.Font(kReportFont);
    const double width = platform::TextAdvanceWithFallback(cr, "T" + kTabMark + "AB");
    platform::ShowTextWithFallback(cr, "T" + kTabMark + "AB");
    // Drawn after the fallback run, "C" matches the pieced "ABC" only if both the report font and
    // the current point came back exactly.
    platform::ShowTextWithFallback(cr, "C");

    Picture pieced;
    pieced.Show(kReportFont, "T");
    pieced.Show(platform::kFallbackFontFamily, kTabMark);
    pieced.Show(kReportFont, "ABC");
    EXPECT_EQ(drawn.Pixels(), pieced.Pixels());
    // Each run is measured in its own face, and the three advances add up to the width.
    EXPECT_DOUBLE_EQ(width, Advance(kReportFont, "T") +
                                Advance(platform::kFallbackFontFamily, kTabMark) +
                                Advance(kReportFont, "AB"));
}

TEST(DrawnText, TextTheFontHasIsDrawnAsCairoDrawsIt) {
    // Letters and an ampersand the report font has, so the text stays one run and must match plain
    // cairo in both advance and pixels.
    const std::string text = "File: \xC3\xBC\xC3\x9F A&B.dat";
    Picture drawn;
    cairo_t* cr = drawn.Font(kReportFont);
    EXPECT_DOUBLE_EQ(platform::TextAdvanceWithFallback(cr, text), Advance(kReportFont, text));
    platform::ShowTextWithFallback(cr, text);
    Picture plain;
    plain.Show(kReportFont, text);
    EXPECT_EQ(drawn.Pixels(), plain.Pixels());
    EXPECT_TRUE(drawn.HasInk());

    Picture empty;
    // Empty text draws no ink and measures 0.
    platform::ShowTextWithFallback(empty.Font(kReportFont), "");
    EXPECT_FALSE(empty.HasInk());
    EXPECT_EQ(platform::TextAdvanceWithFallback(empty.Font(kReportFont), ""), 0.0);
}

}  // namespace
