/*
 * Asks the window manager to close a window through its X11 window; no GdkWindow yet, or a non-X11
 * one, gives false.
 */
#include "testsupport/gui_test_main/window_manager_display.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include "testsupport/gui_test_main/x11_close_request.h"

namespace testsupport {

bool CloseFromWindowFrame(wxWindow& window) {
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!shown || !GDK_IS_X11_WINDOW(shown)) return false;
    AskWindowManagerToClose(GDK_WINDOW_XDISPLAY(shown), GDK_WINDOW_XID(shown));
    return true;
}

}  // namespace testsupport
