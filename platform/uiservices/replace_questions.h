#pragma once
// The question a command asks before it replaces an existing file, naming
// it. A command that writes one file asks Yes / No (No skips it, so nothing
// is written); one that writes several asks Yes, Yes to All, No (this file is
// skipped, the rest go on) and Cancel (the command ends). Yes is the default
// button.

#include <string>

namespace platform {

// What a command does with one file it is about to write.
enum class TargetAnswer { Write, Skip, Cancel };

class ReplaceQuestions {
public:
    explicit ReplaceQuestions(std::string caption, bool several = false)
        : caption_(std::move(caption)), several_(several) {}
    // Write when nothing stands at path, after Yes, or after an earlier Yes to All.
    TargetAnswer Ask(const std::string& path);

private:
    std::string caption_;
    bool several_;
    bool all_ = false;
};

}  // namespace platform
