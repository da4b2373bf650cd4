/*
 * Draws report pages with cairo on a grid of character cells. The constructor makes every font
 * once, recording its line height, its character width and its cairo size. Positions are then
 * worked out from the metrics of the font last selected with full metrics. All text is converted
 * to valid UTF-8 and drawn with glyph fallback in the current text colour. Text and value fields,
 * buttons and field visibility go to the panel when one is attached. Without a panel, fields are
 * drawn as plain text and buttons and visibility calls do nothing.
 */
#include "tickwell/report/CairoReportSink.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/pdf/pdf_document.h"
#include "platform/text/cp1252.h"
#include "platform/text/drawn_text.h"

namespace tickwell {

namespace {

// Palette colour 15, the fixed white behind on-screen tables.
constexpr double kTableBackground = 1.0;
// The page frame lies this many points inside the page rectangle on every side.
constexpr int kFrameInset = 10;
// The body font's row of the printed page's title block.
constexpr int kTitleBlockRow = 88;

std::string TrimTrailingBlanks(std::string text) {
    // For empty or all-blank text, find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

CairoReportSink::CairoReportSink(cairo_t* cr, const ReportRect& pageRect,
                                 const std::array<ReportFontDef, kReportFontCount>& fonts, bool printing,
                                 const std::string& screenFace, double minScreenTextSize)
    : cr_(cr), page_(pageRect), printing_(printing) {
    // One face serves every font. Fonts differ only in height and weight.
    const std::string face = ReportFontFace(printing, screenFace);
    for (int i = 0; i < kReportFontCount; ++i) {
        // Font 1 is never made: it stands in with the body font.
        const ReportFontDef& source = fonts[static_cast<std::size_t>(fonts[i].made ? i : 0)];
        // Screen heights go through ScreenFontHeight, while printed heights are used as defined.
        const int height = printing ? source.height : ScreenFontHeight(source.height);
        Font font = MakeFont(face, height, ReportFontWeight(source.weight, printing), printing ? 0 : minScreenTextSize);
        // A printed font below kSmallestPrinterFont is remade at half its fallback height in the
        // small weight, with no minimum size applied.
        if (printing && font.metrics.height < kSmallestPrinterFont) {
            font = MakeFont(face, source.fallbackHeight / 2, kSmallFontWeight);
        }
        fonts_[static_cast<std::size_t>(i)] = font;
    }
    // Selecting the body font with its metrics leaves the sink ready to lay out text as soon as it
    // is built.
    SelectFont(kReportBodyFont, false);
}

CairoReportSink::Font CairoReportSink::MakeFont(const std::string& face, int height, int weight, double minSize) {
    Font font;
    font.family = platform::FontFamilyToDraw(face);
    // Weights of 600 and above draw in bold.
    font.bold = weight >= 600;
    // A font's height is its line height: ascent and descent together.
    cairo_select_font_face(cr_, font.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 1.0);
    cairo_font_extents_t unit;
    cairo_font_extents(cr_, &unit);
    // The font is measured at size 1 to get the line height per unit of size. A zero result is
    // taken as 1 so the division below stays finite.
    const double cell = unit.ascent + unit.descent > 0 ? unit.ascent + unit.descent : 1.0;
    // As an example, with minSize 8 and a unit cell of 1.2, the height is at least ceil(9.6) = 10.
    // A height of 12 with a cell of 1.2 then gives size 10.
    height = std::max({height, 1, static_cast<int>(std::ceil(minSize * cell))});
    font.size = height / cell;
    font.ascent = unit.ascent * font.size;
    cairo_text_extents_t x;
    cairo_set_font_size(cr_, font.size);
    cairo_text_extents(cr_, "x", &x);
    font.metrics.height = height;
    // The width of "x" is rounded and kept at least 1, so ColumnsOf and FrameEndColumn never
    // divide by zero.
    font.metrics.charWidth = std::max(1, static_cast<int>(std::lround(x.x_advance)));
    return font;
}

// The cairo context holds only one current font, so the face and size are set again before each
// use.
void CairoReportSink::UseFont(const Font& font) {
    cairo_select_font_face(cr_, font.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, font.size);
}

void CairoReportSink::SelectFont(int font, bool keepMetrics) {
    if (font < 0 || font >= kReportFontCount) return;
    current_ = font;
    UseFont(fonts_[static_cast<std::size_t>(font)]);
    // With keepMetrics, the grid of the previous font stays in place while text is drawn in the
    // new one.
    if (!keepMetrics) metrics_ = fonts_[static_cast<std::size_t>(font)].metrics;
}

int CairoReportSink::Y(const ReportPos& pos) const {
    const int lineHeight = metrics_.height;
    // Each step adds one and a half lines. With a height of 16, row 3 and 2 steps give 48 + 2 × 24
    // = 96. An odd height rounds the half line down: a height of 15 makes a step 22.
    return pos.row * lineHeight + pos.steps * (lineHeight + lineHeight / 2);
}

void CairoReportSink::DrawAt(double x, double y, const std::string& text) {
    const std::string shown = platform::ToXmlSafeUtf8(text);  // cairo draws valid UTF-8 only
    UseTextColour();
    // y is the top of the cell, and the baseline sits one ascent lower. The ascent is the current
    // font's even when the previous font's metrics were kept.
    cairo_move_to(cr_, x, y + fonts_[static_cast<std::size_t>(current_)].ascent);
    platform::ShowTextWithFallback(cr_, shown);
}

void CairoReportSink::UseTextColour() {
    // The colour is held as 0xBBGGRR, with red in the low byte.
    cairo_set_source_rgb(cr_, (textColour_ & 0xFF) / 255.0, ((textColour_ >> 8) & 0xFF) / 255.0,
                         ((textColour_ >> 16) & 0xFF) / 255.0);
}

double CairoReportSink::TextWidth(const std::string& text) {
    const std::string shown = platform::ToXmlSafeUtf8(text);
    return platform::TextAdvanceWithFallback(cr_, shown);
}

void CairoReportSink::Text(const ReportPos& pos, const std::string& text) { DrawAt(X(pos.column), Y(pos), text); }

void CairoReportSink::CentredText(int row, const std::string& text) {
    // The text's centre falls on column 80 by its count of UTF-8 characters, not by its drawn
    // width. A 20-character text starts at column 70, and text over 160 characters starts at
    // column 0.
    const int column = std::max(0, 80 - static_cast<int>(platform::Utf8Length(text)) / 2);
    DrawAt(X(column), Y({row, 0, 0}), text);
}

void CairoReportSink::Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) {
    for (std::size_t i = 0; i < pieces.size() && i < tabs.size(); ++i) {
        const int x = X(tabs[i].column);
        // A right-aligned tab stop ends its text at the stop's column instead of starting it
        // there.
        DrawAt(tabs[i].leftAligned ? x : x - TextWidth(pieces[i]), Y({row, 0, 0}), pieces[i]);
    }
}

void CairoReportSink::RightAlignedCell(int row, int rightColumn, const std::string& text) {
    DrawAt(X(rightColumn) - TextWidth(text), Y({row, 0, 0}), text);
}

ReportRect CairoReportSink::Frame() const {
    return {page_.left + kFrameInset, page_.top + kFrameInset, page_.right - kFrameInset, page_.bottom - kFrameInset};
}

void CairoReportSink::Rule(int row) {
    const ReportRect frame = Frame();
    // The rule sits at the middle of the row, plus half a point so the 1-point line falls on whole
    // pixels.
    const double y = Y({row, 0, 0}) + metrics_.height / 2 + 0.5;
    UseTextColour();
    cairo_set_line_width(cr_, 1.0);
    cairo_move_to(cr_, frame.left, y);
    cairo_line_to(cr_, frame.right - 1, y);
    cairo_stroke(cr_);
}

void CairoReportSink::FillTableBackground(int column, int row, int endColumn, int endRow) {
    // The background starts half a character left of the column and ends a quarter line below the
    // top of endRow.
    const double left = X(column) - metrics_.charWidth / 2;
    const double top = Y({row, 0, 0});
    cairo_set_source_rgb(cr_, kTableBackground, kTableBackground, kTableBackground);
    cairo_rectangle(cr_, left, top, X(endColumn) - left, Y({endRow, 0, 0}) + metrics_.height / 4 - top);
    cairo_fill(cr_);
}

void CairoReportSink::PageBorder() {
    const ReportRect frame = Frame();
    UseTextColour();
    cairo_set_line_width(cr_, 1.0);
    // The rectangle is inset by half a point so the 1-point stroke lies inside the frame.
    cairo_rectangle(cr_, frame.left + 0.5, frame.top + 0.5, frame.Width() - 1, frame.Height() - 1);
    cairo_stroke(cr_);
}

void CairoReportSink::Logo() {
    if (!logo_) return;
    const ReportRect frame = Frame();
    const double left = frame.left + metrics_.charWidth;
    const double top = frame.top + metrics_.height;
    const double width = frame.Width() - 2.0 * metrics_.charWidth;
    const double height = 5.0 * metrics_.height;
    const int logoWidth = cairo_image_surface_get_width(logo_);
    const int logoHeight = cairo_image_surface_get_height(logo_);
    // An empty logo or a box with no room draws nothing.
    if (logoWidth <= 0 || logoHeight <= 0 || width <= 0 || height <= 0) return;
    // The whole logo fits its box with its aspect kept, from the box's
    // top-left corner; each scaled side is truncated to whole points.
    const double zoom = std::min(width / logoWidth, height / logoHeight);
    // A 400 × 100 logo in a 500 × 60 box gives zoom = min(1.25, 0.6) = 0.6, which draws it at 240
    // × 60.
    const double drawnWidth = std::trunc(logoWidth * zoom);
    const double drawnHeight = std::trunc(logoHeight * zoom);
    if (drawnWidth <= 0 || drawnHeight <= 0) return;
    // Saving and restoring keeps the translation, scale and logo source from affecting later
    // drawing.
    cairo_save(cr_);
    cairo_translate(cr_, left, top);
    cairo_scale(cr_, drawnWidth / logoWidth, drawnHeight / logoHeight);
    cairo_set_source_surface(cr_, logo_, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoReportSink::TitleBlock(const std::string& text) {
    // Placed by the body font's cells: row 88, centred on column 80.
    const ReportFontMetrics body = fonts_[kReportBodyFont].metrics;
    // y is taken from the body font whatever font is current. A body height of 10 puts the title
    // block at 880.
    const int y = kTitleBlockRow * body.height;
    const int centre = 80 * body.charWidth;
    SelectFont(kReportTitleBlockFont, false);
    // The offset uses the text's byte count and the title font's width. The body font is then
    // selected again, so any other font selected before this call is not restored.
    DrawAt(centre - static_cast<int>(text.size() / 2) * metrics_.charWidth, y, text);
    SelectFont(kReportBodyFont, false);
}

ReportRect CairoReportSink::FieldRect(const ReportPos& pos, int maxLength) const {
    const int x = X(pos.column);
    const int y = Y(pos);
    // The field is at least the panel's width for maxLength. Its height is one and a quarter
    // lines.
    const int width = std::max(X(maxLength), panel_ ? panel_->FieldWidth(maxLength) : 0);
    return {x, y, x + width, y + metrics_.height + metrics_.height / 4};
}

// The column count is rounded up: a width of 25 with 8-point characters takes 4 columns.
int CairoReportSink::ColumnsOf(double width) const { return static_cast<int>(std::ceil(width / metrics_.charWidth)); }

int CairoReportSink::FieldColumns(int maxLength) {
    // Without a panel, a field takes exactly maxLength columns.
    return panel_ ? std::max(maxLength, ColumnsOf(panel_->FieldWidth(maxLength))) : maxLength;
}

int CairoReportSink::SheetRows() {
    const int line = std::max(1, fonts_[kReportBodyFont].metrics.height);
    // The rows stop at the title block, or earlier when the frame is shorter. A frame bottom of
    // 800 with a 10-point body line gives 80 rows.
    return std::min(kTitleBlockRow, Frame().bottom / line);
}

int CairoReportSink::TextColumns(const std::string& text) { return ColumnsOf(TextWidth(text)); }

// This uses the current metrics, so the result depends on the font last selected without
// keepMetrics.
int CairoReportSink::FrameEndColumn() { return Frame().right / metrics_.charWidth; }

void CairoReportSink::TextField(const ReportPos& pos, int field, const std::string& text, int maxLength) {
    // Trailing blanks are trimmed both before the panel gets the text and before it is drawn.
    const std::string shown = TrimTrailingBlanks(text);
    if (panel_) {
        panel_->PlaceTextField(FieldRect(pos, maxLength), field, shown, maxLength);
    } else {
        DrawAt(X(pos.column), Y(pos), shown);
    }
}

void CairoReportSink::ValueField(const ReportPos& pos, int field, const std::string& text, int maxLength) {
    const std::string shown = TrimTrailingBlanks(text);
    if (panel_) {
        panel_->PlaceValueField(FieldRect(pos, maxLength), field, shown, maxLength);
    } else {
        DrawAt(X(pos.column), Y(pos), shown);
    }
}

void CairoReportSink::PanelButton(const ReportPos& pos, int button, const std::string& caption) {
    if (!panel_) return;  // a page drawn to a file has no buttons
    const int x = X(pos.column);
    const int y = Y(pos);
    // A button is seven characters wide and a line plus six points tall.
    panel_->PlaceButton({x, y, x + 7 * metrics_.charWidth, y + metrics_.height + 6}, button, caption);
}

void CairoReportSink::ShowDescriptionFields(bool show, bool firstPage) {
    // Without a panel there are no fields to show or hide.
    if (panel_) panel_->ShowDescriptionFields(show, firstPage);
}

void CairoReportSink::ShowValueFields(bool show) {
    if (panel_) panel_->ShowValueFields(show);
}

}  // namespace tickwell
