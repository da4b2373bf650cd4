#include "platform/chart/print_file_check.h"

#include <gtk/gtk.h>

#include "platform/files/writable_file.h"
#include "platform/uiservices/ui_services.h"

namespace platform::chart {

namespace {

// The print operation's "begin-print": the dialog has been answered, no page
// is drawn yet.
guint BeginPrintSignal() {
    static const guint signal = [] {
        g_type_class_ref(GTK_TYPE_PRINT_OPERATION);  // its signals exist once its class does
        return g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION);
    }();
    return signal;
}

// The local file a job goes to, or empty when it goes to a printer. The
// file printer is known by its name, in the toolkit's own words; its file is
// the output URI of the job's settings.
std::string FileOfJob(GtkPrintSettings* settings) {
    const char* printer = gtk_print_settings_get_printer(settings);
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    if (!printer || !uri || g_strcmp0(printer, g_dgettext("gtk30", "Print to File")) != 0) return {};
    gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
    if (!path) return {};
    std::string file = path;
    g_free(path);
    return file;
}

// Stops the job when its file cannot be written, keeping why in refusal.
void CheckJob(GtkPrintOperation* operation, std::string& refusal) {
    const std::string file = FileOfJob(gtk_print_operation_get_print_settings(operation));
    if (file.empty()) return;
    const std::string reason = FileWriteRefusal(file);
    if (reason.empty()) return;
    refusal = "Cannot print to " + file + "\r\r" + reason;
    gtk_print_operation_cancel(operation);
}

gboolean OnBeginPrint(GSignalInvocationHint*, guint valueCount, const GValue* values, gpointer refusal) {
    if (valueCount > 0) {
        CheckJob(static_cast<GtkPrintOperation*>(g_value_get_object(&values[0])), *static_cast<std::string*>(refusal));
    }
    return TRUE;  // stays for the next job
}

}  // namespace

PrintFileCheck::PrintFileCheck() {
    hook_ = g_signal_add_emission_hook(BeginPrintSignal(), 0, OnBeginPrint, &refusal_, nullptr);
}

PrintFileCheck::~PrintFileCheck() { g_signal_remove_emission_hook(BeginPrintSignal(), hook_); }

bool PrintFileCheck::ReportStoppedJob() const {
    if (refusal_.empty()) return false;
    Ui().MessageBox("Print", refusal_, MsgButtons::Ok, MsgIcon::Error);
    return true;
}

}  // namespace platform::chart
