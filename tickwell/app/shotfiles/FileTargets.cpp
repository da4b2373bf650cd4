/*
 * Resolves the file a command will write and refuses targets it must not overwrite, using the
 * application's message caption for both the questions and the refusal.
 */
#include "tickwell/app/shotfiles/FileTargets.h"

#include <filesystem>
#include <system_error>

#include "platform/text/cp1252.h"
#include "framework/doc/hcOpenFileCheck.h"
#include "platform/uiservices/save_choice.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"

ReplaceQuestions::ReplaceQuestions(bool several) : platform::ReplaceQuestions(MessageCaption(), several) {}

std::string TargetInFolder(const std::string& folder, const std::string& name) {
    return FindFileNoCase(folder, name);
}

bool AcceptTarget(const std::string& target, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code error;
        // Equal strings are caught directly. equivalent also catches two paths to one file, and an
        // error from it, such as a missing target, counts as not the same.
        if (input == target || std::filesystem::equivalent(input, target, error)) {
            ErrorBox("%s is one of the files this command reads: choose another name.",
                     platform::NameForDisplay(platform::NameOfChoice(target)).c_str());
            return false;
        }
    }
    const FileOpenCheck isOpen = [](const std::string& path) { return Documents().IsDocumentOpen(path); };
    return !RefuseFileOpenInWindow(isOpen, MessageCaption(), target);
}
