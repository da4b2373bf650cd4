#pragma once
// For GUI tests: closing a document with unsaved changes, and the question
// the program asks about them.

#include <wx/docview.h>

#include <string>

#include "platform/uiservices/scripted_ui.h"

namespace testsupport {

// Marks the document modified and closes it, answering No to whether its
// changes are saved; the one question asked, or what went wrong.
inline std::string QuestionOnClosing(wxDocument& document, platform::ScriptedUi& ui) {
    document.Modify(true);
    ui.shown.clear();
    ui.answers = {platform::MsgAnswer::No};
    if (!document.Close()) return "(the document did not close)";
    if (ui.shown.size() != 1) return "(" + std::to_string(ui.shown.size()) + " messages)";
    return ui.shown[0].text;
}

}  // namespace testsupport
