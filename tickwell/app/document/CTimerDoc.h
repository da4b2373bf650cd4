#pragma once
// Tickwell's document: one open shot, one open test plan, or an overlay of
// two shots, shown by a CTimerView in a CTimerFrame. Which kind it becomes is
// decided by the application's one-shot flags when it is opened. It keeps
// copies of the shot state and the plan taken from the globals (see
// TimerDocRecords), which its view puts back into the globals before it
// draws. Shots are saved by the view's commands, never through the document.

#include "framework/doc/hcDocument.h"
#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/app/view/ViewPages.h"
#include "tickwell/records/testobject/CTimerTest.h"

class CTimerDoc : public hcDocument {
public:
    CTimerDoc();

    // New (Ctrl+N) makes an empty shot document holding the current plan;
    // with the application's overlay flag raised, the overlay of the shots
    // chosen in the application's overlay choice.
    bool OnNewDocument() override;
    // A plan (the open-as-plan flag: the plan already in g_testPlan), or a
    // single shot loaded and analysed through the test object.
    bool OnOpenDocument(const wxString& path) override;
    // A scratch shot ("TEMP001.DAT") is offered to Save As first; closing
    // goes on whatever the answer.
    bool OnCloseDocument() override;
    // Yes to the question of a modified document on Close or Exit: the plan
    // goes into the shot file (a scratch shot is saved under a name asked
    // for), or a plan document's plan into its plan file. False when nothing
    // was written, which keeps the document open.
    bool OnSaveDocument(const wxString& path) override;
    // The close question (Close, Exit) comes after the results panels are
    // stored, so that a field left mid-typing is asked about.
    platform::MsgAnswer AskToSaveChanges() override;
    // A new document without a shot saves its plan as a test plan, under a
    // name the "Save Test Plan" prompt asks for; any other goes the
    // framework's way. False when nothing was written.
    bool SaveAs() override;
    using hcDocument::SaveAs;
    // The plan was edited (before is the plan as it stood): when it differs
    // now, a shot or plan document, or a new document, is marked modified (an
    // overlay is not: its shots keep their own plans), so that Close and
    // Exit ask before the edit is lost.
    void NotePlanEdit(const TestPlanRecord& before);

    // Makes this document the one in hand (its records into the globals, the
    // read-out buffers of its view's page read again), through the view
    // shown: the active one when it is this document's, else the first.
    void MakeCurrent();
    // The shot file was written anew (a download into the open file): the
    // records, the test object and the views take the new shot.
    void ReloadShot();
    // The document is now the file at path (Save As, a rename): its name,
    // before the views are told of it, its test object and its report paths.
    void TakeFile(const std::string& path);

    hcTest* GetTest() override { return &test; }
    std::string GetTestExtension() override { return ".dat"; }
    std::string GetTestFilter() override { return "Test Report(*.dat) |*.dat||"; }

    // Result pages of the document and of its single shot.
    int GetPageCount() { return tickwell::PageCount(records); }
    int GetShotPageCount() { return tickwell::ShotPageCount(records); }
    tickwell::DocKind Kind() const;
    // The document holds its shot or plan: its view is made before it opens.
    bool Ready() const { return ready_; }

    CTimerTest test;
    tickwell::TimerDocRecords records;

private:
    // Each view's results panel into the document's plan; false when a field
    // refused its text.
    bool StoreResultsPanels();
    bool OpenOverlay();
    // The document takes its name, then its views their first update.
    void Opened(const std::string& title);

    bool closing_ = false;
    bool ready_ = false;
    // Made by New: no shot, and no file of its own (the toolkit gives it the
    // file name of its title, "unnamed1").
    bool withoutShot_ = false;

    wxDECLARE_DYNAMIC_CLASS(CTimerDoc);
};
