/*
 * Ostaline's About dialog, titled from the program name and showing a top-level parent's icon;
 * InitTexts fills the name and version line.
 */
#include "ostaline/app/CAboutDlg.h"

#include "ostaline/app/OstaApp.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : dlgHCAbout(parent, {wxString("About ") + kOstaProgramName, kVersionTextId, kDeviceLineId, false}) {
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow)) SetIcon(top->GetIcon());
}

void CAboutDlg::InitTexts() {
    nameText = std::string(kOstaProgramName) + ", Version: " + kOstaVersion;
    deviceText.clear();  // stays empty until an instrument link answers
}
