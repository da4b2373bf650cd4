#pragma once
// Prints a shot or plan directory (FileListPrint.h) on a printer the user
// chooses, as the print job "Test Plan".

#include <string>
#include <vector>

class wxWindow;

void PrintFileListOnPrinter(wxWindow* parent, const std::vector<std::string>& lines, const std::string& title,
                            int plans);
