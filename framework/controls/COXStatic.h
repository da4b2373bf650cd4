#pragma once
// A static text drawn by hand: its own text colour and copy of a font, a
// painted background (a solid colour, none, or one of three fades to black),
// an optional tooltip that repeats its text and an optional fit to its text.
// Owners set the public fields directly and then Refresh() the control.

#include <wx/control.h>
#include <wx/font.h>

#include <cstdint>

#include "framework/controls/COXStaticGeometry.h"

class COXStatic : public wxControl {
public:
    // Static types: the text types, and the others (icons, frames, rectangles,
    // bitmaps), which get no colour, font copy, tooltip text or fitting.
    enum StaticType : int {
        kLeft = 0,
        kCentre = 1,
        kRight = 2,
        kOtherType = 3,  // any type not listed here, e.g. an icon or a frame
        kSimple = 11,
        kLeftNoWordWrap = 12,
    };

    COXStatic() = default;
    COXStatic(wxWindow* parent, wxWindowID id, const wxString& text,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              int staticType = kLeft, bool centreImage = false);

    // Creates the window and sets up the tooltip. centreImage centres the text
    // vertically as one line.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                int staticType = kLeft, bool centreImage = false);

    // kNoBackgroundColour paints no background of its own: the parent's shows.
    std::uint32_t backgroundColour = 0;
    // StaticBackgroundMode: solid or a fade; any other value paints no background.
    int backgroundMode = kBackgroundSolid;
    std::uint32_t textColour = 0;
    wxFont font;                  // the control's own copy; unset: the window's font
    bool toolTipOn = false;       // tooltip shown and its text kept up to date only when set
    wxString toolTipText;
    bool fitToText = false;
    wxRect savedRect;             // in the parent's client coordinates
    bool ownToolTipText = false;  // the owner's tooltip text stays as set
    bool fontTaken = false;       // the own font was copied from the window's font

    // Takes a copy of the font and redraws (or fits). 0 when the copy fails.
    bool SetTextFont(const wxFont& newFont);
    // Copies the font the window uses now. 0 when there is none.
    bool RebuildFont();
    // Run once, when the window is created.
    void InitToolTip();
    void UpdateToolTipText();
    // Sizes the control to its text as one line (text types with a parent only).
    void FitToText();

    void SetLabel(const wxString& text) override;

    int GetStaticType() const { return staticType_; }
    bool IsTextType() const;
    // Paints the control (background, then text) into any DC.
    void Render(wxDC& dc);

private:
    void SetDefaultColours();
    // The least size a sizer gives: the text in the control's font, on the
    // sides the creator did not fix.
    void FitBestSize();
    void PaintBackground(wxDC& dc, const wxSize& client);
    void PaintText(wxDC& dc, const wxSize& client);
    // Colours and font for the text; false for the types that draw no text.
    bool CtlColor(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEnter(wxMouseEvent& event);
    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return false; }

    int staticType_ = kLeft;
    bool centreImage_ = false;
    bool toolTipCreated_ = false;
    bool fitting_ = false;
    wxSize requestedSize_ = wxDefaultSize;  // the size given at creation
};
