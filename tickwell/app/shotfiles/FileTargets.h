#pragma once
// The questions and refusals of a command that writes a user's file. The
// program matches file names ignoring letter case, so an existing file whose
// name differs only in case is the file meant: it is the one asked about and
// the one replaced.

#include <string>
#include <vector>

// What a command does with one file it is about to write.
enum class TargetAnswer { Write, Skip, Cancel };

// Asks before an existing file is replaced, with the file's name. A command
// that writes one file asks Yes / No (No skips it, so nothing is written); one
// that writes several asks Yes, Yes to All, No (this file is skipped) and
// Cancel (the command ends).
class ReplaceQuestions {
public:
    explicit ReplaceQuestions(bool several = false) : several_(several) {}
    // Write when nothing stands at path, after Yes, or after an earlier Yes to All.
    TargetAnswer Ask(const std::string& path);

private:
    bool several_;
    bool all_ = false;
};

// The file a command writes for name in folder: the existing file of that
// name in any letter case, else folder joined with name.
std::string TargetInFolder(const std::string& folder, const std::string& name);

// Whether the target may be written at all: one of the command's own inputs
// or a shot open in a window is refused with a message that says why.
bool AcceptTarget(const std::string& target, const std::vector<std::string>& inputs);

