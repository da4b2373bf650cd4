#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

#include <memory>
#include <string>

#include "platform/chart/chart_print.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace platform::chart {
namespace {

// Presses Print in the toolkit's print dialog once it shows.
gboolean PressPrint(gpointer pressed) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next) {
        auto* window = static_cast<GtkWidget*>(each->data);
        if (g_strcmp0(G_OBJECT_TYPE_NAME(window), "GtkPrintUnixDialog") == 0 && gtk_widget_get_visible(window)) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
            *static_cast<bool*>(pressed) = true;
        }
    }
    g_list_free(windows);
    return *static_cast<bool*>(pressed) ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// The program's print setup on the dialog's file printer, writing to a file.
class PrintToFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        wxPrintData toFile;
        toFile.SetPrinterName("Print to File");
        PrintSetup().SetPrintData(toFile);
    }
    void TearDown() override { PrintSetup().SetPrintData(wxPrintData()); }

    // The job of one page of one line, counting the pages drawn.
    std::unique_ptr<PagedPrintout> Job() {
        auto printout = std::make_unique<PagedPrintout>("page");
        printout->AddPage([this](wxPrintout& job) {
            ++pagesDrawn;
            job.GetDC()->DrawText("page", 100, 100);
            return true;
        });
        return printout;
    }

    // Runs print, which prints to file through the print dialog, answering the
    // dialog with Print.
    template <typename Print>
    auto PrintTo(const std::string& file, Print print) {
        wxPrintData& setup = PrintSetup().GetPrintData();
        setup.ConvertToNative();
        GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(setup.GetNativeData())->GetPrintConfig();
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + file).c_str());
        bool pressed = false;
        const guint answer = g_timeout_add(50, PressPrint, &pressed);
        const auto outcome = print();
        if (!pressed) {
            g_source_remove(answer);
            ADD_FAILURE() << "the print dialog did not show";
        }
        return outcome;
    }

    PrintOutcome PrintJobTo(const std::string& file) {
        const std::unique_ptr<PagedPrintout> job = Job();
        return PrintTo(file, [&] { return Printing().Print(nullptr, *job, true, wxString()); });
    }

    ScopedScriptedUi ui;
    testsupport::TempDir dir;
    int pagesDrawn = 0;
};

TEST_F(PrintToFileTest, AFileThatCanBeWrittenIsPrinted) {
    const std::string file = dir / "out.pdf";
    EXPECT_EQ(PrintJobTo(file), PrintOutcome::Printed);
    EXPECT_EQ(pagesDrawn, 1);
    EXPECT_EQ(testsupport::ReadFile(file).substr(0, 5), "%PDF-");
    EXPECT_TRUE(ui->shown.empty());
}

// The file is checked once the dialog is answered: a job whose file cannot be
// written ends before its first page, with the file and the system's reason.
TEST_F(PrintToFileTest, AFileThatCannotBeWrittenStopsTheJobAtOnceWithItsReason) {
    const std::string file = dir / "missing/out.pdf";
    EXPECT_EQ(PrintJobTo(file), PrintOutcome::Failed);
    EXPECT_EQ(pagesDrawn, 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot print to " + file + "\r\rNo such file or directory");
    EXPECT_EQ(ui->shown[0].icon, MsgIcon::Error);
}

TEST_F(PrintToFileTest, APreviewsPrintButtonChecksTheFileAsAJobDoes) {
    const std::string file = dir / "missing/out.pdf";
    std::unique_ptr<wxPrintPreview> preview(NewPrintPreview(new PagedPrintout("shown"), Job().release()));
    EXPECT_FALSE(PrintTo(file, [&] { return preview->Print(true); }));
    EXPECT_EQ(pagesDrawn, 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot print to " + file + "\r\rNo such file or directory");
}

}  // namespace
}  // namespace platform::chart
