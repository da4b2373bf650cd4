#include "ostaline/app/shell/CAboutDlg.h"

#include "framework/link/hcDevice.h"
#include "ostaline/app/shell/OstaApp.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : dlgHCAbout(parent, {wxString("About ") + kOstaProgramName, kVersionTextId, kDeviceLineId, false}) {
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent)) SetIcon(top->GetIcon());
}

void CAboutDlg::InitTexts() {
    nameText = std::string(kOstaProgramName) + ", Version: " + kOstaVersion;
    // Asks the link quietly; with automatic detection on, a failed detection
    // still tells the user.
    deviceText.clear();
    hcDevice* device = hcGetApp().GetDevice();
    if (device && device->EnsureConnected(0)) deviceText = "Device: " + device->GetDeviceId();
}
