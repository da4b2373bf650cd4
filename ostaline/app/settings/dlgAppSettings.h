#pragma once
// Ostaline's settings dialog, "Application Settings": the framework's
// settings (folders, report logo, default plan, automatic export,
// communications, line frequency, device detection) and the product's display
// and print settings in one form. OK copies them back and saves them all;
// Cancel changes nothing. The form and what OK does with it are
// dlgAppSettingsLogic; this class moves them between form and controls.

#include <wx/dialog.h>

#include "ostaline/app/settings/dlgAppSettingsLogic.h"

class hcAppBase;
struct OstaAppSettings;

class dlgAppSettings : public wxDialog {
public:
    // Control ids.
    static constexpr int kTestFolderId = 4035;
    static constexpr int kPlanFolderId = 4038;
    static constexpr int kReportLogoId = 4037;
    static constexpr int kDefaultPlanId = 4046;
    static constexpr int kExportPdfId = 4013;
    static constexpr int kExportXmlId = 4015;
    static constexpr int kExportExcelId = 4017;
    static constexpr std::array<int, kPrintGraphPages> kPrintGraphPageIds{4019, 4023, 4025, 4027, 4029, 4031};
    static constexpr int kVelocityCurveId = 4021;
    static constexpr int kPrintInColorId = 4033;
    static constexpr int kPrintTestPlanId = 4346;
    static constexpr int kForegroundId = 4042;
    static constexpr int kBackgroundId = 4006;
    static constexpr int kOverlay1Id = 4004;
    static constexpr int kOverlay2Id = 4002;
    static constexpr int kUsbId = 4011;
    static constexpr int kComPortId = 4012;
    static constexpr int kAutoDetectId = 4014;
    static constexpr int kLineFrequencyId = 4040;
    static constexpr int kFontSizeId = 4363;
    static constexpr int kLineTypeId = 4365;

    // The form is filled from the application's settings here; the controls
    // get it when the dialog opens.
    dlgAppSettings(wxWindow* parent, hcAppBase& app, OstaAppSettings& product);

    AppSettingsForm form;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // OK: the controls into the form, the form into the settings, which are
    // saved; then the dialog closes.
    void OnOK();
    // The browse button of one of the four path edits: a folder chooser for
    // the folders, a file chooser for the logo and the default plan; a chosen
    // path replaces the edit's text.
    void Browse(int editId);

private:
    hcAppBase& app_;
    OstaAppSettings& product_;
};
