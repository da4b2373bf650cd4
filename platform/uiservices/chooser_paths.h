#pragma once
// The names a toolkit file or folder chooser accepted, by their bytes. The
// toolkit reads the chooser's names back as UTF-8 and gives an empty path for
// a name whose bytes are not UTF-8 (a folder copied from older media), which
// would send a save into the working folder; the names are read from the
// native chooser itself instead.

#include <string>
#include <vector>

class wxDialog;
class wxFileDialog;
class wxDirDialog;

namespace platform {

// The name accepted by a single-choice file chooser or a folder chooser.
std::string ChosenPath(wxFileDialog& chooser);
std::string ChosenPath(wxDirDialog& chooser);
// The names accepted by a file chooser that takes several.
std::vector<std::string> ChosenPaths(wxFileDialog& chooser);

}  // namespace platform
