#include "tickwell/app/shotfiles/FileTargets.h"

#include <filesystem>
#include <system_error>

#include "platform/text/cp1252.h"
#include "platform/uiservices/save_choice.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"

TargetAnswer ReplaceQuestions::Ask(const std::string& path) {
    if (all_ || !platform::FileExists(path)) return TargetAnswer::Write;
    const platform::MsgButtons buttons = several_ ? platform::MsgButtons::YesAllNoCancel : platform::MsgButtons::YesNo;
    switch (QuestionBox(buttons, platform::MsgIcon::Question, "%s", platform::ReplaceQuestion(path).c_str())) {
        case platform::MsgAnswer::YesToAll:
            all_ = true;
            return TargetAnswer::Write;
        case platform::MsgAnswer::Yes:
            return TargetAnswer::Write;
        case platform::MsgAnswer::No:
            return TargetAnswer::Skip;
        default:
            return several_ ? TargetAnswer::Cancel : TargetAnswer::Skip;
    }
}

std::string TargetInFolder(const std::string& folder, const std::string& name) {
    return FindFileNoCase(folder, name);
}

bool AcceptTarget(const std::string& target, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code error;
        if (input == target || std::filesystem::equivalent(input, target, error)) {
            ErrorBox("%s is one of the files this command reads: choose another name.",
                     platform::NameForDisplay(platform::NameOfChoice(target)).c_str());
            return false;
        }
    }
    if (Documents().IsDocumentOpen(target)) {
        ErrorBox("%s is open in a window: close it first, or choose another name.",
                 platform::NameForDisplay(platform::NameOfChoice(target)).c_str());
        return false;
    }
    return true;
}
