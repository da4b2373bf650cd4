#pragma once
// The open chooser that takes several files at once (a command that imports
// a batch of files), in the GUI library.

#include <string>
#include <vector>

class wxWindow;

// Shows an open chooser over parent with the wildcard (wx form), whose
// patterns match file names in either case; several
// files may be chosen, each must exist. The chosen paths in UTF-8; empty
// when the user cancels.
std::vector<std::string> ChooseFilesToOpen(wxWindow* parent, const std::string& wildcard);
