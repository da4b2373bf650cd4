#pragma once
// For GUI tests: what a file chooser that is showing lists, and answering a
// save chooser with the mouse.

#include <functional>
#include <string>

class wxDialog;

namespace testsupport {

// Whether the showing file chooser's filter in force lists a file of that
// name, as the toolkit decides it for the files of the folder shown.
bool ChooserLists(wxDialog& chooser, const char* fileName);

// Runs open(), which shows a save chooser modally; once the chooser stands
// on the screen, puts name in its name field and clicks its Save button with
// the mouse. A chooser the click has not closed within the time limit is
// cancelled, so nothing waits for ever. What went wrong; empty when the
// click accepted the chooser.
std::string AcceptSaveChooser(const std::function<void()>& open, const std::string& name);

}  // namespace testsupport
