#pragma once
// The framework's About box: the program's name and version, the
// application icon and the identification of the connected instrument.
// A product's own About box derives from it and changes the texts and the
// control ids.

#include <wx/dialog.h>

#include <string>

class wxStaticText;

class dlgHCAbout : public wxDialog {
public:
    // Ids of the name-and-version text and of the device text.
    static constexpr int kNameTextId = 9008;
    static constexpr int kDeviceTextId = 9009;
    static constexpr int kIconSize = 64;

    // Captioned "About", with OK and Cancel.
    explicit dlgHCAbout(wxWindow* parent = nullptr);

    std::string nameText;    // "<ProgramName> <Version>"
    std::string deviceText;  // the instrument's identification; empty without one

    // Moves the texts into their controls.
    bool TransferDataToWindow() override;

protected:
    struct Design {
        wxString caption;
        int nameTextId;
        int deviceTextId;
        bool withCancel;
    };
    dlgHCAbout(wxWindow* parent, const Design& design);

    // Sets the two texts; runs once when the dialog initialises.
    virtual void InitTexts();

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxStaticText* nameControl_ = nullptr;
    wxStaticText* deviceControl_ = nullptr;
};
