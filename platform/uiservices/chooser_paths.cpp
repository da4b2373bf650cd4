#include "platform/uiservices/chooser_paths.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "platform/text/file_name_text.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

namespace {

#ifdef __WXGTK__
// The native chooser behind the dialog; null where the toolkit drew its own.
GtkFileChooser* NativeChooser(wxDialog& dialog) {
    GtkWidget* widget = dialog.GetHandle();
    return widget && GTK_IS_FILE_CHOOSER(widget) ? GTK_FILE_CHOOSER(widget) : nullptr;
}
#endif

// The chooser's one name by its bytes, or the toolkit's text of it.
std::string OneName(wxDialog& dialog, const wxString& toolkitPath) {
#ifdef __WXGTK__
    if (GtkFileChooser* native = NativeChooser(dialog)) {
        // In the file system's own bytes, whatever they are.
        if (gchar* name = gtk_file_chooser_get_filename(native)) {
            std::string path(name);
            g_free(name);
            return path;
        }
    }
#else
    (void)dialog;
#endif
    return PathFromWx(toolkitPath);
}

}  // namespace

std::string ChosenPath(wxFileDialog& chooser) { return OneName(chooser, chooser.GetPath()); }

std::string ChosenPath(wxDirDialog& chooser) { return OneName(chooser, chooser.GetPath()); }

std::vector<std::string> ChosenPaths(wxFileDialog& chooser) {
    std::vector<std::string> paths;
#ifdef __WXGTK__
    if (GtkFileChooser* native = NativeChooser(chooser)) {
        GSList* names = gtk_file_chooser_get_filenames(native);
        for (GSList* item = names; item; item = item->next) {
            paths.emplace_back(static_cast<const char*>(item->data));
            g_free(item->data);
        }
        g_slist_free(names);
        return paths;
    }
#endif
    wxArrayString chosen;
    chooser.GetPaths(chosen);
    for (const wxString& path : chosen) paths.push_back(PathFromWx(path));
    return paths;
}

}  // namespace platform
