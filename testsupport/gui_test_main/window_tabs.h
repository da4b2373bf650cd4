#pragma once
// For GUI tests: where the tab of an MDI child window stands on the screen,
// so that a test clicks it as the user does.

#include <optional>

#include <wx/gdicmn.h>

class wxMDIChildFrame;

namespace testsupport {

// The screen point in the middle of the child window's tab among its
// parent's tabs; none while the tab is not laid out on the screen.
std::optional<wxPoint> TabPointOf(wxMDIChildFrame& child);

}  // namespace testsupport
