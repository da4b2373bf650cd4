// The ribbon's key tips on screen: the keys that show, walk and end them,
// a small label on each tab and command they name, and what a completed tip
// does. Which tips there are and what each key does is RibbonKeyTips's.

#include <wx/accel.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <iterator>
#include <memory>

#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/shell/RibbonKeyTips.h"

namespace {

// A typed key as a tip key: an upper-case letter or a digit; 0 for others.
char TipKey(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<char>(code);
    if (code >= 'a' && code <= 'z') return static_cast<char>(code - 'a' + 'A');
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return static_cast<char>('0' + code - WXK_NUMPAD0);
    return 0;
}

bool IsModifierKey(int code) {
    return code == WXK_ALT || code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_RAW_CONTROL ||
           code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT;
}

}  // namespace

wxRect OstaRibbonBar::TabRect(size_t page) const {
    return page < m_pages.GetCount() ? m_pages.Item(page).rect : wxRect();
}

class CMainFrame::KeyTipKeys : public wxEventFilter {
public:
    explicit KeyTipKeys(CMainFrame& frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }
    // The labels go with the frame, whose windows they are.
    ~KeyTipKeys() override { wxEvtHandler::RemoveFilter(this); }

    const RibbonKeyTips& Tips() const { return tips_; }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        const bool key = type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP;
        const bool press = type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN;
        if (!key && !press) return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        // Keys and clicks in the frame's own windows, not in a dialog over it.
        if (!window || wxGetTopLevelParent(window) != &frame_) {
            altAlone_ = false;
            return Event_Skip;
        }
        if (press) {
            altAlone_ = false;
            if (tips_.IsOn()) End();
            return Event_Skip;
        }
        auto& keyEvent = static_cast<wxKeyEvent&>(event);
        const int code = keyEvent.GetKeyCode();
        if (type == wxEVT_KEY_UP) {
            // Alt pressed and released with no other key between shows or ends the tips.
            if (code != WXK_ALT || !altAlone_) return Event_Skip;
            altAlone_ = false;
            tips_.Toggle();
            ShowLabels();
            return Event_Processed;
        }
        if (code == WXK_ALT) {
            altAlone_ = !keyEvent.ControlDown() && !keyEvent.ShiftDown();
            return Event_Skip;
        }
        if (!IsModifierKey(code)) altAlone_ = false;
        if (code == WXK_F10 && !keyEvent.HasAnyModifiers()) {
            tips_.Toggle();
            ShowLabels();
            return Event_Processed;
        }
        const char tipKey = TipKey(keyEvent);
        // Alt with a tab's letter at once, as Alt then the letter.
        if (!tips_.IsOn() && tipKey && keyEvent.GetModifiers() == wxMOD_ALT) tips_.ShowTabs();
        if (!tips_.IsOn() || IsModifierKey(code)) return Event_Skip;
        if (code == WXK_ESCAPE) {
            tips_.Back();
            ShowLabels();
            return Event_Processed;
        }
        if (!tipKey) {
            End();  // any other key ends the tips and does its own work
            return Event_Skip;
        }
        const RibbonKeyTips::Outcome outcome = tips_.Type(tipKey);
        if (outcome.kind == RibbonKeyTips::Outcome::Kind::Refused) {
            wxBell();
            return Event_Processed;
        }
        ShowLabels();
        if (outcome.kind == RibbonKeyTips::Outcome::Kind::Done) {
            const KeyTip tip = outcome.tip;
            // After the key's own handling is over: a command may open a modal dialog.
            frame_.CallAfter([this, tip] { Do(tip); });
        }
        return Event_Processed;
    }

    void End() {
        tips_.Stop();
        HideLabels();
    }

private:
    void Do(const KeyTip& tip) {
        if (tip.action == KeyTipAction::ShowPage) {
            OstaRibbonBar& ribbon = *frame_.ribbon_;
            for (size_t n = 0; n < ribbon.GetPageCount(); ++n)
                if (ribbon.GetPage(static_cast<int>(n))->GetLabel() == wxString::FromUTF8(tip.page))
                    ribbon.SetActivePage(n);
            ShowLabels();  // over the page's commands, now laid out
            return;
        }
        if (tip.action == KeyTipAction::Focus) {
            if (frame_.pageCombo_ && frame_.pageCombo_->IsEnabled()) frame_.pageCombo_->SetFocus();
            return;
        }
        // A command that is off stays off, as its button does.
        wxUpdateUIEvent update(tip.id);
        update.SetEventObject(&frame_);
        frame_.ProcessWindowEvent(update);
        if (update.GetSetEnabled() && !update.GetEnabled()) {
            wxBell();
            return;
        }
        wxRibbonButtonBar* bar = ButtonBarOf(tip.id);
        if (tip.action == KeyTipAction::DropDown) {
            std::unique_ptr<wxMenu> menu = frame_.DropDownMenu(tip.id);
            const RibbonItem* item = FindRibbonItem(tip.id);
            // A split button's own command heads its menu.
            if (item && item->kind == RibbonItemKind::Hybrid) menu->Prepend(tip.id, wxString::FromUTF8(item->text));
            wxWindow* under = bar && bar->IsShownOnScreen() ? static_cast<wxWindow*>(bar) : frame_.ribbon_;
            const wxRect at = bar && bar->IsShownOnScreen() ? bar->GetItemRect(tip.id) : wxRect();
            under->PopupMenu(menu.get(), at.GetBottomLeft());
            return;
        }
        wxCommandEvent command(wxEVT_MENU, tip.id);
        command.SetEventObject(&frame_);
        const RibbonItem* item = FindRibbonItem(tip.id);
        if (item && item->kind == RibbonItemKind::Toggle) {
            const bool checked = !(update.GetSetChecked() && update.GetChecked());
            if (bar) bar->ToggleButton(tip.id, checked);
            command.SetInt(checked ? 1 : 0);
        }
        frame_.ProcessWindowEvent(command);
    }

    // The button bar of the shown page that holds the command; null when none does.
    wxRibbonButtonBar* ButtonBarOf(int id) const {
        wxRibbonPage* page = frame_.ribbon_->GetPage(frame_.ribbon_->GetActivePage());
        if (!page) return nullptr;
        for (wxWindow* panel : page->GetChildren())
            for (wxWindow* child : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id)) return bar;
        return nullptr;
    }

    // Where a tip's label stands, in screen coordinates: below the middle of
    // its tab or command; beside the tabs for a command not on the page shown.
    wxPoint LabelPlace(const KeyTip& tip, int& besideTabs) const {
        OstaRibbonBar& ribbon = *frame_.ribbon_;
        if (tip.action == KeyTipAction::ShowPage) {
            for (size_t n = 0; n < ribbon.GetPageCount(); ++n) {
                if (ribbon.GetPage(static_cast<int>(n))->GetLabel() != wxString::FromUTF8(tip.page)) continue;
                const wxRect tab = ribbon.TabRect(n);
                return ribbon.ClientToScreen(wxPoint(tab.x + tab.width / 2 - 6, tab.GetBottom() - 6));
            }
        }
        if (tip.action == KeyTipAction::Focus && frame_.pageCombo_ && frame_.pageCombo_->IsShownOnScreen())
            return frame_.pageCombo_->ClientToScreen(wxPoint(8, frame_.pageCombo_->GetSize().y - 6));
        if (tips_.GetLevel() == RibbonKeyTips::Level::Page) {
            if (wxRibbonButtonBar* bar = ButtonBarOf(tip.id); bar && bar->IsShownOnScreen()) {
                const wxRect button = bar->GetItemRect(tip.id);
                return bar->ClientToScreen(wxPoint(button.x + button.width / 2 - 6, button.GetBottom() - 10));
            }
            // A folded panel: the label stands on the panel's button.
            if (wxRibbonButtonBar* bar = ButtonBarOf(tip.id))
                if (wxWindow* panel = bar->GetParent(); panel->IsShownOnScreen())
                    return panel->ClientToScreen(wxPoint(panel->GetSize().x / 2 - 6, panel->GetSize().y - 24));
        }
        const wxRect last = ribbon.TabRect(ribbon.GetPageCount() - 1);
        return ribbon.ClientToScreen(wxPoint(last.GetRight() + 12 + 28 * besideTabs++, last.GetBottom() - 6));
    }

    void ShowLabels() {
        HideLabels();
        int besideTabs = 0;
        for (const KeyTip& tip : tips_.Shown()) {
            if (tip.keys.compare(0, tips_.Typed().size(), tips_.Typed()) != 0) continue;
            auto* label = new wxPopupWindow(&frame_, wxBORDER_SIMPLE);
            label->SetBackgroundColour(wxColour(255, 255, 225));
            auto* text = new wxStaticText(label, wxID_ANY, wxString::FromUTF8(tip.keys));
            text->SetForegroundColour(*wxBLACK);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(text, 0, wxLEFT | wxRIGHT, 3);
            label->SetSizerAndFit(sizer);
            label->Position(LabelPlace(tip, besideTabs), wxSize(0, 0));
            label->Show();
            labels_.push_back(label);
        }
    }

    void HideLabels() {
        for (wxPopupWindow* label : labels_) label->Destroy();
        labels_.clear();
    }

    CMainFrame& frame_;
    RibbonKeyTips tips_;
    std::vector<wxPopupWindow*> labels_;
    bool altAlone_ = false;  // Alt is down, and no other key came since
};

void CMainFrame::CreateKeyTips() {
    keyTips_.reset(new KeyTipKeys(*this));
    // The usual keys of the File commands.
    const wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'N', ID_FILE_NEW},
                                       {wxACCEL_CTRL, 'O', ID_FILE_OPEN_TEST},
                                       {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
                                       {wxACCEL_CTRL, 'P', ID_FILE_PRINT}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    // Keys reach the frame only through a window of it that has the focus:
    // the shown view of the active document, else the ribbon. The tips end
    // when the frame loses the keyboard to another window.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive()) {
            if (keyTips_) keyTips_->End();
            return;
        }
        CallAfter([this] {
            wxWindow* focus = FindFocus();
            if (!focus || wxGetTopLevelParent(focus) != this) TakeKeys();
        });
    });
}

const RibbonKeyTips& CMainFrame::GetKeyTips() const { return keyTips_->Tips(); }

void CMainFrame::KeyTipKeysDeleter::operator()(KeyTipKeys* keys) const { delete keys; }
