#pragma once
// For GUI tests under a window manager: what a modal dialog does with the
// keys a keyboard presses while it shows, judged as the user sees it: the
// window manager has made the dialog the active window, the toolkit's focus
// stands on one of its widgets, and each key pressed reaches the dialog and
// no other window. The toolkit's own focus widget is asked, not the wx
// window it belongs to: a drop-down keeps the focus on an inner button of its
// own, which wx never reports as focused.

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxTopLevelWindow;

namespace testsupport {

// Whether the window is the active one and the toolkit gives the keys to one
// of its widgets.
bool HasTheKeys(wxTopLevelWindow& window);

// What a modal dialog did with Tab and Escape pressed on the keyboard, the
// pointer away from it: whether it had the keys, Tab moved the focus among
// its widgets, Escape ended it (ended here when it did not), and every key
// event of the two went to a window of the dialog.
struct DialogKeys {
    bool hadKeys = false;
    bool tabMoved = false;
    bool escapeClosed = false;
    bool keysReachedOnlyIt = false;
};
DialogKeys PressTabAndEscape(wxDialog& dialog);

// The controls the dialog's layout cuts (see dialog_layout.h) once the
// window manager has made it active: it places and sizes the dialog as it
// maps it.
std::vector<std::string> CutControlsOnceActive(wxDialog& dialog);

// Runs open, which presses the keys that open a modal dialog, and presses
// Tab and Escape in each modal dialog that comes. The number of dialogs that
// came, the last one's title, the controls its layout cut (see
// dialog_layout.h) once the window manager had made it active, and what it
// did with the keys.
struct OpenedDialog {
    int shown = 0;
    wxString title;
    std::vector<std::string> cut;
    DialogKeys keys;
};
OpenedDialog OpenAndPressTabAndEscape(const std::function<void()>& open);

}  // namespace testsupport
