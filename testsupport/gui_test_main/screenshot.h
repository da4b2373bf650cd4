#pragma once
// A picture of what a window shows, saved as a PNG for a person to look at:
// only when the environment names a folder for them (HC_SCREENSHOT_DIR).

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>

#include "testsupport/gui_test_main/gui_probe.h"

namespace testsupport {

// Saves the window's client area as <HC_SCREENSHOT_DIR>/<name>.png; false
// when no folder is named or the file cannot be written.
inline bool SaveScreenshot(wxWindow* window, const std::string& name) {
    const char* folder = std::getenv("HC_SCREENSHOT_DIR");
    if (!folder || !window) return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    window->Update();
    // The folder's name is the file system's UTF-8 bytes, whatever the
    // locale; a file that cannot be written is told by the result, not by a
    // log window left standing when the test ends.
    const wxLogNull quiet;
    return ShownImage(window, wxRect(window->GetClientSize()))
        .SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

}  // namespace testsupport
