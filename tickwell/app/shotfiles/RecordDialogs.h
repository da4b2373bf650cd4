#pragma once
// The windows and documents that the shot-file commands use, behind
// interfaces: the program installs its dialogs and its document handling at
// start, tests install fakes. Until something is installed, every dialog
// ends as cancelled and no document is open.

#include <memory>
#include <string>
#include <vector>

class CopyProgress;
class ShotSelection;
class ShotTransfer;
class ShotDirectoryChoice;
class PlanDirectoryChoice;

// The choice of the "Save" dialog (dlgOverwrite) when the shot file exists.
enum class OverwriteChoice { Overwrite, SaveAs, Cancel };

class RecordDialogs {
public:
    virtual ~RecordDialogs() = default;
    // "Select Test Record" (CShotSel) on the selection; true when it ended with OK.
    virtual bool RunShotSelection(ShotSelection& selection) = 0;
    // "Copying Files" (CFileCopy), shown modeless until the result is destroyed.
    virtual std::unique_ptr<CopyProgress> ShowCopyProgress() = 0;
    // Prints the lines of a file list (plans set: a plan list) on a printer
    // the user chooses.
    virtual void PrintFileList(const std::vector<std::string>& lines, const std::string& title, int plans) = 0;
    // "Timer Test Record Directory" (CShotDir); true on OK.
    virtual bool RunShotDirectory(ShotDirectoryChoice& choice) = 0;
    // "Test Plan Directory" (CTestPlanDir); true on OK.
    virtual bool RunPlanDirectory(PlanDirectoryChoice& choice) = 0;
    // "Trasnsferring Data" (CShotLoad): runs the transfer while it shows;
    // true when it ended with OK.
    virtual bool RunShotTransfer(ShotTransfer& transfer) = 0;
    // "Save" (dlgOverwrite).
    virtual OverwriteChoice AskOverwrite() = 0;
};

// The program's open documents, as the shot-file commands see them.
class ShotDocuments {
public:
    virtual ~ShotDocuments() = default;
    // Whether a shot document of the file at path is open (an overlay
    // titled after that shot is not).
    virtual bool IsDocumentOpen(const std::string& path) = 0;
    // Opens the file as a document (its open shot document is brought forward); with
    // overlay set the document lays the two chosen shots over each other.
    virtual void OpenDocument(const std::string& path, bool overlay) = 0;
    // The open document of path takes the shot state and plan in hand and
    // redraws.
    virtual void RefreshDocument(const std::string& path) = 0;
    // The open document of path becomes the one in hand: its shot state and
    // plan in the globals.
    virtual void MakeDocumentCurrent(const std::string& path) = 0;
    // The open shot document of the file at oldPath takes the new name and path.
    virtual void RenameOpenDocument(const std::string& oldPath, const std::string& newPath) = 0;
    // The file of an open document whose title ends in the name (case
    // ignored: scratch shots carry a serial number and a date before it);
    // empty when none is open.
    virtual std::string OpenScratchShot(const std::string& nameEnd) = 0;
};

RecordDialogs& Dialogs();
ShotDocuments& Documents();
// Install the program's (or a test's) implementations; nullptr restores the
// defaults. The caller keeps ownership.
void SetRecordDialogs(RecordDialogs* dialogs);
void SetShotDocuments(ShotDocuments* documents);
