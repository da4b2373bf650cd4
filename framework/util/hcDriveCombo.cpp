#include "framework/util/hcDriveCombo.h"

#include <wx/ctrlsub.h>

#include "framework/util/hcDrives.h"

int FillDriveCombo(wxItemContainer& combo) {
    for (const RemovableDrive& drive : ListRemovableDrives()) {
        combo.Append(wxString::FromUTF8(drive.label + " (" + drive.mountPath + ")"));
    }
    return 1;
}
