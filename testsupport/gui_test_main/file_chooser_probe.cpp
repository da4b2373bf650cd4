#include "testsupport/gui_test_main/file_chooser_probe.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>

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

}  // namespace testsupport
