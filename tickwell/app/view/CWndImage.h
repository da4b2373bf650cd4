#pragma once
// The report logo: one bitmap loaded from a .bmp file, drawn scaled by a fit
// mode into a rectangle of a caller's device context. The program only ever
// uses it as a bitmap holder that draws into other contexts, so it is not a
// window of its own.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <string>

#include "tickwell/app/view/ImageFit.h"

class wxDC;
typedef struct _cairo_surface cairo_surface_t;

class CWndImage {
public:
    // Loads the .bmp file at its own size and makes it the bitmap; false when
    // the file is missing or not a bitmap (the object then has none).
    bool LoadBitmapFile(const std::string& path);
    // Replaces the bitmap (an invalid one clears it); the previous one is released.
    void SetBitmap(const wxBitmap& bitmap);
    // 1 to 8; other values give 2.
    void SetFitMode(int mode);
    int GetFitMode() const { return fit_.mode; }
    bool HasBitmap() const { return bitmap_.IsOk(); }
    wxSize GetBitmapSize() const { return {width_, height_}; }

    // Draws the bitmap into the rectangle under the fit mode; nothing without one.
    void DrawInto(wxDC& dc, const wxRect& rect);
    // The bitmap as a new cairo image surface (the caller destroys it); null
    // without a bitmap. Printed and exported pages draw the logo from it.
    cairo_surface_t* CreateSurface() const;
    // Where the bitmap lands in an area of the size (relative to the area).
    tickwell::ImageRect Layout(int areaWidth, int areaHeight);

private:
    wxBitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
    tickwell::ImageFit fit_;
};
