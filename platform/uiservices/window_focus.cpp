/*
 * Clears the GTK focus from a window's widget subtree before it is taken apart, working through
 * the widget behind the wxWindow.
 */
#include "platform/uiservices/window_focus.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace platform {

void ReleaseFocusWithin(wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (!widget) return;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    // A widget outside any GTK window has no focus to clear.
    if (!GTK_IS_WINDOW(top)) return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    if (focus && (focus == widget || gtk_widget_is_ancestor(focus, widget))) gtk_window_set_focus(GTK_WINDOW(top), nullptr);
}

}  // namespace platform
