#pragma once
// For GUI tests: where the tab of a child window stands on the screen, so
// that a test clicks it as the user does.

#include <optional>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/gdicmn.h>

class wxMDIChildFrame;

namespace testsupport {

// The screen point in the middle of the child window's tab among its
// parent's tabs; none while the tab is not laid out on the screen.
std::optional<wxPoint> TabPointOf(wxMDIChildFrame& child);

// The text the child window's tab shows, as the toolkit's label holds it;
// none when the child has no tab.
std::optional<std::string> TabLabelOf(wxMDIChildFrame& child);

// The screen point in the middle of a page's tab in a tabbed notebook; none
// when the page has no tab laid out.
inline std::optional<wxPoint> TabPointOf(wxAuiNotebook& notebook, wxWindow& page) {
    wxAuiTabCtrl* strip = nullptr;
    int index = -1;
    if (!notebook.FindTab(&page, &strip, &index) || !strip || !strip->IsShownOnScreen()) return std::nullopt;
    const wxRect tab = strip->GetPage(static_cast<size_t>(index)).rect;
    if (tab.IsEmpty()) return std::nullopt;
    return strip->ClientToScreen(tab.GetPosition() + tab.GetSize() / 2);
}

}  // namespace testsupport
