#include "framework/util/hcDriveCombo.h"

#include <wx/artprov.h>
#include <wx/bmpcbox.h>

#include "platform/text/file_name_text.h"

wxBitmap DriveIcon() {
    // The icon theme may lack a removable-drive icon: the nearest one it has.
    const wxSize size(16, 16);
    for (const char* id : {wxART_REMOVABLE, wxART_HARDDISK, wxART_FOLDER}) {
        const wxBitmap icon = wxArtProvider::GetBitmap(id, wxART_OTHER, size);
        if (icon.IsOk()) return icon;
    }
    return wxBitmap();
}

std::string DriveEntryText(const RemovableDrive& drive) { return drive.label + " (" + drive.mountPath + ")"; }

int AppendDriveEntry(wxBitmapComboBox& combo, const RemovableDrive& drive) {
    return combo.Append(platform::PathToWx(DriveEntryText(drive)), DriveIcon());  // read back for its path
}

int FillDriveCombo(wxBitmapComboBox& combo, const std::vector<RemovableDrive>& drives) {
    for (const RemovableDrive& drive : drives) AppendDriveEntry(combo, drive);
    return 1;
}
