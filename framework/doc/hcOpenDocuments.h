#pragma once
// Which open document, if any, holds a file. A command that writes a user's
// file refuses one that a window shows: the window would go on showing, and
// at its next save write back, what the command replaced.

#include <functional>
#include <string>

class wxDocument;
class wxDocManager;

// The first document of manager whose file is path (the same path, or
// another path to the same existing file) and that counts says true for;
// null when none. Without counts every document counts.
wxDocument* FindDocumentOfFile(wxDocManager& manager, const std::string& path,
                               const std::function<bool(wxDocument&)>& counts = nullptr);

// Whether a document of the program's document manager holds the file at path
// (a FileOpenCheck, see hcOpenFileCheck.h).
bool IsFileOpenInWindow(const std::string& path);
