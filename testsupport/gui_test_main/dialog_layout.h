#pragma once
// For GUI tests: whether a dialog is laid out so that a person can use each of
// its controls: every button, text field, list and drop-down it shows has at
// least its best height and lies wholly inside the dialog's client area and
// on the screen, and the dialog cannot be made lower than its sizer's
// minimum. A dialog laid out smaller than its controls need squashes them (a
// button a few pixels high, its label gone) or cuts them off.

#include <string>
#include <vector>

class wxDialog;

namespace testsupport {

// The controls of the dialog that break the rule, each described by its
// kind, label, rectangle and what it lacks; empty when none does.
std::vector<std::string> CutControls(wxDialog& dialog);

// CutControls joined into one text for a failure message.
std::string Describe(const std::vector<std::string>& cut);

}  // namespace testsupport
