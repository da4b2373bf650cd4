/*
 * Builds the About dialog: the application icon beside a column holding the name text over the
 * device text, with OK and optionally Cancel below. The texts are filled only when the dialog
 * initialises. OnInitDialog calls the overridable InitTexts and then lets the default handling
 * run, which reaches TransferDataToWindow to copy both strings into their controls and fit the
 * dialog again.
 */
#include "framework/dialogs/dlgHCAbout.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcDevice.h"
#include "platform/text/cp1252.h"

namespace {

// Converts the text with platform::ToDisplayText and reads the result as UTF-8.
wxString DisplayText(const std::string& text) { return wxString::FromUTF8(platform::ToDisplayText(text)); }

// The application icon: the main window's, else the stock one.
wxBitmap ApplicationIcon(int size) {
    wxIcon icon;
    // An icon is taken only from a top window that is a wxTopLevelWindow; with no app or no such
    // window, the stock information bitmap is used.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr)) {
        icon = top->GetIcon();
    }
    wxBitmap bitmap;
    if (icon.IsOk()) bitmap.CopyFromIcon(icon);
    if (!bitmap.IsOk()) bitmap = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX);
    // A bitmap of any other size, such as a 32-pixel icon when kIconSize is 64, is rescaled to a
    // square of the requested size.
    if (bitmap.IsOk() && bitmap.GetSize() != wxSize(size, size)) {
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size, size, wxIMAGE_QUALITY_HIGH));
    }
    return bitmap;
}

}  // namespace

// The default design uses the default ids and includes Cancel.
dlgHCAbout::dlgHCAbout(wxWindow* parent) : dlgHCAbout(parent, {"About", kNameTextId, kDeviceTextId, true}) {}

dlgHCAbout::dlgHCAbout(wxWindow* parent, const Design& design)
    : wxDialog(parent, wxID_ANY, design.caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, ApplicationIcon(kIconSize)), 0, wxALL, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    nameControl_ = new wxStaticText(this, design.nameTextId, wxString());
    deviceControl_ = new wxStaticText(this, design.deviceTextId, wxString());
    texts->Add(nameControl_, 0, wxBOTTOM, 8);
    texts->Add(deviceControl_, 0, wxEXPAND);
    // The minimum width is given in dialog units, so it scales with the dialog's font.
    texts->SetMinSize(ConvertDialogToPixels(wxSize(160, 0)));
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL | wxALL, 8);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK));
    if (design.withCancel) buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(column);
    Bind(wxEVT_INIT_DIALOG, &dlgHCAbout::OnInitDialog, this);
}

void dlgHCAbout::InitTexts() {
    hcAppBase& app = hcGetApp();
    nameText = app.ProgramName + " " + app.Version;
    // Asks the link quietly; with automatic detection on, a failed detection
    // still tells the user.
    deviceText.clear();
    std::string identification;
    hcDevice* device = app.GetDevice();
    // deviceText stays empty unless a device exists, the connection succeeds and the version is
    // read; the && chain means no version is asked of a link that failed to connect.
    if (device && device->EnsureConnected(0) && device->GetVersion(identification)) deviceText = identification;
}

bool dlgHCAbout::TransferDataToWindow() {
    nameControl_->SetLabel(DisplayText(nameText));
    deviceControl_->SetLabel(DisplayText(deviceText));
    // The texts' new lengths make the dialog's least size too, so that no
    // window manager sizes it below what they need.
    GetSizer()->SetSizeHints(this);
    Layout();
    return wxDialog::TransferDataToWindow();
}

void dlgHCAbout::OnInitDialog(wxInitDialogEvent& event) {
    InitTexts();
    event.Skip();  // the default handling moves the texts into their controls
}
