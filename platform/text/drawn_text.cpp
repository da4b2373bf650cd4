#include "platform/text/drawn_text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A piece of the text and whether the context's font has its glyphs.
struct Run {
    std::string text;
    bool fallback = false;
};

// Splits the text at the characters the context's font lacks (glyph 0). One
// run, in the context's font, when it has every glyph or cannot tell.
std::vector<Run> SplitByFont(cairo_t* cr, std::string_view utf8) {
    std::vector<Run> runs;
    // cairo reads C strings: a NUL ends the text.
    const std::string text(utf8.substr(0, utf8.find('\0')));
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status =
        cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, text.c_str(), static_cast<int>(text.size()),
                                         &glyphs, &glyphCount, &clusters, &clusterCount, &flags);
    if (status != CAIRO_STATUS_SUCCESS) {
        runs.push_back({text, false});
        return runs;
    }
    std::size_t byte = 0;
    int glyph = 0;
    for (int c = 0; c < clusterCount; ++c) {
        bool missing = false;
        for (int g = 0; g < clusters[c].num_glyphs && glyph + g < glyphCount; ++g) missing |= glyphs[glyph + g].index == 0;
        glyph += clusters[c].num_glyphs;
        const std::string piece = text.substr(byte, static_cast<std::size_t>(clusters[c].num_bytes));
        byte += static_cast<std::size_t>(clusters[c].num_bytes);
        if (runs.empty() || runs.back().fallback != missing) runs.push_back({piece, missing});
        else runs.back().text += piece;
    }
    if (byte < text.size()) runs.push_back({text.substr(byte), false});
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    return runs;
}

// The code points of a UTF-8 text that cairo took as valid.
FcCharSet* CharactersOf(const std::string& utf8) {
    FcCharSet* set = FcCharSetCreate();
    const auto* bytes = reinterpret_cast<const FcChar8*>(utf8.data());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 c = 0;
        const int used = FcUtf8ToUcs4(bytes, &c, left);
        if (used <= 0) break;
        FcCharSetAddChar(set, c);
        bytes += used;
        left -= used;
    }
    return set;
}

// Puts a face that has a run's characters in for the run, keeping the size,
// and the context's own face back when it goes. Fontconfig weighs the
// characters above the style, so a bold text whose fallback has them only in
// its regular face gets that face, made bold.
class FallbackFace {
public:
    FallbackFace(cairo_t* cr, const std::string& run)
        : cr_(cr), face_(cairo_font_face_reference(cairo_get_font_face(cr))) {
        bool bold = false;
        bool slanted = false;
        if (cairo_font_face_get_type(face_) == CAIRO_FONT_TYPE_TOY) {
            bold = cairo_toy_font_face_get_weight(face_) == CAIRO_FONT_WEIGHT_BOLD;
            slanted = cairo_toy_font_face_get_slant(face_) != CAIRO_FONT_SLANT_NORMAL;
        }
        FcPattern* wanted = FcPatternCreate();
        FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFallbackFontFamily));
        FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(wanted, FC_SLANT, slanted ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
        FcCharSet* characters = CharactersOf(run);
        FcPatternAddCharSet(wanted, FC_CHARSET, characters);
        FcCharSetDestroy(characters);
        FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(nullptr, wanted, &result);
        FcPatternDestroy(wanted);
        if (found == nullptr) return;
        fallback_ = cairo_ft_font_face_create_for_pattern(found);
        FcPatternDestroy(found);
        cairo_set_font_face(cr_, fallback_);
    }
    ~FallbackFace() {
        cairo_set_font_face(cr_, face_);
        cairo_font_face_destroy(face_);
        if (fallback_ != nullptr) cairo_font_face_destroy(fallback_);
    }
    FallbackFace(const FallbackFace&) = delete;
    FallbackFace& operator=(const FallbackFace&) = delete;

private:
    cairo_t* cr_;
    cairo_font_face_t* face_;
    cairo_font_face_t* fallback_ = nullptr;
};

double Advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

}  // namespace

void ShowTextWithFallback(cairo_t* cr, std::string_view utf8) {
    for (const Run& run : SplitByFont(cr, utf8)) {
        if (!run.fallback) {
            cairo_show_text(cr, run.text.c_str());
            continue;
        }
        const FallbackFace fallback(cr, run.text);
        cairo_show_text(cr, run.text.c_str());
    }
}

double TextAdvanceWithFallback(cairo_t* cr, std::string_view utf8) {
    double width = 0;
    for (const Run& run : SplitByFont(cr, utf8)) {
        if (!run.fallback) {
            width += Advance(cr, run.text);
            continue;
        }
        const FallbackFace fallback(cr, run.text);
        width += Advance(cr, run.text);
    }
    return width;
}

}  // namespace platform
