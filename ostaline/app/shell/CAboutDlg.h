#pragma once
// Ostaline's About box: "Ostaline, Version: 4.33" and, when the instrument
// link connects, "Device: <identification>" with the identification the link
// holds from its last version query.

#include "framework/dialogs/dlgHCAbout.h"

class CAboutDlg : public dlgHCAbout {
public:
    static constexpr int kVersionTextId = 4341;
    static constexpr int kDeviceLineId = 4342;

    explicit CAboutDlg(wxWindow* parent = nullptr);

protected:
    void InitTexts() override;
};
