#pragma once
// The questions and refusals of a command that writes a user's file. The
// program matches file names ignoring letter case, so an existing file whose
// name differs only in case is the file meant: it is the one asked about and
// the one replaced.

#include <string>
#include <vector>

#include "platform/uiservices/replace_questions.h"

using platform::TargetAnswer;

// The replace questions in the application's message box.
class ReplaceQuestions : public platform::ReplaceQuestions {
public:
    explicit ReplaceQuestions(bool several = false);
};

// The file a command writes for name in folder: the existing file of that
// name in any letter case, else folder joined with name.
std::string TargetInFolder(const std::string& folder, const std::string& name);

// Whether the target may be written at all: one of the command's own inputs
// or a shot open in a window is refused with a message that says why.
bool AcceptTarget(const std::string& target, const std::vector<std::string>& inputs);

