#pragma once
// The one-line text prompt that the file commands use to ask for a name: a
// caption (the window title), a label and the text, shown through the UI
// services' text prompt so that the commands run without a display in tests.

#include <string>

class CGetFile {
public:
    std::string caption;
    std::string label;
    std::string text;  // the start value; the entered text after OK

    // True when the user confirmed.
    bool DoModal();
};

// CGetFile with the label and text as its start value and no caption: 1 with
// the entered text in text, 0 (text untouched) on Cancel.
int PromptForText(const std::string& label, std::string& text);

// A name typed for a file of the shot folder is a name, not a path: one that
// holds "/", "\" or ".." (which would put the file elsewhere) is refused
// with a message, and so is a name that names no file of its own (empty,
// blank, only dots and blanks, or blank before its first '.', which the
// commands keep). True when the name can be used.
bool AcceptFileName(const std::string& name);
