/*
 * Adapts a wxComboBox to hcComboList so that a CHistoryCombo can run on a dialog's own controls.
 * It also builds the Folder group box with its combo box and browse button, or binds the history
 * to such controls already in a dialog. Each entry shows a display form of its path and keeps the
 * path's wx form as client data. Reads prefer the kept form, so the text shown and the path
 * returned can differ. The adapter holds a reference to the combo box, which must outlive the
 * history that owns the adapter.
 */
#include "framework/controls/CHistoryComboWx.h"

#include <algorithm>
#include <memory>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "framework/controls/CHistoryCombo.h"
#include "platform/text/file_name_text.h"

namespace {

// Each entry shows its path by the one name conversion (a stray byte as its
// 8-bit character, TAB and CR as their marks) and keeps the path's own bytes
// beside it, so the path chosen is the path listed whatever it shows as.
class WxComboList final : public hcComboList {
public:
    explicit WxComboList(wxComboBox& combo) : combo_(combo) {}

    int GetCount() const override { return static_cast<int>(combo_.GetCount()); }
    std::string GetString(int index) const override {
        // An out-of-range index gives an empty string instead of reaching wx.
        if (index < 0 || index >= GetCount()) return {};
        const unsigned at = static_cast<unsigned>(index);
        if (auto* kept = dynamic_cast<wxStringClientData*>(combo_.GetClientObject(at)))
            return platform::PathFromWx(kept->GetData());
        // An entry without kept client data falls back to its shown text.
        return platform::PathFromWx(combo_.GetString(at));
    }
    // Case ignored, as the toolkit's own search of the entries does.
    int FindStringExact(const std::string& text) const override {
        // Both sides go through the same wx conversion and are compared without case, so /Plans
        // and /plans count as one entry.
        const wxString wanted = platform::PathToWx(text);
        for (int i = 0; i < GetCount(); ++i)
            if (platform::PathToWx(GetString(i)).IsSameAs(wanted, false)) return i;
        return wxNOT_FOUND;
    }
    void InsertString(int index, const std::string& text) override {
        // Clamped, so an index past the end appends and a negative one inserts at the top.
        const int at = std::clamp(index, 0, GetCount());
        // The combo box takes ownership of the client data object.
        combo_.Insert(platform::PathForDisplay(text), static_cast<unsigned>(at),
                      new wxStringClientData(platform::PathToWx(text)));
    }
    void DeleteString(int index) override {
        if (index >= 0 && index < GetCount()) combo_.Delete(static_cast<unsigned>(index));
    }
    int GetCurSel() const override { return combo_.GetSelection(); }
    void SetCurSel(int index) override {
        // Any index outside the list clears the selection instead of passing a bad index to wx.
        if (index >= 0 && index < GetCount()) combo_.SetSelection(index);
        else combo_.SetSelection(wxNOT_FOUND);
    }

private:
    wxComboBox& combo_;
};

// The 16 by 16 open-folder picture, used both by the button made here and by a bound button.
wxBitmap BrowseBitmap() { return wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(16, 16)); }

}  // namespace

wxStaticBoxSizer* CreateFolderHistoryBox(wxWindow* parent, int comboId, int buttonId) {
    // The combo box and button are children of the box's static box, as wx expects for controls
    // inside a wxStaticBoxSizer.
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Folder");
    auto* combo = new wxComboBox(box->GetStaticBox(), comboId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_DROPDOWN);
    auto* browse = new wxBitmapButton(box->GetStaticBox(), buttonId, BrowseBitmap());
    // The combo box has proportion 1 and takes the spare width, while the button keeps its own
    // size.
    box->Add(combo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    return box;
}

bool InitHistoryCombo(CHistoryCombo& history, wxWindow* parent, const std::string& key, int comboId,
                      int buttonId, int folderMode) {
    auto* combo = dynamic_cast<wxComboBox*>(parent->FindWindow(comboId));
    // A window of that id that is not a button is skipped; the picture is set whether or not the
    // combo box is found.
    if (auto* button = dynamic_cast<wxButton*>(parent->FindWindow(buttonId)))
        button->SetBitmap(BrowseBitmap());
    // No combo box means no Init, so the history keeps no list.
    if (!combo) return false;
    history.Init(std::make_unique<WxComboList>(*combo), key, comboId, buttonId, folderMode);
    return true;
}
