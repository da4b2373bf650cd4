/*
 * Finds, for an MDI child shown as a GTK notebook page, the notebook and the page's tab label,
 * then reads the label's text or maps the label's middle to screen coordinates.
 */
#include "testsupport/gui_test_main/window_tabs.h"

#include <gtk/gtk.h>
#include <wx/mdi.h>

namespace testsupport {

namespace {

// The parent's client window is the toolkit's notebook, the child's widget
// one of its pages: the notebook and the page's tab label.
struct ChildTab {
    wxMDIClientWindowBase* client = nullptr;
    GtkWidget* tabs = nullptr;
    GtkWidget* label = nullptr;
};

std::optional<ChildTab> TabOf(wxMDIChildFrame& child) {
    wxMDIParentFrame* parent = child.GetMDIParent();
    wxMDIClientWindowBase* client = parent ? parent->GetClientWindow() : nullptr;
    GtkWidget* tabs = client ? client->GetHandle() : nullptr;
    GtkWidget* page = child.GetHandle();
    // A client window that is not a GTK notebook gives none.
    if (!tabs || !page || !GTK_IS_NOTEBOOK(tabs)) return std::nullopt;
    return ChildTab{client, tabs, gtk_notebook_get_tab_label(GTK_NOTEBOOK(tabs), page)};
}

}  // namespace

std::optional<std::string> TabLabelOf(wxMDIChildFrame& child) {
    const std::optional<ChildTab> tab = TabOf(child);
    if (!tab || !tab->label || !GTK_IS_LABEL(tab->label)) return std::nullopt;
    return std::string(gtk_label_get_text(GTK_LABEL(tab->label)));
}

std::optional<wxPoint> TabPointOf(wxMDIChildFrame& child) {
    const std::optional<ChildTab> tab = TabOf(child);
    if (!tab) return std::nullopt;
    wxMDIClientWindowBase* client = tab->client;
    GtkWidget* tabs = tab->tabs;
    GtkWidget* label = tab->label;
    // An unmapped label is not on the screen, so there is no point to click.
    if (!label || !gtk_widget_get_mapped(label)) return std::nullopt;
    const int width = gtk_widget_get_allocated_width(label);
    const int height = gtk_widget_get_allocated_height(label);
    int x = 0, y = 0;
    // A size of 1 or less is taken as not laid out.
    if (width <= 1 || height <= 1 || !gtk_widget_translate_coordinates(label, tabs, width / 2, height / 2, &x, &y)) {
        return std::nullopt;
    }
    // Notebook coordinates are offset by the client window's screen position, e.g. a label middle
    // at (40, 10) in a client at (100, 200) gives (140, 210).
    return client->GetScreenPosition() + wxPoint(x, y);
}

}  // namespace testsupport
