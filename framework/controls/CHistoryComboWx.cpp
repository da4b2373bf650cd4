#include "framework/controls/CHistoryComboWx.h"

#include <algorithm>
#include <memory>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/combobox.h>

#include "framework/controls/CHistoryCombo.h"

namespace {

class WxComboList final : public hcComboList {
public:
    explicit WxComboList(wxComboBox& combo) : combo_(combo) {}

    int GetCount() const override { return static_cast<int>(combo_.GetCount()); }
    std::string GetString(int index) const override {
        if (index < 0 || index >= GetCount()) return {};
        return combo_.GetString(static_cast<unsigned>(index)).utf8_string();
    }
    int FindStringExact(const std::string& text) const override {
        return combo_.FindString(wxString::FromUTF8(text), false);
    }
    void InsertString(int index, const std::string& text) override {
        const int at = std::clamp(index, 0, GetCount());
        combo_.Insert(wxString::FromUTF8(text), static_cast<unsigned>(at));
    }
    void DeleteString(int index) override {
        if (index >= 0 && index < GetCount()) combo_.Delete(static_cast<unsigned>(index));
    }
    int GetCurSel() const override { return combo_.GetSelection(); }
    void SetCurSel(int index) override {
        if (index >= 0 && index < GetCount()) combo_.SetSelection(index);
        else combo_.SetSelection(wxNOT_FOUND);
    }

private:
    wxComboBox& combo_;
};

}  // namespace

bool InitHistoryCombo(CHistoryCombo& history, wxWindow* parent, const std::string& key, int comboId,
                      int buttonId, int folderMode) {
    auto* combo = wxDynamicCast(parent->FindWindow(comboId), wxComboBox);
    if (auto* button = wxDynamicCast(parent->FindWindow(buttonId), wxButton))
        button->SetBitmap(wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(16, 16)));
    if (!combo) return false;
    history.Init(std::make_unique<WxComboList>(*combo), key, comboId, buttonId, folderMode);
    return true;
}
