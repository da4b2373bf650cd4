/*
 * Drives a modal dialog with simulated key presses and reports what happened. HasTheKeys asks GTK
 * whether the dialog's window is active and has a focus widget. PressTabAndEscape waits for that
 * and installs a KeyTargets filter to count key events, including those aimed outside the dialog.
 * It then presses Tab and Escape, and ends the dialog itself if Escape did not.
 * OpenAndPressTabAndEscape runs the opener under DriveModals and applies both checks to each
 * dialog that comes up.
 */
#include "testsupport/gui_test_main/dialog_keys.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <chrono>

#include "testsupport/gui_test_main/dialog_layout.h"
#include "testsupport/gui_test_main/gui_probe.h"

namespace testsupport {

namespace {

// The toolkit's focus widget of the top-level window, or null.
GtkWidget* FocusWidget(wxTopLevelWindow& window) {
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    // A null handle, or one that is not a GtkWindow, gives null.
    return widget && GTK_IS_WINDOW(widget) ? gtk_window_get_focus(GTK_WINDOW(widget)) : nullptr;
}

// Notes whether every key event while it lives goes to a window inside one
// top-level window.
class KeyTargets : public wxEventFilter {
public:
    explicit KeyTargets(wxTopLevelWindow& window) : window_(window) { wxEvtHandler::AddFilter(this); }
    ~KeyTargets() override { wxEvtHandler::RemoveFilter(this); }
    KeyTargets(const KeyTargets&) = delete;
    KeyTargets& operator=(const KeyTargets&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK || type == wxEVT_CHAR) {
            auto* target = dynamic_cast<wxWindow*>(event.GetEventObject());
            ++seen;
            // An event whose object is not a wxWindow counts as going elsewhere.
            if (!target || wxGetTopLevelParent(target) != &window_) ++elsewhere;
        }
        // Event_Skip passes every event on unchanged, so counting never alters what the dialog
        // does.
        return Event_Skip;
    }

    int seen = 0;
    int elsewhere = 0;

private:
    wxTopLevelWindow& window_;
};

}  // namespace

bool HasTheKeys(wxTopLevelWindow& window) {
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    return widget && GTK_IS_WINDOW(widget) && gtk_window_is_active(GTK_WINDOW(widget)) &&
           FocusWidget(window) != nullptr;
}

DialogKeys PressTabAndEscape(wxDialog& dialog) {
    DialogKeys taken;
    taken.hadKeys = WaitFor([&] { return HasTheKeys(dialog); });
    wxUIActionSimulator keys;
    keys.MouseMove(0, 0);
    KeyTargets targets(dialog);
    // The focus widget is read before Tab, so the wait can tell a real move from focus that stayed
    // put.
    GtkWidget* before = FocusWidget(dialog);
    keys.Char(WXK_TAB);
    taken.tabMoved = WaitFor([&] { return FocusWidget(dialog) != before && HasTheKeys(dialog); });
    keys.Char(WXK_ESCAPE);
    taken.escapeClosed = WaitFor([&] { return !dialog.IsModal(); });
    // Ending the dialog here keeps a failed Escape from leaving the modal loop running.
    if (!taken.escapeClosed) dialog.EndModal(wxID_CANCEL);
    // A run in which the filter saw no key event at all counts as a failure, not as a pass.
    taken.keysReachedOnlyIt = targets.seen > 0 && targets.elsewhere == 0;
    return taken;
}

std::vector<std::string> CutControlsOnceActive(wxDialog& dialog) {
    WaitFor([&] { return HasTheKeys(dialog); });
    // This second wait gives the window manager up to two seconds to size and place the dialog.
    // Its result is ignored: the final call decides.
    WaitFor([&] { return CutControls(dialog).empty(); }, std::chrono::seconds(2));
    return CutControls(dialog);
}

OpenedDialog OpenAndPressTabAndEscape(const std::function<void()>& open) {
    OpenedDialog opened;
    // Each dialog handled overwrites title, cut and keys, so they describe the last dialog.
    opened.shown = DriveModals(
        [&] {
            open();
            // A dialog that asks the instrument first comes after the link's time-outs.
            WaitFor([&] { return opened.keys.escapeClosed; }, std::chrono::seconds(30));
        },
        [&](wxDialog& dialog) {
            opened.title = dialog.GetTitle();
            // Layout is measured before any key is pressed, because Escape ends the dialog.
            opened.cut = CutControlsOnceActive(dialog);
            opened.keys = PressTabAndEscape(dialog);
        });
    return opened;
}

}  // namespace testsupport
