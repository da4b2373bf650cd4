// The main frame's commands for shots on disk and from the timer, the breaker
// operation and the diagnostics.

#include <cstdio>

#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/breakerrun/TimeBreakerCommand.h"
#include "tickwell/app/breakerrun/TimeBreakerDialogs.h"
#include "tickwell/app/diagnostics/DiagnosticsDialogs.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/retrieval/PlanTransferCommands.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/retrieval/WxRecordDialogs.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileUtility.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

void SetShotFolder(const std::string& folder) { std::snprintf(g_shotFolder, sizeof g_shotFolder, "%s", folder.c_str()); }

// "Select Shot Folder", starting at the configured shot folder: the chosen
// folder is used until the program ends (SYSTEM.CNF keeps its own).
bool ChooseShotFolder() {
    std::string chosen;
    if (!SelectFolder("Select Shot Folder", ConfiguredShotFolder(), chosen)) return false;
    SetShotFolder(chosen);
    ClearShotFileList();
    return true;
}

// A dump of the active document's shot: its shot state and plan become the
// shot in hand, then the dialog shows; without a document only the message.
template <class Dialog>
void ShowOnActiveShot(CTimerMainFrame& frame, const char* noShot) {
    CTimerDoc* document = frame.GetActiveTimerDoc();
    if (!document) {
        ErrorBox("%s", noShot);
        return;
    }
    document->MakeCurrent();
    Dialog dialog(&frame);
    dialog.ShowModal();
}

void RetrieveChosenShots() {
    ShotDirectoryChoice choice;
    if (!Dialogs().RunShotDirectory(choice)) return;
    RetrieveShots(0);
    ClearShotFileList();
}

}  // namespace

void CTimerMainFrame::BindRecordCommands() {
    recordDialogs_ = std::make_unique<WxRecordDialogs>(this);
    documents_ = std::make_unique<WxShotDocuments>();
    SetRecordDialogs(recordDialogs_.get());
    SetShotDocuments(documents_.get());

    auto command = [this](int id, auto action) {
        Bind(wxEVT_MENU, [action](wxCommandEvent&) { action(); }, id);
    };
    command(ID_RECALL_TEST_RECORD, [] { FileUtility(kOpRecall); });
    command(ID_OVERLAY_TEST_RECORDS, [] { FileUtility(kOpOverlay); });
    command(ID_COPY_TEST_RECORD, [] { FileUtility(kOpCopy); });
    command(ID_RENAME_TEST_RECORD, [] { FileUtility(kOpRename); });
    command(ID_DELETE_TEST_RECORD, [] { FileUtility(kOpDelete); });
    command(ID_MERGE_TEST_RECORD, [] { FileUtility(kOpMerge); });
    command(ID_EXPORT_TEST_RECORD_EXCEL, [] { FileUtility(kOpExportExcel); });
    command(ID_RETRIEVE_SHOTS, [] { RetrieveChosenShots(); });
    command(ID_RETRIEVE_SHOTS_TO_FOLDER, [] {
        if (ChooseShotFolder()) RetrieveChosenShots();
    });
    command(ID_SET_SHOT_FOLDER, [] { ChooseShotFolder(); });
    command(ID_RETRIEVE_TEST_PLAN, [] { RetrieveTestPlans(); });
    command(ID_TRANSFER_TEST_PLAN, [] {
        // The plan picked is sent, whatever the directory's dialog lets in.
        TestPlanRecord picked;
        if (SelectAndLoadPlan(picked)) TransferTestPlanToTimer(picked);
    });
    command(ID_COPY_SHOTS_FROM_FLOPPY, [] {
        std::string folder = CopySourceFolder();
        if (PromptForText("Enter Path", folder)) CopyShotsFromFolder(folder);
    });
    command(ID_TIME_BREAKER, [this] {
        WxBreakerDialogs dialogs(this);
        TimeBreaker(dialogs);
    });
    command(ID_RETRIEVE_LAST_SHOT, [] { RetrieveLastShot(); });
    command(ID_CHECK_TIMER_CONNECTION, [this] {
        g_testPlan = *GetCurrentPlan();  // the contacts are judged by its close threshold
        CTestCt dialog(this);
        dialog.ShowModal();
    });
    command(ID_CHECK_TRANSDUCER, [this] {
        CTestTrav dialog(this);
        dialog.ShowModal();
    });
    command(ID_DUMP_CHANNEL, [this] { ShowOnActiveShot<CDumpChan>(*this, "Open shot first"); });
    command(ID_DUMP_SHOT_DATA, [this] { ShowOnActiveShot<CShotDumpDlg>(*this, "Restore shot first"); });
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        const CTimerDoc* document = GetActiveTimerDoc();
        event.Enable(document && document->Kind() != tickwell::DocKind::Plan);
    }, ID_DUMP_SHOT_DATA);
}
