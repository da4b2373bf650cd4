/*
 * Implements a hand-painted static control that shows text or a plain or faded background. It can
 * wrap its text, show a tooltip that follows the label, and resize itself to fit its text. Create
 * sets the type and colours, creates the borderless wx control, then binds the paint, size and
 * mouse-enter events and sets up the tooltip. After that, label, font and size changes recompute
 * the best size and, when fitToText is set, refit the window. Painting goes through Render, which
 * draws the background first and then the text only for text types. The fitting_ flag stops the
 * size event raised by FitToText's own SetSize from fitting again.
 */
#include "framework/controls/COXStatic.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/tokenzr.h>

namespace {

wxColour ToWxColour(std::uint32_t colour) {
    // Colours are kept packed in 32 bits and split into channels only when passed to wx.
    return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

std::uint32_t FromWxColour(const wxColour& colour) {
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

// Breaks each line of the text at spaces so that it fits the width; a word
// wider than the width stands on a line of its own.
wxString WrapToWidth(wxDC& dc, const wxString& text, int width) {
    wxString wrapped;
    // wxTOKEN_RET_EMPTY_ALL keeps empty lines and empty words, so blank lines and runs of spaces
    // survive the wrap.
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    bool firstLine = true;
    while (lines.HasMoreTokens()) {
        if (!firstLine) wrapped += '\n';
        firstLine = false;
        wxString line;
        wxStringTokenizer words(lines.GetNextToken(), " ", wxTOKEN_RET_EMPTY_ALL);
        while (words.HasMoreTokens()) {
            const wxString word = words.GetNextToken();
            const wxString candidate = line.empty() ? word : line + ' ' + word;
            // A word moves down only when the line already holds something. For example, if "aa
            // bb" measures 60 at width 50, the result is "aa" then "bb". A single word wider than
            // the width keeps a line to itself.
            if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
                wrapped += line + '\n';
                line = word;
            } else {
                line = candidate;
            }
        }
        wrapped += line;
    }
    return wrapped;
}

}  // namespace

COXStatic::COXStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                     const wxSize& size, int staticType, bool centreImage) {
    Create(parent, id, text, pos, size, staticType, centreImage);
}

bool COXStatic::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                       const wxSize& size, int staticType, bool centreImage) {
    staticType_ = staticType;
    centreImage_ = centreImage;
    // Colours are set before the window exists, so the first paint already has them.
    SetDefaultColours();
    // With wxBG_STYLE_PAINT, wx does not erase the background, and PaintBackground covers the
    // whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // the whole control is painted by hand
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "COXStatic")) {
        return false;
    }
    // Calls wxControl's SetLabel rather than this class's, so no fitting or refresh runs before
    // the size and the event bindings are in place.
    wxControl::SetLabel(text);
    // The requested size is kept, and FitBestSize fills in only the sides left open.
    requestedSize_ = size;
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &COXStatic::OnPaint, this);
    Bind(wxEVT_SIZE, &COXStatic::OnSize, this);
    Bind(wxEVT_ENTER_WINDOW, &COXStatic::OnMouseEnter, this);
    // Comes last because it reads the created window's rectangle and font.
    InitToolTip();
    return true;
}

void COXStatic::SetDefaultColours() {
    backgroundColour = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    textColour = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

bool COXStatic::IsTextType() const {
    // Five types carry text; any other type draws only its background and has no text, font or
    // text-based size.
    switch (staticType_) {
        case kLeft:
        case kCentre:
        case kRight:
        case kSimple:
        case kLeftNoWordWrap: return true;
        default: return false;
    }
}

void COXStatic::InitToolTip() {
    savedRect = GetRect();
    toolTipCreated_ = true;
    UpdateToolTipText();
    // fontTaken makes the font copy happen once; it stays false when the window font is not valid.
    if (!fontTaken && RebuildFont()) fontTaken = true;
}

bool COXStatic::RebuildFont() {
    // Non-text types report success with nothing to do, so fontTaken becomes true for them too.
    if (!IsTextType()) return true;
    const wxFont windowFont = GetFont();
    if (!windowFont.IsOk()) return false;
    font = windowFont;
    if (fitToText) FitToText();
    return true;
}

bool COXStatic::SetTextFont(const wxFont& newFont) {
    // Passing the control's own font skips the copy but still refits.
    if (&newFont != &font) {
        // Cleared first, so an invalid new font leaves no font of its own; text then uses the
        // window font in CtlColor and in the size measurements.
        font = wxNullFont;
        if (!newFont.IsOk()) return false;
        font = newFont;
    }
    FitBestSize();
    if (fitToText) {
        FitToText();
    } else {
        Refresh();
    }
    return true;
}

void COXStatic::UpdateToolTipText() {
    if (!toolTipOn) return;
    // Unless the owner set its own text, the tooltip follows the label; non-text types get an
    // empty tooltip.
    if (!ownToolTipText) toolTipText = IsTextType() ? GetLabelText() : wxString();
    if (toolTipCreated_) SetToolTip(toolTipText);
}

void COXStatic::OnMouseEnter(wxMouseEvent& event) {
    // The owner may switch the tooltip on or off at any time; it takes effect
    // when the mouse comes over the control.
    if (toolTipCreated_) {
        // An empty tooltip text removes the tooltip instead of showing an empty one.
        if (toolTipOn && !toolTipText.empty()) {
            SetToolTip(toolTipText);
        } else {
            UnsetToolTip();
        }
    }
    event.Skip();
}

void COXStatic::SetLabel(const wxString& text) {
    wxControl::SetLabel(text);
    UpdateToolTipText();
    FitBestSize();
    if (fitToText) FitToText();
    Refresh();
    // Update paints at once instead of waiting for the next paint event, so a changed label shows
    // immediately.
    Update();
}

void COXStatic::OnSize(wxSizeEvent& event) {
    // Skipped first so that wx's own size handling runs whichever branch returns.
    event.Skip();
    if (fitToText) {
        FitToText();
        return;
    }
    // Without fitting, savedRect keeps the latest rectangle and the control repaints at its new
    // size.
    savedRect = GetRect();
    Refresh();
}

void COXStatic::FitToText() {
    // A parent is needed, because its client size bounds the fit.
    if (!IsTextType() || !GetParent() || fitting_) return;
    fitting_ = true;  // the move below sends a size event of its own
    const wxRect window = GetRect();
    int textWidth = 0;
    int textHeight = 0;
    GetTextExtent(GetLabelText(), &textWidth, &textHeight, nullptr, nullptr,
                  font.IsOk() ? &font : nullptr);
    const wxSize parentClient = GetParent()->GetClientSize();
    // Only kCentre and kRight have their own alignment; the other text types fit as left-aligned.
    const StaticAlign align = staticType_ == kCentre  ? StaticAlign::Centre
                              : staticType_ == kRight ? StaticAlign::Right
                                                      : StaticAlign::Left;
    // The window's rectangle goes in as left, top, right and bottom, together with the text size,
    // the parent's client size, the alignment and the centring flag.
    const StaticRect fitted = FitRectToText(
        {window.x, window.y, window.x + window.width, window.y + window.height}, textWidth,
        textHeight, parentClient.x, parentClient.y, align, centreImage_);
    SetSize(fitted.left, fitted.top, fitted.Width(), fitted.Height());
    fitting_ = false;
}

void COXStatic::FitBestSize() {
    // A side the creator left open follows the text in its own font, so a
    // sizer gives the whole text room; a side given stays as given.
    InvalidateBestSize();
    // When both sides were given, the minimum size stays as set.
    if (requestedSize_.IsFullySpecified()) return;
    const wxSize best = GetBestSize();
    // A side given as -1 takes the best size's value; for example, (120, -1) with text measuring
    // 80 by 15 gives a minimum of (120, 15).
    SetMinSize(wxSize(requestedSize_.x >= 0 ? requestedSize_.x : best.x,
                      requestedSize_.y >= 0 ? requestedSize_.y : best.y));
}

wxSize COXStatic::DoGetBestSize() const {
    // Non-text types have nothing to measure and report 16 by 16.
    if (!IsTextType()) return wxSize(16, 16);
    int width = 0;
    int height = 0;
    GetTextExtent(GetLabelText(), &width, &height, nullptr, nullptr,
                  font.IsOk() ? &font : nullptr);
    return wxSize(width, height);
}

bool COXStatic::CtlColor(wxDC& dc) {
    // Returning false for non-text types makes Render skip the text.
    if (!IsTextType()) return false;
    dc.SetFont(font.IsOk() ? font : GetFont());
    dc.SetTextForeground(ToWxColour(textColour));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    return true;
}

void COXStatic::PaintBackground(wxDC& dc, const wxSize& client) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A background is painted only when it has a colour and backgroundMode lies from
    // kBackgroundSolid to kFadeDarkRight; otherwise the parent's colour shows.
    const bool painted = backgroundColour != kNoBackgroundColour &&
                         backgroundMode >= kBackgroundSolid && backgroundMode <= kFadeDarkRight;
    if (!painted) {
        // Nothing of its own: what shows is the parent's background; a group
        // box has none of its own but shows the window it stands on.
        const wxWindow* parent = GetParent();
        // Climbs past group boxes that have no colour of their own, stopping at a window with no
        // parent.
        while (parent && dynamic_cast<const wxStaticBox*>(parent) && !parent->UseBgCol() && parent->GetParent())
            parent = parent->GetParent();
        dc.SetBrush(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
        dc.DrawRectangle(0, 0, client.x, client.y);
        return;
    }
    if (backgroundMode == kBackgroundSolid) {
        dc.SetBrush(wxBrush(ToWxColour(backgroundColour)));
        dc.DrawRectangle(0, 0, client.x, client.y);
        return;
    }
    // Each strip is a full-height vertical band; ComputeFadeStrips sets the bands' positions,
    // widths and colours from the mode, the width and the colour.
    for (const FadeStrip& strip : ComputeFadeStrips(backgroundMode, client.x, backgroundColour)) {
        dc.SetBrush(wxBrush(ToWxColour(strip.colour)));
        dc.DrawRectangle(strip.left, 0, strip.width, client.y);
    }
}

void COXStatic::PaintText(wxDC& dc, const wxSize& client) {
    wxString text = GetLabelText();
    int align = wxALIGN_LEFT;
    if (staticType_ == kCentre) align = wxALIGN_CENTER_HORIZONTAL;
    if (staticType_ == kRight) align = wxALIGN_RIGHT;
    if (centreImage_) {
        // One line, centred vertically.
        text.Replace("\n", " ");
        align |= wxALIGN_CENTER_VERTICAL;
    } else if (staticType_ == kLeft || staticType_ == kCentre || staticType_ == kRight) {
        text = WrapToWidth(dc, text, client.x);
    } else if (staticType_ == kSimple) {
        text = text.BeforeFirst('\n');
    }
    dc.DrawLabel(text, wxRect(0, 0, client.x, client.y), align);
}

void COXStatic::Render(wxDC& dc) {
    const wxSize client = GetClientSize();
    PaintBackground(dc, client);
    if (CtlColor(dc)) PaintText(dc, client);
}

void COXStatic::OnPaint(wxPaintEvent&) {
    // The wxPaintDC is made inside the paint handler and lives only for this paint.
    wxPaintDC dc(this);
    Render(dc);
}
