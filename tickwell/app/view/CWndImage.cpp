/*
 * Loads a .bmp file into a wxBitmap and keeps its size. DrawInto draws it into a caller's
 * rectangle, either tiled from the fit offsets or stretched into the rectangle the fit layout
 * computes. CreateSurface copies its pixels into a new cairo RGB24 surface. The width and height
 * are set only in SetBitmap, so Layout, DrawInto and CreateSurface always work from the size of
 * the bitmap held now.
 */
#include "tickwell/app/view/CWndImage.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cairo.h>

#include <cstdint>

#include "platform/text/file_name_text.h"

bool CWndImage::LoadBitmapFile(const std::string& path) {
    wxImage image;
    {
        wxLogNull quiet;  // a missing or foreign file is answered by the result, not a log window
        // A failed load resets the image, so IsOk is false and SetBitmap below clears the object
        // rather than keeping the previous bitmap.
        if (!image.LoadFile(platform::PathToWx(path), wxBITMAP_TYPE_BMP)) image = wxImage();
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
        // Tiles start at the fit offsets and step by the bitmap's size up to the rectangle's
        // exclusive edges. For example, a rectangle 100 high at y 0, a bitmap 30 high and offset 0
        // give rows at 0, 30, 60 and 90.
        for (int y = rect.y + fit_.offsetY; y < rect.GetBottom() + 1; y += height_) {
            for (int x = rect.x + fit_.offsetX; x < rect.GetRight() + 1; x += width_) {
                dc.Blit(x, y, width_, height_, &source, 0, 0);
            }
        }
    } else {
        dc.StretchBlit(rect.x + place.left, rect.y + place.top, place.Width(), place.Height(), &source, 0, 0,
                       width_, height_);
    }
    // Deselecting releases the bitmap from the memory context before it goes out of scope.
    source.SelectObject(wxNullBitmap);
}

cairo_surface_t* CWndImage::CreateSurface() const {
    if (!HasBitmap()) return nullptr;
    const wxImage image = bitmap_.ConvertToImage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Pending drawing is flushed before the pixel buffer is written directly.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < height_; ++y) {
        // Rows are addressed by cairo's stride, which may pad each row. wxImage data is packed at
        // three bytes a pixel, so rgb simply advances.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x, rgb += 3) row[x] = std::uint32_t{rgb[0]} << 16 | rgb[1] << 8 | rgb[2];
    }
    // This tells cairo that the buffer was changed outside its own drawing calls.
    cairo_surface_mark_dirty(surface);
    return surface;
}
