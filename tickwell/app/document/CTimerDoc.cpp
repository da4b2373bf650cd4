/*
 * Keeps one open shot, test plan or overlay as a wxWidgets document. Its kind follows the flags in
 * its records, which are set from the application's flags when it is opened. Each successful open
 * ends in Opened, which titles the document and gives its views their first update. MakeCurrent
 * puts the records back into the globals through the view. Saving goes by kind: a plan to its plan
 * file, a scratch shot under a new name, and any other shot overwritten in place. Closing a
 * scratch shot offers Save As once.
 */
#include "tickwell/app/document/CTimerDoc.h"

#include <cstring>

#include "framework/util/hcPaths.h"
#include "platform/text/file_name_text.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/view/ShotFileCommands.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTimerDoc, wxDocument);

namespace {

std::string ToPath(const wxString& path) { return platform::PathFromWx(path); }

}  // namespace

// Shot and overlay documents report; OnOpenDocument clears this for a plan document.
CTimerDoc::CTimerDoc() { HasReport = 1; }

// The overlay flag is tested first, so it wins over the plan flag; a New document without a shot
// counts as a shot.
tickwell::DocKind CTimerDoc::Kind() const {
    if (records.overlay) return tickwell::DocKind::Overlay;
    if (records.planDocument) return tickwell::DocKind::Plan;
    return tickwell::DocKind::Shot;
}

bool CTimerDoc::OnNewDocument() {
    CTimerApp* app = GetTimerApp();
    // With the overlay flag raised, the base class's new-document step is skipped altogether.
    if (app && app->openAsOverlay) return OpenOverlay();
    if (!wxDocument::OnNewDocument()) return false;
    // No shot: the current plan, so that the view draws it with an empty shot.
    records.plan = g_testPlan;
    // Ready, and marked as holding no shot, which sends SaveAs down the plan route; Opened is not
    // called, so the title stays the toolkit's.
    ready_ = true;
    withoutShot_ = true;
    InitialUpdateViews();
    return true;
}

bool CTimerDoc::OpenOverlay() {
    CTimerApp* app = GetTimerApp();
    // Both overlay flags go up before loading, so Kind reports an overlay even when the loading
    // fails.
    records.overlay = 1;
    IsOverlay = 1;
    // Without an application the choice is empty, no shot loads, shotCount stays 0 and the open
    // fails.
    const std::vector<std::string> chosen = app ? app->overlayChoice : std::vector<std::string>{};
    if (!tickwell::OpenOverlayRecords(records, chosen, g_shotFolder) || records.shotCount == 0) return false;
    // The overlay document is titled after its first shot.
    Opened(std::string((*records.slots)[0].name));
    return true;
}

bool CTimerDoc::OnOpenDocument(const wxString& path) {
    CTimerApp* app = GetTimerApp();
    const std::string file = ToPath(path);
    // The flags are set anew on each open: the plan flag comes from the application, there is no
    // overlay, and there is one shot.
    records.planDocument = app ? app->openAsPlan : 0;
    records.overlay = 0;
    records.shotCount = 1;
    if (records.planDocument) {
        IsPlan = 1;
        HasReport = 0;
        // OpenPlanRecords only copies the globals and the names, so a plan open does not fail
        // here.
        tickwell::OpenPlanRecords(records, file);
    } else {
        if (!tickwell::OpenShotRecords(records, file)) return false;
        test.Load(file);  // its result does not stop the opening: the reader has spoken
        SetExportPaths(file);
    }
    // The file name is set before Opened, so the views it tells of the change see the new name.
    SetFilename(path, true);
    Opened(GetFileNameOfPath(file));
    return true;
}

void CTimerDoc::MakeCurrent() {
    // Until an open or New has finished, nothing is put in hand.
    if (!ready_) return;
    wxView* view = GetFirstView();
    if (wxDocManager* manager = GetDocumentManager()) {
        // The manager's current view is preferred only when it belongs to this document; otherwise
        // the first view is used.
        if (wxView* current = manager->GetCurrentView(); current && current->GetDocument() == this) view = current;
    }
    if (auto* timerView = dynamic_cast<CTimerView*>(view)) {
        timerView->MakeCurrent();
    } else {
        // With no CTimerView, only the records go into the globals.
        tickwell::TakeIntoGlobals(records);
    }
}

void CTimerDoc::ReloadShot() {
    // Only shot documents reread their file, and a failed read returns before even the view
    // update; plan and overlay documents only redraw.
    if (Kind() == tickwell::DocKind::Shot) {
        const std::string file = ToPath(GetFilename());
        if (!tickwell::OpenShotRecords(records, file)) return;
        test.Load(file);
        for (wxView* view : GetViewsVector()) {
            // Each shot view is told of the new shot before all views update.
            if (auto* timerView = dynamic_cast<CTimerView*>(view)) timerView->ShotReplaced();
        }
    }
    UpdateAllViews();
}

void CTimerDoc::TakeFile(const std::string& path) {
    const std::string name = GetFileNameOfPath(path);
    records.shotState.SetFilePath(path);
    // The name is copied within the size of the display name field.
    CopyField(records.shotState.displayName, name.c_str(), sizeof records.shotState.displayName);
    // Every form names the shot from its results: they take the new name too.
    tickwell::NameResults(records.results, records.shotState);
    SetTitle(platform::PathForDisplay(name));
    SetFilename(platform::PathToWx(path), true);
    // Plan and overlay documents stop here: only a shot reloads its test object and moves its
    // export paths.
    if (Kind() != tickwell::DocKind::Shot) return;
    test.Load(path);
    SetExportPaths(path);
}

void CTimerDoc::Opened(const std::string& title) {
    ready_ = true;
    withoutShot_ = false;
    SetTitle(platform::PathForDisplay(title));
    // A freshly opened document starts unmodified and counted as saved.
    Modify(false);
    SetDocumentSaved(true);
    for (wxView* view : GetViewsVector()) view->OnChangeFilename();
    InitialUpdateViews();
}

bool CTimerDoc::StoreResultsPanels() {
    bool stored = true;
    for (wxView* view : GetViewsVector()) {
        // StoreResultsPanel comes first in the &&, so every view's panel is stored even after one
        // has failed.
        if (auto* timerView = dynamic_cast<CTimerView*>(view)) stored = timerView->StoreResultsPanel() && stored;
    }
    return stored;
}

platform::MsgAnswer CTimerDoc::AskToSaveChanges() {
    // A field left mid-typing is an edit too: stored, it marks the document.
    // One that refuses its text keeps the document open to be mended.
    if (!StoreResultsPanels()) return platform::MsgAnswer::Cancel;
    return hcDocument::AskToSaveChanges();
}

bool CTimerDoc::OnSaveDocument(const wxString& file) {
    const std::string path = ToPath(file);
    if (!StoreResultsPanels()) return false;
    bool written = false;
    if (Kind() == tickwell::DocKind::Plan) {
        // The document's plan is copied into g_testPlan before SavePlan writes to the plan path
        // kept at open, not to the path passed in.
        g_testPlan = records.plan;
        written = SavePlan(records.planPath) != 0;
        if (written) FreePlanList();
    } else if (Kind() == tickwell::DocKind::Shot && tickwell::IsScratchShotPath(path)) {
        const tickwell::ShotSaved saved = tickwell::SaveDocumentShot(records, path);
        // The scratch shot may be written under another name; the document then takes that file.
        if (saved.path != path) TakeFile(saved.path);
        written = saved.written;
    } else if (Kind() == tickwell::DocKind::Shot) {
        written = tickwell::OverwriteDocumentShot(records, path);
    }
    // An overlay arrives here with nothing written, so its save fails and the document stays
    // modified.
    if (!written) return false;
    Modify(false);
    UpdateAllViews();
    return true;
}

bool CTimerDoc::SaveAs() {
    // Only a New document without a shot takes the plan route; every other document goes to the
    // framework's Save As.
    if (Kind() != tickwell::DocKind::Shot || !withoutShot_) return hcDocument::SaveAs();
    // A new document holds no shot, only its plan: that is saved as a test
    // plan under a name asked for.
    if (!StoreViewForms()) return false;
    g_testPlan = records.plan;
    if (!SavePlanAs()) return false;
    Modify(false);
    return true;
}

void CTimerDoc::NotePlanEdit(const TestPlanRecord& before) {
    if (Kind() == tickwell::DocKind::Overlay) return;
    // The plans are compared byte for byte over the whole record; an identical plan leaves the
    // modified flag as it was.
    if (std::memcmp(&before, &records.plan, sizeof before) != 0) Modify(true);
}

bool CTimerDoc::OnCloseDocument() {
    // The library closes a document again when its last view closes: the
    // offer is made once.
    const std::string path = ToPath(GetFilename());
    // closing_ is set before the offer, so a second call goes straight to closing.
    if (!closing_ && tickwell::IsScratchShotPath(path)) {
        closing_ = true;
        // The shot in hand is this document's, with the plan as edited.
        tickwell::TakeIntoGlobals(records);
        // The global shot state points at the scratch file, so the application's Save As acts on
        // this document's shot.
        g_shotState.SetFilePath(path);
        CTimerApp* app = GetTimerApp();
        if (app && app->saveShotAs) app->saveShotAs();
    }
    // Closing goes on whatever Save As did.
    return wxDocument::OnCloseDocument();
}
