// Seeds of the settings, list, viewer-state and serial transport targets:
// what the program writes, through the same code, and the steps of a serial
// exchange.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "framework/controls/hcListLayout.h"
#include "fuzz/make_seeds.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "platform/pdfview/pdf_view_state.h"
#include "platform/settings/file_settings_store.h"
#include "testsupport/common/outsized_inputs.h"

namespace fs = std::filesystem;

namespace {

// A settings file as the program saves it.
std::string SavedSettings() {
    const fs::path file = fs::temp_directory_path() / "hc-make-seeds-settings.conf";
    fs::remove(file);
    std::string text;
    {
        platform::FileSettingsStore store(file.string());
        platform::ScopedSettings use(store);
        hcAppBase app("Ostaline");
        app.TestFolder = "/home/user/Tests";
        app.TestPlanFolder = "C:\\Ostaline\\TestPlans";
        app.TestPlanDefault = "/home/user/TestPlans/default.set";
        app.AutoExportFolder = "/home/user/Export";
        app.AppLogo = "/opt/ostaline/report_logo.bmp";
        app.CyclesPerSecond = 50;
        app.SaveSettings();
        OstaAppSettings osta;
        osta.FontSize = "1.5";
        osta.LastThumbDrive = "/media/user/STICK";
        osta.Save(app);
        store.WriteString(kSettingsSection, "USBVendorId", "f0c5");
        store.WriteString(kSettingsSection, "ExporterTimeoutSeconds", "300");
        WriteApplicationLook(kLookDefault);
        WriteRecentFiles({"/home/user/Tests/Shot 1.dat", "/home/user/Tests/Shot 2.dat"}, 16);
        SaveListColumnWidths("Tests", 1001, {40, 150, 100, 80, 120});
        SaveListSortState("Tests", 1001, hcSortState{2, 0});
        text = store.Text();
    }
    fs::remove(file);
    return text;
}

// A step of the serial transport target: its kind (with a read's time-out of
// 6 ms), its size or flag, and for feeds and writes the bytes.
enum SerialStep { kFeed, kRead, kReadLine, kReadSome, kSend, kDropLf, kCancel, kHangUp };
std::string Step(SerialStep kind, int size, const std::string& bytes = {}) {
    return std::string{static_cast<char>(kind | 5 << 3), static_cast<char>(size)} + bytes;
}
std::string Feed(const std::string& bytes) { return Step(kFeed, static_cast<int>(bytes.size()), bytes); }

void SerialSeeds(const SeedSink& seed) {
    seed("serial_port", "identify",
         Step(kSend, 3, "ID\r") + Feed("KR-5100 G3\r\n") + Step(kReadLine, 64) + Step(kRead, 1));
    seed("serial_port", "frames",
         Feed("01FF0C00AB12CD0033\r") + Step(kRead, 8) + Step(kReadSome, 64) + Feed("01FF") + Step(kRead, 6) +
             Step(kHangUp, 0));
    seed("serial_port", "lines",
         Step(kDropLf, 0) + Feed(std::string("AB\r\nC\0EFG\r", 11)) + Step(kReadLine, 64) + Step(kReadLine, 4) +
             Step(kDropLf, 1) + Feed("X\r\nY") + Step(kReadLine, 1) + Step(kCancel, 0) + Step(kReadSome, 0));
}

// The viewer's state and window before the PDF: fit page in a 800 x 600
// window, about 100 % facing, and fit width in a small window.
void PdfSeeds(const SeedSink& seed) {
    const std::string fitPage("\x00\x00\x32\x00\x25\x80", 6);
    const std::string facing100("\x80\x1e\x32\x00\x25\x80", 6);
    const std::string fitWidth("\x01\x00\x0a\x00\x08\x00", 6);
    const std::string twoPages = testsupport::PagesPdf({{612, 792}, {842, 595}});
    seed("pdf_view", "letter-a4-fit-page", fitPage + twoPages);
    seed("pdf_view", "letter-a4-facing", facing100 + twoPages);
    seed("pdf_view", "a4-fit-width", fitWidth + testsupport::PagesPdf({{595, 842}}));
    // Pages far larger than the viewer places: a strip of 1e9 x 100 points
    // and a square of 20000 points shown at about 100 %.
    seed("pdf_view", "strip-1e9-points", fitPage + testsupport::OnePagePdf(1e9, 100));
    seed("pdf_view", "square-20000-points", facing100 + testsupport::OnePagePdf(20000, 20000));
}

}  // namespace

void FrameworkSeeds(const SeedSink& seed) {
    seed("settings", "saved.conf", SavedSettings());

    seed("list_rows", "browser",
         "..\t\t\t\n Shots\t\t\t\n12\t01/02/21\tOPEN\tNorth\n9\t12/31/20 10:30:00 PM\tO-C\tSouth\n"
         "#10\t13/45/99\tC-O\tEast\n\t\t\t\n");
    seed("list_rows", "widths", EncodeColumnWidths({40, 150, 100}));

    platform::PdfViewState state;
    seed("pdf_view_state", "default", platform::PdfViewStateText(state));
    state.zoom = platform::PdfZoomMode::Percent;
    state.zoomPercent = 250;
    state.layout = platform::PdfPageLayout::Facing;
    seed("pdf_view_state", "percent-facing", platform::PdfViewStateText(state));

    SerialSeeds(seed);
    PdfSeeds(seed);
}
