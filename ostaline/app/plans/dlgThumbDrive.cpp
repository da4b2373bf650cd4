/*
 * Runs the thumb-drive export dialog. Its init fills the drive combo from listDrives and the saved
 * LastThumbDrive and ends the list with a Browse entry. Picking Browse inserts the folder from
 * chooseFolder just before that entry, and lastDriveEntry_ lets a cancelled browse restore the
 * earlier selection. OK saves the chosen mount path to the settings, then reads the controls into
 * the public members, which ExportPlanThroughThumbDrive passes to ExportPlanToThumbDrive.
 */
#include "ostaline/app/plans/dlgThumbDrive.h"

#include <wx/bmpcbox.h>
#include <wx/dirdlg.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "framework/doc/hcOpenDocuments.h"
#include "framework/app/hcAppBase.h"
#include "framework/util/hcDriveCombo.h"
#include "framework/util/hcPaths.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/app/plans/OstaPlanExport.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/chooser_paths.h"
#include "platform/uiservices/ui_services.h"

namespace {

// Looks up a child control by id with an unchecked cast; each id used with it is created in the
// constructor as that control type.
template <typename Control>
Control* Find(wxWindow* dialog, int id) {
    return static_cast<Control*>(dialog->FindWindow(id));
}

}  // namespace

dlgThumbDrive::dlgThumbDrive(wxWindow* parent, hcAppBase& app, OstaAppSettings& product)
    : wxDialog(parent, wxID_ANY, "Export to Thumb Drive"),
      listDrives(ListRemovableDrives),
      chooseFolder([this] {
          wxDirDialog chooser(this, "Choose the folder to export to");
          return chooser.ShowModal() == wxID_OK ? platform::ChosenPath(chooser) : std::string();
      }),
      app_(app),
      product_(product) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Thumb Drive:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxBitmapComboBox(this, kDriveListId, wxString(), wxDefaultPosition, wxSize(360, -1), 0, nullptr,
                                   wxCB_READONLY),
              1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Device Type:"), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString types;
    for (const ThumbDeviceType& type : kThumbDeviceTypes) types.Add(type.name);
    grid->Add(new wxChoice(this, kDeviceTypeId, wxDefaultPosition, wxDefaultSize, types), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Record Number (0-999):"), 0, wxALIGN_CENTER_VERTICAL);
    auto* number = new wxBoxSizer(wxHORIZONTAL);
    number->Add(new wxTextCtrl(this, kRecordNumberId), 0, wxRIGHT, 12);
    number->Add(new wxCheckBox(this, kNextAvailableId, "Next Available"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(number);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_INIT_DIALOG, &dlgThumbDrive::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNextAvailable(); }, kNextAvailableId);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnDriveChosen(); }, kDriveListId);
}

void dlgThumbDrive::OnInitDialog(wxInitDialogEvent&) {
    auto* drives = Find<wxBitmapComboBox>(this, kDriveListId);
    drives->Clear();
    // A folder browsed to last time stays offered while it is there.
    const std::string& last = product_.LastThumbDrive;
    const std::vector<RemovableDrive> listed =
        ThumbDrivesOffered(listDrives ? listDrives() : std::vector<RemovableDrive>{}, last);
    FillDriveCombo(*drives, listed);
    // The index that FindThumbDriveEntry returns into entries is used directly as the combo index.
    // For an empty list it is -1, so nothing is selected.
    std::vector<std::string> entries;
    for (const RemovableDrive& drive : listed) entries.push_back(DriveEntryText(drive));
    drives->Append(kBrowseEntry);
    drives->SetSelection(FindThumbDriveEntry(entries, last));
    lastDriveEntry_ = drives->GetSelection();
    // Shows the number, device type and Next Available from the members, then OnNextAvailable
    // enables the number edit to match the check.
    TransferDataToWindow();
    OnNextAvailable();
}

void dlgThumbDrive::OnDriveChosen() {
    auto* drives = Find<wxBitmapComboBox>(this, kDriveListId);
    // Browse is always the last entry, since every inserted folder goes in before it.
    const int browse = static_cast<int>(drives->GetCount()) - 1;
    if (drives->GetSelection() != browse) {
        lastDriveEntry_ = drives->GetSelection();
        return;
    }
    const std::string folder = chooseFolder ? chooseFolder() : std::string();
    // Only an absolute path is taken. A cancel or any other text puts back the entry chosen before
    // Browse.
    if (folder.empty() || folder.front() != '/') {
        drives->SetSelection(lastDriveEntry_);
        return;
    }
    const RemovableDrive chosen{GetFileNameOfPath(folder), folder};
    // Inserting at Browse's old index places the folder just before Browse, which moves down by
    // one. The folder then sits at index browse and is selected there.
    drives->Insert(platform::PathToWx(DriveEntryText(chosen)), DriveIcon(), static_cast<unsigned>(browse));
    drives->SetSelection(browse);
    lastDriveEntry_ = browse;
}

bool dlgThumbDrive::TransferDataToWindow() {
    Find<wxTextCtrl>(this, kRecordNumberId)->ChangeValue(std::to_string(recordNumber));
    Find<wxChoice>(this, kDeviceTypeId)->SetSelection(deviceType);
    Find<wxCheckBox>(this, kNextAvailableId)->SetValue(nextAvailable != 0);
    return wxDialog::TransferDataToWindow();
}

bool dlgThumbDrive::TransferDataFromWindow() {
    // Device type and Next Available are stored before the number is checked, so they keep their
    // new values even when the number is refused.
    deviceType = Find<wxChoice>(this, kDeviceTypeId)->GetSelection();
    nextAvailable = Find<wxCheckBox>(this, kNextAvailableId)->GetValue() ? 1 : 0;
    std::string message;
    if (!ParseRecordNumber(Find<wxTextCtrl>(this, kRecordNumberId)->GetValue().utf8_string(), recordNumber, message)) {
        ShowMessage(message);
        Find<wxTextCtrl>(this, kRecordNumberId)->SetFocus();
        return false;
    }
    return wxDialog::TransferDataFromWindow();
}

void dlgThumbDrive::OnNextAvailable() {
    nextAvailable = Find<wxCheckBox>(this, kNextAvailableId)->GetValue() ? 1 : 0;
    Find<wxTextCtrl>(this, kRecordNumberId)->Enable(nextAvailable == 0);
}

void dlgThumbDrive::OnOK() {
    // Validate runs first and TransferDataFromWindow runs only if it passes. The result is held so
    // the drive can still be saved before returning.
    const bool read = Validate() && TransferDataFromWindow();
    // The chosen medium is kept even when the record number keeps the dialog open.
    const wxString entry = Find<wxBitmapComboBox>(this, kDriveListId)->GetStringSelection();
    // An entry without a bracketed mount path, such as Browse, or no selection at all gives an
    // empty drive, which leaves LastThumbDrive as it was.
    const std::string drive = ThumbDriveOfEntry(platform::PathFromWx(entry));
    if (!drive.empty()) {
        product_.LastThumbDrive = drive;
        app_.SaveSettings();
    }
    if (!read) return;
    if (drive.empty()) {
        // Without a medium the plan would go to a drive that is not there.
        ShowMessage("Please select a thumb drive.");
        return;
    }
    EndModal(wxID_OK);
}

void dlgThumbDrive::ShowMessage(const std::string& text) {
    platform::Ui().MessageBox(app_.AppTitle(), text, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

int ExportPlanThroughThumbDrive(wxWindow* parent, hcAppBase& app, OstaAppSettings& product, ostaGlobals& record) {
    dlgThumbDrive dialog(parent, app, product);
    // The export reads the drive from LastThumbDrive, which OnOK set from the chosen entry before
    // ending with OK. IsFileOpenInWindow lets the export refuse a plan file that is open in a
    // window.
    if (dialog.ShowModal() != wxID_OK) return 0;
    return ExportPlanToThumbDrive(record, product.LastThumbDrive, dialog.deviceType, dialog.recordNumber,
                                  dialog.nextAvailable, nullptr, IsFileOpenInWindow);
}
