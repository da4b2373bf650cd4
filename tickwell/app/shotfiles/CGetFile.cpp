/*
 * Runs the name prompts of the file commands and checks a typed shot-file name, reporting any
 * refusal through ErrorBox.
 */
#include "tickwell/app/shotfiles/CGetFile.h"

#include "framework/util/hcPaths.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/records/helpers/twMessages.h"

bool CGetFile::DoModal() {
    std::optional<std::string> entered = platform::Ui().PromptText(caption, label, text);
    if (!entered) return false;
    text = *entered;
    return true;
}

int PromptForText(const std::string& label, std::string& text) {
    CGetFile prompt{"", label, text};
    if (!prompt.DoModal()) return 0;
    text = prompt.text;
    return 1;
}

bool AcceptFileName(const std::string& name) {
    // The first failed check picks the message: a name failing IsFileNamePrefix gets
    // kFileNameRefused even when it is also blank.
    const char* refusal = !IsFileNamePrefix(name) ? kFileNameRefused : IsBlankFileName(name) ? kFileNameEmpty : nullptr;
    if (refusal) ErrorBox("%s", refusal);
    return refusal == nullptr;
}
