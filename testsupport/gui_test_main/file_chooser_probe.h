#pragma once
// For GUI tests: what a file chooser that is showing lists.

class wxDialog;

namespace testsupport {

// Whether the showing file chooser's filter in force lists a file of that
// name, as the toolkit decides it for the files of the folder shown.
bool ChooserLists(wxDialog& chooser, const char* fileName);

}  // namespace testsupport
