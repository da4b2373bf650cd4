#include "testsupport/gui_test_main/file_chooser_probe.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <optional>

namespace testsupport {

bool ChooserLists(wxDialog& chooser, const char* fileName) {
    GtkWidget* widget = chooser.GetHandle();
    if (!widget || !GTK_IS_FILE_CHOOSER(widget)) return false;
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(widget));
    if (!filter) return true;  // no filter: every file is listed
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = fileName;
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

namespace {

// The toolkit's chooser is no top-level window of the library: it is caught
// as it is shown modally, and how it ended as it closes.
struct ChooserHook final : wxModalDialogHook {
    int Enter(wxDialog* dialog) override {
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) chooser = file;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == chooser) {
            answer = dialog->GetReturnCode();
            chooser = nullptr;
        }
    }
    wxFileDialog* chooser = nullptr;
    std::optional<int> answer;
};

// The middle of the chooser's Save button on the screen, once it is mapped.
std::optional<wxPoint> SaveButtonPoint(wxFileDialog& chooser) {
    GtkWidget* dialog = chooser.GetHandle();
    if (!dialog || !GTK_IS_DIALOG(dialog) || !gtk_widget_get_mapped(dialog)) return std::nullopt;
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    if (!button || !gtk_widget_get_mapped(button)) return std::nullopt;
    GdkWindow* window = gtk_widget_get_window(button);
    if (!window || !gdk_window_is_viewable(window)) return std::nullopt;
    GtkAllocation box;
    gtk_widget_get_allocation(button, &box);
    if (box.width <= 1 || box.height <= 1) return std::nullopt;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxPoint(x + box.x + box.width / 2, y + box.y + box.height / 2);
}

// Cancels the toolkit's own dialogs shown over the chooser (its question
// whether to replace a file): each runs a loop of its own, which would keep
// the chooser's from ending.
void CancelDialogsOver(GtkWidget* chooser) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_DIALOG(window) && GTK_WIDGET(window) != chooser && gtk_widget_get_visible(GTK_WIDGET(window)) &&
            gtk_window_get_transient_for(window) == GTK_WINDOW(chooser)) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        }
    }
    g_list_free(windows);
}

}  // namespace

std::string AcceptSaveChooser(const std::function<void()>& open, const std::string& name) {
    constexpr long kLimitMs = 15000;
    ChooserHook hook;
    hook.Register();
    enum class Step { Waiting, Moving, Clicked } step = Step::Waiting;
    std::string failure;
    wxPoint target;
    wxUIActionSimulator mouse;
    wxStopWatch watch;
    wxTimer drive;
    long nameSetAt = 0;
    drive.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxFileDialog* chooser = hook.chooser;
        if (!chooser) {
            if (watch.Time() < kLimitMs) drive.StartOnce(20);
            return;
        }
        if (watch.Time() >= kLimitMs) {
            failure = step == Step::Waiting   ? "the chooser's Save button never stood on the screen"
                      : step == Step::Moving ? "the chooser never kept the name typed"
                                             : "the click on Save did not close the chooser";
            CancelDialogsOver(chooser->GetHandle());
            chooser->EndModal(wxID_CANCEL);
            return;
        }
        auto* files = GTK_FILE_CHOOSER(chooser->GetHandle());
        if (step == Step::Waiting) {
            if (const std::optional<wxPoint> point = SaveButtonPoint(*chooser)) {
                // Without a window manager a window shown later may stand
                // over the chooser: raised, it takes the click.
                gtk_window_present(GTK_WINDOW(chooser->GetHandle()));
                target = *point;
                mouse.MouseMove(target);
                step = Step::Moving;
            }
        } else if (step == Step::Moving) {
            // The chooser puts its filter's extension on the name for a
            // while after it is shown: the click waits until the name typed
            // has stood unchanged for a moment.
            gchar* shown = gtk_file_chooser_get_current_name(files);
            const bool kept = shown && name == shown;
            g_free(shown);
            if (!kept || nameSetAt == 0) {
                gtk_file_chooser_set_current_name(files, name.c_str());
                nameSetAt = watch.Time();
            } else if (watch.Time() - nameSetAt >= 500 && wxGetMousePosition() == target) {
                mouse.MouseClick();
                step = Step::Clicked;
            }
        }
        drive.StartOnce(20);
    });
    drive.StartOnce(20);
    open();
    drive.Stop();
    hook.Unregister();
    if (!failure.empty()) return failure;
    if (!hook.answer) return "no save chooser was shown";
    if (*hook.answer != wxID_OK) return "the chooser closed without accepting";
    return {};
}

}  // namespace testsupport
