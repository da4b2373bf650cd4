#pragma once
// Whether a file can be written where the user asked for it, asked before a
// long job that writes it at its end, so that a refusal comes at once and
// with the system's reason.

#include <string>

namespace platform {

// Why the file at path cannot be written, in the system's words ("Permission
// denied", "No such file or directory", "Is a directory", ...); empty when it
// can. An existing file is opened for writing and left as it was; a new one is
// made and removed again.
std::string FileWriteRefusal(const std::string& path);

}  // namespace platform
