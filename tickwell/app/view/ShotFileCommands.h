#pragma once
// The results view's file commands on its document's shot, without a
// window: Save, Save As, Overwrite and the text export. The view has stored
// its panel into the document's plan copy before it calls them; each puts
// the document's shot state and plan into the globals, which the shot-file
// routines write from.

#include <string>

#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

// Save (Ctrl+S): the scratch shot of a breaker operation (the shot folder's
// TEMP001.DAT, case ignored) is saved under a new name the user gives;
// any other shot file takes the plan in place (after the overwrite choice,
// which can also save under a new name) and the shot-file list is emptied.
// Gives the path of the document's shot: the new file when the shot was
// saved under a new name (the records then name it), else documentPath; and
// whether the plan was written (not after a cancelled choice or a failed
// write).
struct ShotSaved {
    std::string path;
    bool written = false;
};
ShotSaved SaveDocumentShot(TimerDocRecords& records, const std::string& documentPath);

// Save As onto chosen. Names are matched ignoring case: onto the document's
// own file (in any case) the plan is written in place, as Overwrite does;
// onto another file of the chosen name in another case (which the chooser did
// not ask about) only after the user's Yes; a shot open in a window is
// refused. Otherwise the shot file is copied there (a failed copy is reported
// and changes nothing) and the plan written into the copy, which becomes the
// document's shot. Gives the document's shot path now and whether it was written.
ShotSaved SaveDocumentShotAs(TimerDocRecords& records, const std::string& documentPath, const std::string& chosen);

// Overwrite: the plan into the document's shot file; the shot-file list is
// emptied. True when the plan was written.
bool OverwriteDocumentShot(TimerDocRecords& records, const std::string& documentPath);

// The text export's starting folder: the folder of the "AppInfo" value
// "ExportDir" (the last exported file); the shot's own folder when none.
std::string ExportTextFolder(const std::string& shotPath);
// The folder a file chooser for the shot opens in: the shot's own.
std::string ShotFolderOf(const std::string& shotPath);
// Writes the results report of the attached results as a text file at path
// (or over the file whose name differs from it only in letter case, after
// the replace question); the shot in hand and a file open in a window are
// refused. On success the path becomes "ExportDir". 1 when written.
int ExportShotText(ResultsReport& report, const AnalysisResults& results, const std::string& path);

}  // namespace tickwell
