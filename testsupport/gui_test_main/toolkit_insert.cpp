/*
 * Inserts UTF-8 text through GTK's own editing: into a GtkEntry at its cursor, or into the text
 * view inside a scrolled window at its buffer's cursor, then yields so handlers of the change have
 * run.
 */
#include "testsupport/gui_test_main/toolkit_insert.h"

#include <gtk/gtk.h>
#include <wx/app.h>

namespace testsupport {

bool InsertAsTheToolkitDoes(wxTextCtrl& field, const wxString& text) {
    auto* widget = static_cast<GtkWidget*>(field.GetHandle());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (GTK_IS_ENTRY(widget)) {
        gint at = gtk_editable_get_position(GTK_EDITABLE(widget));
        // at is moved past the inserted text, which the next line makes the cursor.
        gtk_editable_insert_text(GTK_EDITABLE(widget), utf8.data(), -1, &at);
        gtk_editable_set_position(GTK_EDITABLE(widget), at);  // after the text, as typing leaves it
    } else if (GTK_IS_SCROLLED_WINDOW(widget) && GTK_IS_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(widget)))) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(widget))));
        gtk_text_buffer_insert_interactive_at_cursor(buffer, utf8.data(), -1, TRUE);
    } else {
        return false;
    }
    wxTheApp->Yield(true);
    return true;
}

}  // namespace testsupport
