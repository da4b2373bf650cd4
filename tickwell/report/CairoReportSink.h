#pragma once
// The report sink that draws with cairo, so one drawing serves the screen,
// the printer and PDF files. Rows and columns become device units through
// the metrics of the report font in use (line height, average character
// width). On the screen the panel's fields and buttons belong to the results
// view: the sink hands them to a ReportPanel; without one (a page drawn to a
// file) a field's text is drawn where the field would stand.

#include <array>
#include <cstdint>
#include <string>

#include "tickwell/report/ReportFonts.h"
#include "tickwell/report/ReportSink.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tickwell {

struct ReportRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The device units of one report font.
struct ReportFontMetrics {
    int height = 0;     // line height
    int charWidth = 0;  // average character width
};

// The results panel of the view: fields and buttons placed at device
// rectangles of the page.
class ReportPanel {
public:
    virtual ~ReportPanel() = default;
    virtual void PlaceTextField(const ReportRect& rect, int field, const std::string& text, int maxLength) = 0;
    virtual void PlaceValueField(const ReportRect& rect, int field, const std::string& text, int maxLength) = 0;
    virtual void PlaceButton(const ReportRect& rect, int button, const std::string& caption) = 0;
    virtual void ShowDescriptionFields(bool show, bool firstPage) = 0;
    virtual void ShowValueFields(bool show) = 0;
    // The width of a field for maxLength characters, in device units.
    virtual int FieldWidth(int maxLength) const = 0;
};

class CairoReportSink : public ReportSink {
public:
    // Makes the page's report fonts (fonts) on cr. pageRect is the report's
    // page; the frame stands 10 units inside it. On the screen no font is
    // smaller than minScreenTextSize (cairo's font size, in pixels).
    CairoReportSink(cairo_t* cr, const ReportRect& pageRect, const std::array<ReportFontDef, kReportFontCount>& fonts,
                    bool printing, const std::string& screenFace, double minScreenTextSize = 0);

    void SetPanel(ReportPanel* panel) { panel_ = panel; }
    // The report logo drawn by Logo (an image surface; null: none).
    void SetLogo(cairo_surface_t* logo) { logo_ = logo; }
    // The colour of texts and lines, red in the lowest byte (black unless set).
    void SetTextColour(std::uint32_t rgb) { textColour_ = rgb; }
    // The page the report draws on (the frame follows it).
    void SetPageRect(const ReportRect& pageRect) { page_ = pageRect; }
    const ReportFontMetrics& Metrics(int font) const { return fonts_[static_cast<std::size_t>(font)].metrics; }
    const ReportFontMetrics& CurrentMetrics() const { return metrics_; }

    bool IsPrinting() const override { return printing_; }
    void SelectFont(int font, bool keepMetrics) override;
    void Text(const ReportPos& pos, const std::string& text) override;
    void CentredText(int row, const std::string& text) override;
    void Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) override;
    void RightAlignedCell(int row, int rightColumn, const std::string& text) override;
    void Rule(int row) override;
    void FillTableBackground(int column, int row, int endColumn, int endRow) override;
    void PageBorder() override;
    void Logo() override;
    void TitleBlock(const std::string& text) override;
    void TextField(const ReportPos& pos, int field, const std::string& text, int maxLength) override;
    void ValueField(const ReportPos& pos, int field, const std::string& text, int maxLength) override;
    void PanelButton(const ReportPos& pos, int button, const std::string& caption) override;
    void ShowDescriptionFields(bool show, bool firstPage) override;
    void ShowValueFields(bool show) override;
    int FieldColumns(int maxLength) override;
    int TextColumns(const std::string& text) override;
    int FrameEndColumn() override;
    // The body font's rows that end above the title block and inside the frame.
    int SheetRows() override;

private:
    struct Font {
        std::string family;
        bool bold = false;
        double size = 0.0;  // cairo's font size
        double ascent = 0.0;
        ReportFontMetrics metrics;
    };
    // A font of that line height, or taller where its size would be below minSize.
    Font MakeFont(const std::string& face, int height, int weight, double minSize = 0);
    void UseFont(const Font& font);
    int X(int column) const { return column * metrics_.charWidth; }
    int Y(const ReportPos& pos) const;
    // Draws a record text (Windows-1252) with its top left corner at (x, y).
    void DrawAt(double x, double y, const std::string& text);
    double TextWidth(const std::string& text);
    void UseTextColour();
    ReportRect FieldRect(const ReportPos& pos, int maxLength) const;
    // Device units as whole columns of the font in use, rounded up.
    int ColumnsOf(double width) const;
    ReportRect Frame() const;

    cairo_t* cr_;
    ReportRect page_;
    bool printing_;
    std::array<Font, kReportFontCount> fonts_{};
    int current_ = 0;
    ReportFontMetrics metrics_;
    ReportPanel* panel_ = nullptr;
    cairo_surface_t* logo_ = nullptr;
    std::uint32_t textColour_ = 0;
};

}  // namespace tickwell
