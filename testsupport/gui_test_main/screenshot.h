#pragma once
// A picture of what a window shows, saved as a PNG for a person to look at:
// only when the environment names a folder for them (HC_SCREENSHOT_DIR).

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/gui_test_main/gui_probe.h"

namespace testsupport {

// Saves the window's client area as <HC_SCREENSHOT_DIR>/<name>.png; false
// when no folder is named or the file cannot be written. A dialog or frame is
// taken from the screen, where the windows of its controls are drawn too;
// the other windows, which without a window manager may lie over it, are
// hidden meanwhile.
inline bool SaveScreenshot(wxWindow* window, const std::string& name) {
    const char* folder = std::getenv("HC_SCREENSHOT_DIR");
    if (!folder || !window) return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    window->Update();
    wxImage image;
    if (window->IsTopLevel()) {
        std::vector<wxWindow*> hidden;
        for (wxWindow* other : wxTopLevelWindows) {
            if (other != window && other->IsShown()) {
                other->Hide();
                hidden.push_back(other);
            }
        }
        window->Raise();
        WaitUntilDrawn(*window);
        const wxRect rect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        wxBitmap shown(rect.GetSize());
        wxMemoryDC memory(shown);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        image = shown.ConvertToImage();
        for (wxWindow* other : hidden) other->Show();
    } else {
        image = ShownImage(window, wxRect(window->GetClientSize()));
    }
    // The folder's name is the file system's UTF-8 bytes, whatever the
    // locale; a file that cannot be written is told by the result, not by a
    // log window left standing when the test ends.
    const wxLogNull quiet;
    return image.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

}  // namespace testsupport
