#pragma once
// "Export to Thumb Drive": the medium, the instrument type and the record
// number of a plan exported for the instrument. OK keeps the chosen medium in
// the application's LastThumbDrive and saves the settings; the caller builds
// the target from the members (ExportPlanThroughThumbDrive does it all).

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/util/hcDrives.h"

class hcAppBase;
class ostaGlobals;
struct OstaAppSettings;

class dlgThumbDrive : public wxDialog {
public:
    static constexpr int kDriveListId = 4351;
    static constexpr int kRecordNumberId = 4352;
    static constexpr int kDeviceTypeId = 4361;
    static constexpr int kNextAvailableId = 4362;

    dlgThumbDrive(wxWindow* parent, hcAppBase& app, OstaAppSettings& product);

    int recordNumber = 0;   // PLAN_nnn, 0 to 999
    int deviceType = 0;     // index in kThumbDeviceTypes
    int nextAvailable = 1;  // take the next free number instead of recordNumber
    // The drives listed when the dialog opens: the mounted removable media
    // (ListRemovableDrives) unless set otherwise. The list ends with the
    // entry "Browse...", which asks for any folder (chooseFolder).
    std::function<std::vector<RemovableDrive>()> listDrives;
    // Asks for a folder; empty when the user cancels. A folder dialog unless set otherwise.
    std::function<std::string()> chooseFolder;

    static constexpr char kBrowseEntry[] = "Browse...";

    bool TransferDataToWindow() override;
    // Reads the controls; false, after the message, when the record number is
    // not a whole number from 0 to 999.
    bool TransferDataFromWindow() override;

    // OK: the medium chosen becomes LastThumbDrive (settings saved), the
    // controls are read and the dialog closes; it stays open on a bad record
    // number or when no medium is chosen.
    void OnOK();
    // "Next Available": the record number edit is enabled only while it is off.
    void OnNextAvailable();
    // A drive entry chosen: "Browse..." asks for a folder and lists it
    // before itself, selected; cancelled, the entry chosen before comes back.
    void OnDriveChosen();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void ShowMessage(const std::string& text);

    hcAppBase& app_;
    OstaAppSettings& product_;
    int lastDriveEntry_ = -1;  // the entry selected before "Browse..."
};

// The thumb-drive branch of "Export Plan": the dialog, then the record's plan
// written in the compact form to the chosen medium (ExportPlanToThumbDrive).
// 1 when the plan was written; 0 when cancelled or the save failed.
int ExportPlanThroughThumbDrive(wxWindow* parent, hcAppBase& app, OstaAppSettings& product, ostaGlobals& record);
