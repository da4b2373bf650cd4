#pragma once
// What the shot and plan selection dialogs share: the list filled from the
// selection's rows, the rows the user chose, and the dialog's lower half (the
// "Path:" row under the list and the Print Directory, OK and Cancel buttons).

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxListCtrl;
class wxSizer;
class wxStaticText;

// The list holds rows 0..rowCount-1 as row(i) gives their cells, shown in
// the display's text.
void FillRecordList(wxListCtrl& list, int rowCount, const std::function<std::vector<std::string>(int)>& row);

// For every row of the list, whether it is selected.
std::vector<bool> ChosenRecordRows(const wxListCtrl& list);

// Lays the dialog out: top row, list, "Path:" button (pathId) with the
// folder, and the buttons (Print Directory is printId), then fits it.
void LayOutRecordListDialog(wxDialog& dialog, wxSizer* top, wxListCtrl* list, wxStaticText* folder, int pathId,
                            int printId);
