/*
 * Binds the RecordDialogs and ShotDocuments interfaces to wxWidgets. Each Run method builds its
 * dialog over parent_ and reports whether it ended with OK. The document methods find open shot
 * documents through the application's wxDocManager. FindShotDocument is the shared lookup: it
 * keeps only CTimerDoc documents of kind Shot, so an overlay or plan tied to the same file never
 * matches. The directory dialogs are shown only when their choice loaded, so a timer that could
 * not be read ends the command.
 */
#include "tickwell/app/retrieval/WxRecordDialogs.h"

#include <wx/docview.h>

#include <filesystem>

#include "framework/doc/hcOpenDocuments.h"
#include "framework/util/hcPaths.h"
#include "platform/text/file_name_text.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/retrieval/CShotLoad.h"
#include "tickwell/app/retrieval/CTimerDirectoryDialogs.h"
#include "tickwell/app/retrieval/dlgOverwrite.h"
#include "tickwell/app/shotfiles/CFileCopy.h"
#include "tickwell/app/shotfiles/CShotSel.h"
#include "tickwell/app/shotfiles/FileListPrintout.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shell/CTimerApp.h"

namespace {

// The open shot document of the file at path; null when none. An overlay
// (titled after its first shot) or a plan is never taken for a shot.
CTimerDoc* FindShotDocument(const std::string& path) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // Without a document manager, no document is found.
    if (!manager) return nullptr;
    // FindDocumentOfFile matches by file, and the predicate admits only shot documents.
    return dynamic_cast<CTimerDoc*>(FindDocumentOfFile(*manager, path, [](wxDocument& document) {
        auto* shot = dynamic_cast<CTimerDoc*>(&document);
        return shot && shot->Kind() == tickwell::DocKind::Shot;
    }));
}

}  // namespace

bool WxRecordDialogs::RunShotSelection(ShotSelection& selection) {
    CShotSel dialog(parent_, selection);
    return dialog.ShowModal() == wxID_OK;
}

std::unique_ptr<CopyProgress> WxRecordDialogs::ShowCopyProgress() { return std::make_unique<CFileCopyProgress>(parent_); }

void WxRecordDialogs::PrintFileList(const std::vector<std::string>& lines, const std::string& title, int plans) {
    PrintFileListOnPrinter(parent_, lines, title, plans);
}

bool WxRecordDialogs::RunShotDirectory(ShotDirectoryChoice& choice) {
    CShotDir dialog(parent_, choice);
    // Loaded is tested after the dialog is constructed; when it is false the dialog is never shown
    // and false is returned.
    return choice.Loaded() && dialog.ShowModal() == wxID_OK;
}

bool WxRecordDialogs::RunPlanDirectory(PlanDirectoryChoice& choice) {
    CTestPlanDir dialog(parent_, choice);
    return choice.Loaded() && dialog.ShowModal() == wxID_OK;
}

bool WxRecordDialogs::RunShotTransfer(ShotTransfer& transfer) {
    CShotLoad dialog(parent_, transfer);
    return dialog.ShowModal() == wxID_OK;
}

OverwriteChoice WxRecordDialogs::AskOverwrite() {
    dlgOverwrite dialog(parent_);
    if (dialog.ShowModal() != wxID_OK) return OverwriteChoice::Cancel;
    // Any choice other than 1 is taken as Save As.
    return dialog.GetChoice() == 1 ? OverwriteChoice::Overwrite : OverwriteChoice::SaveAs;
}

bool WxShotDocuments::IsDocumentOpen(const std::string& path) { return FindShotDocument(path) != nullptr; }

void WxShotDocuments::OpenDocument(const std::string& path, bool overlay) {
    CTimerApp* app = GetTimerApp();
    if (!app) return;
    // In overlay mode the path is ignored, and the chosen shot-list lines are opened instead.
    if (overlay) {
        // The overlay lays the chosen lines of the shot-file list over each other.
        app->OpenOverlayDocument(ChosenShotLines());
        return;
    }
    // An already open shot is brought forward rather than opened a second time.
    if (wxDocument* open = FindShotDocument(path)) {
        // The frame is raised only when both a first view and its frame exist.
        if (wxView* view = open->GetFirstView(); view && view->GetFrame()) view->GetFrame()->Raise();
        return;
    }
    app->OpenDocumentFile(path);
}

void WxShotDocuments::RefreshDocument(const std::string& path) {
    // Does nothing when the file has no open shot document.
    if (CTimerDoc* document = FindShotDocument(path)) document->ReloadShot();
}

void WxShotDocuments::MakeDocumentCurrent(const std::string& path) {
    if (CTimerDoc* document = FindShotDocument(path)) document->MakeCurrent();
}

void WxShotDocuments::RenameOpenDocument(const std::string& oldPath, const std::string& newPath) {
    if (CTimerDoc* document = FindShotDocument(oldPath)) {
        document->TakeFile(newPath);
        document->UpdateAllViews();  // the pages show the new name
    }
}

std::string WxShotDocuments::OpenScratchShot(const std::string& nameEnd) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return {};
    std::string found;
    // Every shot document is visited, but found keeps only the first one whose title ends in
    // nameEnd, in any letter case.
    ForEachDocument(*manager, [&](wxDocument& document) {
        const auto* shot = dynamic_cast<CTimerDoc*>(&document);
        if (!shot || shot->Kind() != tickwell::DocKind::Shot) return;
        const std::string title(document.GetTitle().utf8_str());
        // The size check keeps substr from starting before the title's beginning; for example, the
        // title "x-TEMP001.DAT" matches the ending "TEMP001.DAT".
        if (found.empty() && title.size() >= nameEnd.size() &&
            EqualsNoCase(std::string_view(title).substr(title.size() - nameEnd.size()), nameEnd)) {
            // The document's file path is returned, not its title; the result stays empty when
            // nothing matched.
            found = platform::PathFromWx(document.GetFilename());
        }
    });
    return found;
}
