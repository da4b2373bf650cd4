#pragma once
// The middle-button pastes both programs' plan text fields are tried with:
// one after another into a field holding "X ", a character Windows-1252 lacks
// refused with one message and the field left as it was, then characters it
// has taken.

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/toolkit_insert.h"

namespace testsupport {

struct PlanTextPaste {
    const char* pasted;  // UTF-8
    const char* field;   // the field's text after it (UTF-8)
    const char* stored;  // the plan's text after it (Windows-1252)
    bool refused;
};

inline constexpr const char* kPlanTextBeforePastes = "X ";
inline constexpr PlanTextPaste kPlanTextPastes[] = {
    {"\xC5\x82O", "X ", "X ", true},                 // "łO"
    {"\xC3\xA9", "X \xC3\xA9", "X \xE9", false},     // "é"
    {"O", "X \xC3\xA9O", "X \xE9O", false},
};

enum class PlanTextInsert { MiddleButton, ByTheToolkit };

// Pastes by the middle button (or inserts as a drop does) into the field and
// waits for the refusal's message or the text taken; then the field holds
// what the paste leaves.
inline void CheckPlanTextPaste(wxTextCtrl& field, const PlanTextPaste& paste, platform::ScriptedUi& ui,
                               PlanTextInsert how = PlanTextInsert::MiddleButton) {
    SCOPED_TRACE(paste.pasted);
    ui.shown.clear();
    if (how == PlanTextInsert::MiddleButton) PasteByMiddleButton(field, wxString::FromUTF8(paste.pasted));
    else ASSERT_TRUE(InsertAsTheToolkitDoes(field, wxString::FromUTF8(paste.pasted)));
    const wxString expected = wxString::FromUTF8(paste.field);
    if (paste.refused) {
        ASSERT_TRUE(WaitFor([&] { return !ui.shown.empty(); })) << "no refusal; the field holds " << field.GetValue().utf8_string();
        EXPECT_EQ(ui.shown.size(), 1u);
    } else {
        ASSERT_TRUE(WaitFor([&] { return field.GetValue() == expected; }))
            << "the paste did not arrive: " << field.GetValue().utf8_string();
        EXPECT_TRUE(ui.shown.empty());
    }
    EXPECT_EQ(field.GetValue(), expected);
}

}  // namespace testsupport
