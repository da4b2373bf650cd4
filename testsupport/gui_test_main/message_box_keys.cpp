#include "testsupport/gui_test_main/message_box_keys.h"

#include <gtk/gtk.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace testsupport {
namespace {

// The toolkit's message box is no top-level window of the library: it is
// caught as it is shown modally.
struct MessageBoxHook final : wxModalDialogHook {
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) shown = box;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == shown) {
            shown = nullptr;
            closed = true;
        }
    }
    wxMessageDialog* shown = nullptr;
    bool closed = false;
};

// The box's own window once it is mapped; null before.
GtkWidget* MappedBox(wxMessageDialog& box) {
    GtkWidget* widget = box.GetHandle();
    if (!widget || !GTK_IS_DIALOG(widget) || !gtk_widget_get_mapped(widget)) return nullptr;
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && gdk_window_is_viewable(window) ? widget : nullptr;
}

}  // namespace

std::string PressEnterOnMessageBox(const std::function<void()>& show) {
    constexpr long kLimitMs = 15000;
    MessageBoxHook hook;
    hook.Register();
    enum class Step { Waiting, Focusing, Pressed } step = Step::Waiting;
    std::string failure;
    wxUIActionSimulator keys;
    wxStopWatch watch;
    wxTimer drive;
    drive.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxMessageDialog* box = hook.shown;
        GtkWidget* widget = box ? MappedBox(*box) : nullptr;
        if (watch.Time() >= kLimitMs) {
            failure = step == Step::Waiting    ? "the message box never stood on the screen"
                      : step == Step::Focusing ? "the message box never took the keyboard"
                                               : "Enter did not close the message box";
            if (widget) gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
            return;
        }
        if (widget && step == Step::Waiting) {
            // Without a window manager the keys go to the window under the
            // pointer: the box is raised and the pointer put over its middle.
            gtk_window_present(GTK_WINDOW(widget));
            int x = 0;
            int y = 0;
            gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
            keys.MouseMove(x + gtk_widget_get_allocated_width(widget) / 2, y + gtk_widget_get_allocated_height(widget) / 3);
            step = Step::Focusing;
        } else if (widget && step == Step::Focusing && gtk_window_is_active(GTK_WINDOW(widget))) {
            keys.Char(WXK_RETURN);
            step = Step::Pressed;
        }
        if (!hook.closed) drive.StartOnce(20);
    });
    drive.StartOnce(20);
    show();
    drive.Stop();
    hook.Unregister();
    if (!failure.empty()) return failure;
    if (!hook.closed) return "no message box was shown";
    return {};
}

}  // namespace testsupport
