#include "tickwell/app/view/CWndImage.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

bool CWndImage::LoadBitmapFile(const std::string& path) {
    wxImage image;
    {
        wxLogNull quiet;  // a missing or foreign file is answered by the result, not a log window
        if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP)) image = wxImage();
    }
    SetBitmap(image.IsOk() ? wxBitmap(image) : wxBitmap());
    return HasBitmap();
}

void CWndImage::SetBitmap(const wxBitmap& bitmap) {
    // wxBitmap is reference counted: assigning releases the previous image.
    bitmap_ = bitmap;
    width_ = bitmap_.IsOk() ? bitmap_.GetWidth() : 0;
    height_ = bitmap_.IsOk() ? bitmap_.GetHeight() : 0;
}

void CWndImage::SetFitMode(int mode) { fit_.mode = tickwell::ValidFitMode(mode); }

tickwell::ImageRect CWndImage::Layout(int areaWidth, int areaHeight) {
    return tickwell::LayOutImage(fit_, areaWidth, areaHeight, width_, height_);
}

void CWndImage::DrawInto(wxDC& dc, const wxRect& rect) {
    if (!HasBitmap()) return;
    const tickwell::ImageRect place = Layout(rect.width, rect.height);
    if (place.Empty()) return;
    wxMemoryDC source;
    source.SelectObjectAsSource(bitmap_);
    if (fit_.mode == tickwell::kFitTile) {
        for (int y = rect.y + fit_.offsetY; y < rect.GetBottom() + 1; y += height_) {
            for (int x = rect.x + fit_.offsetX; x < rect.GetRight() + 1; x += width_) {
                dc.Blit(x, y, width_, height_, &source, 0, 0);
            }
        }
    } else {
        dc.StretchBlit(rect.x + place.left, rect.y + place.top, place.Width(), place.Height(), &source, 0, 0,
                       width_, height_);
    }
    source.SelectObject(wxNullBitmap);
}
