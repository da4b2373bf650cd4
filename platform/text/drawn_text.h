#pragma once
// Text drawn with cairo's own font selection, which takes one face and draws
// a box for each character that face lacks. The report fonts (Liberation) have
// no control pictures, the marks a file name shows TAB and CR with, so such
// characters are drawn from a face that has them, as the screen's text does.

#include <cairo.h>

#include <string_view>

namespace platform {

// The family asked first for what the chosen face has no glyph for: FreeSans
// (fonts-freefont-ttf) holds the control pictures (U+2400 to U+2426) in its
// regular face; fontconfig takes a face that has the characters.
inline constexpr const char* kFallbackFontFamily = "FreeSans";

// Draws UTF-8 text at the current point in the context's font, each run of
// characters that font has no glyph for in a face that has them, of the same
// size and, where fontconfig can, slant and weight. Moves the current point past the text, as
// cairo_show_text does; the context's font is as before.
void ShowTextWithFallback(cairo_t* cr, std::string_view utf8);

// The advance of the text as ShowTextWithFallback draws it.
double TextAdvanceWithFallback(cairo_t* cr, std::string_view utf8);

}  // namespace platform
