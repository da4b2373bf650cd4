#include "testsupport/gui_test_main/mouse_wheel.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace testsupport {

bool TurnWheelOver(wxWindow& window, bool up) {
    wxUIActionSimulator().MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    wxTheApp->Yield(true);
    // The toolkit's window that takes the pointer's events over the window's
    // middle: the innermost of the widget's own windows there (a button's
    // input window inside a list), else the one it draws in. The toolkit
    // passes the event up from that window's widget to its parents.
    GtkWidget* widget = window.GetHandle();
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* under = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!pointer || !under) return false;
    const wxPoint middle = window.GetScreenRect().GetPosition() + window.GetSize() / 2;
    for (GList* child = gdk_window_peek_children(under); child; child = child->next) {
        auto* candidate = GDK_WINDOW(child->data);
        gpointer owner = nullptr;
        gdk_window_get_user_data(candidate, &owner);
        if (!owner || !gdk_window_is_visible(candidate)) continue;
        if (owner != widget && !gtk_widget_is_ancestor(GTK_WIDGET(owner), widget)) continue;
        int left = 0, top = 0;
        gdk_window_get_origin(candidate, &left, &top);
        const wxRect area(left, top, gdk_window_get_width(candidate), gdk_window_get_height(candidate));
        if (area.Contains(middle)) under = candidate;
    }
    int originX = 0, originY = 0;
    gdk_window_get_origin(under, &originX, &originY);
    const int x = middle.x - originX;
    const int y = middle.y - originY;
    int rootX = 0, rootY = 0;
    gdk_window_get_root_coords(under, x, y, &rootX, &rootY);
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(under));
    event->scroll.send_event = FALSE;
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = x;
    event->scroll.y = y;
    event->scroll.x_root = rootX;
    event->scroll.y_root = rootY;
    event->scroll.direction = up ? GDK_SCROLL_UP : GDK_SCROLL_DOWN;
    gdk_event_set_device(event, pointer);
    gdk_event_set_source_device(event, pointer);
    gtk_main_do_event(event);
    gdk_event_free(event);
    return true;
}

}  // namespace testsupport
