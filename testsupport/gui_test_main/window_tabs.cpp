#include "testsupport/gui_test_main/window_tabs.h"

#include <gtk/gtk.h>
#include <wx/mdi.h>

namespace testsupport {

std::optional<wxPoint> TabPointOf(wxMDIChildFrame& child) {
    // The parent's client window is the toolkit's notebook, the child's
    // widget one of its pages.
    wxMDIParentFrame* parent = child.GetMDIParent();
    wxMDIClientWindowBase* client = parent ? parent->GetClientWindow() : nullptr;
    GtkWidget* tabs = client ? client->GetHandle() : nullptr;
    GtkWidget* page = child.GetHandle();
    if (!tabs || !page || !GTK_IS_NOTEBOOK(tabs)) return std::nullopt;
    GtkWidget* label = gtk_notebook_get_tab_label(GTK_NOTEBOOK(tabs), page);
    if (!label || !gtk_widget_get_mapped(label)) return std::nullopt;
    const int width = gtk_widget_get_allocated_width(label);
    const int height = gtk_widget_get_allocated_height(label);
    int x = 0, y = 0;
    if (width <= 1 || height <= 1 || !gtk_widget_translate_coordinates(label, tabs, width / 2, height / 2, &x, &y)) {
        return std::nullopt;
    }
    return client->GetScreenPosition() + wxPoint(x, y);
}

}  // namespace testsupport
