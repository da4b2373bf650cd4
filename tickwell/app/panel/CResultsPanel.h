#pragma once
// The results panel's controls, owned by the results view: the nine
// description fields and 36 value fields (masked edit controls laid over the
// drawn page) and the four "Edit" buttons (ids 200-203). The report places,
// fills, shows and hides them through ReportPanel; Tab moves round the fields
// in creation order and, like Enter, applies the panel; other keys also go
// to the view's key handling. Over an overlay the fields are read-only and
// the buttons disabled.

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <array>
#include <functional>
#include <vector>

#include "tickwell/app/panel/ResultsPanel.h"
#include "tickwell/report/CairoReportSink.h"

class COXEdit;
class wxButton;
class wxKeyEvent;
class wxWindow;

class CResultsPanel : public tickwell::ReportPanel {
public:
    static constexpr int kFieldId = 100;
    static constexpr int kFirstButtonId = 200;
    static constexpr int kButtonCount = 4;

    struct Actions {
        std::function<void()> apply;             // store the panel and analyse again
        std::function<void(int keyCode)> viewKey;  // the view's page and cursor keys
        std::function<void(int buttonId)> button;  // an "Edit" button
    };

    CResultsPanel(wxWindow* view, Actions actions);

    // Read-only fields and no "Edit" buttons (an overlay's shots).
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // While set, placing a field refills it with the page's text; otherwise
    // only a new field is filled, so that a repaint keeps what the user typed.
    void SetRefill(bool refill) { refill_ = refill; }
    // The font of the fields and buttons: the page's body report font, but
    // never smaller than the desktop's small text, so the fields stay readable
    // on a small page.
    void SetFont(const wxFont& font);
    const wxFont& Font() const { return font_; }
    // Where the page's top left corner stands in the view (a page larger than
    // the view scrolls): fields and buttons are placed from there.
    void SetOrigin(const wxPoint& origin) { origin_ = origin; }
    // What the fields hold, for StoreResultsPanel.
    PanelTexts Texts() const;
    // Hides every field and button (a graph page is shown).
    void HideAll();

    COXEdit* DescriptionField(int index) const { return descriptions_[static_cast<std::size_t>(index)]; }
    COXEdit* ValueFieldControl(int index) const { return values_[static_cast<std::size_t>(index)]; }
    wxButton* Button(int buttonId) const;

    // A field shows maxLength digits' width of text in its font, inside the
    // toolkit's frame round the text.
    int FieldWidth(int maxLength) const override;
    void PlaceTextField(const tickwell::ReportRect& rect, int field, const std::string& text, int maxLength) override;
    void PlaceValueField(const tickwell::ReportRect& rect, int field, const std::string& text, int maxLength) override;
    void PlaceButton(const tickwell::ReportRect& rect, int button, const std::string& caption) override;
    void ShowDescriptionFields(bool show, bool firstPage) override;
    void ShowValueFields(bool show) override;

private:
    wxRect WindowRect(const tickwell::ReportRect& rect) const;
    void MeasureFields();
    COXEdit* Place(COXEdit*& slot, std::string& filled, const tickwell::ReportRect& rect, const std::string& text,
                   int maxLength);
    void ShowField(COXEdit* field, bool show);
    void ShowButton(int buttonId, bool show);
    void OnFieldKey(wxKeyEvent& event);

    wxWindow* view_;
    Actions actions_;
    bool readOnly_ = false;
    bool refill_ = true;
    wxPoint origin_;
    wxFont font_;          // invalid until set: the view's font
    int digitWidth_ = 0;   // of the font, for FieldWidth
    int fieldFrame_ = 0;   // a text control's width round its text
    std::array<COXEdit*, kDescriptionFieldCount> descriptions_{};
    std::array<COXEdit*, kValueFieldCount> values_{};
    // What each field was last filled with, to tell the user's changes.
    std::array<std::string, kDescriptionFieldCount> filledDescriptions_;
    std::array<std::string, kValueFieldCount> filledValues_;
    std::array<wxButton*, kButtonCount> buttons_{};
    std::vector<COXEdit*> order_;  // the fields in creation order
};
