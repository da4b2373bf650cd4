#pragma once
// The name a save chooser's answer stands for: a bare name typed into it
// takes the chooser's default extension, and the question whether to replace
// a file is about that name, not the one typed.

#include <string>

namespace platform {

struct SaveChoice {
    std::string path;             // the file to write
    bool extensionAdded = false;  // path is not the name the chooser checked
};

// The chosen path with ".defaultExt" added when its file name has no dot
// (defaultExt given without its dot; empty adds nothing).
SaveChoice FinalSaveName(const std::string& chosen, const std::string& defaultExt);

// Whether something stands at path (a file or a folder).
bool FileExists(const std::string& path);

// The question shown before a file at path is replaced.
std::string ReplaceQuestion(const std::string& path);

// Whether a file may be written at path: true when nothing stands there, or
// when the user answers Yes to ReplaceQuestion (in a box captioned caption).
bool MayReplace(const std::string& caption, const std::string& path);

// The file name of a chosen path.
std::string NameOfChoice(const std::string& path);

}  // namespace platform
