#pragma once
// For GUI tests: what a window shows at a point, and a bounded wait for a
// condition while events run.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>

namespace testsupport {

// The colour the window shows at a point of its client area.
inline wxColour ShownColour(wxWindow* window, wxPoint point) {
    wxBitmap pixel(1, 1);
    wxMemoryDC memory(pixel);
    wxClientDC screen(window);
    memory.Blit(0, 0, 1, 1, &screen, point.x, point.y);
    memory.SelectObject(wxNullBitmap);
    wxImage image = pixel.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Lets events run until the condition holds or the time limit has passed;
// whether it holds in the end.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        if (condition()) return true;
        wxMilliSleep(10);
    }
    return condition();
}

}  // namespace testsupport
