#pragma once
// Replacing a file the user keeps through a temporary file renamed over it,
// without losing what the user set on the file: where the new content goes
// and which permission bits it gets.

#include <string>

namespace platform {

// Where a kept file is written when it is replaced: the path itself, or for a
// symbolic link the file it leads to (the link stays a link). False when the
// path is a link that leads to no file, or an existing file the user may not
// write: such a target is refused, never replaced.
bool ReplacementTarget(const std::string& path, std::string& target);

}  // namespace platform
