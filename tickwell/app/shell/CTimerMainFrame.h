#pragma once
// Tickwell's main window: an MDI frame with the classic menu bar, no tool bar
// and no status bar. It shows the no-document menu, or the document menu
// while a document window is open; it sets the window title, gives every
// command the current plan, shot state and document, and handles the menu
// commands of its own; commands whose handlers do not exist yet
// (MenuEntry::wired) stay disabled.

#include <wx/docmdi.h>

#include <memory>
#include <span>
#include <string>

class CTimerApp;
class CTimerDoc;
class CTimerFrame;
class RecordDialogs;
class ShotDocuments;
struct MenuEntry;
struct ShotHeaderState;
struct TestPlanRecord;
class wxMenu;
class wxMenuBar;

// The product title and series words of the window title.
inline constexpr char kProductTitle[] = "Tickwell";
inline constexpr char kProductSeries[] = " Breaker Timer Series";

class CTimerMainFrame : public wxDocMDIParentFrame {
public:
    explicit CTimerMainFrame(CTimerApp& app);
    ~CTimerMainFrame() override;

    // Creates the window with its menu bar, accelerators and title on the
    // document manager. False when the window could not be made.
    bool LoadFrame(wxDocManager* manager);

    // The title: product title, series words, " Version " and the version.
    std::string GetTitleText() const;

    // The plan every plan dialog edits: the active document's plan copy, once
    // its view has stored the results panel's fields into it, or g_testPlan
    // with no document open. Likewise the shot state.
    TestPlanRecord* GetCurrentPlan();
    ShotHeaderState* GetCurrentShotState();
    // The active document window's document; null when none is open.
    CTimerDoc* GetActiveTimerDoc();
    // The active document's views copy its records into the globals,
    // analyse and redraw; nothing without a document.
    void RefreshActiveView();
    // Every open document: mode 1 updates its views, mode 0 repaints them.
    void RefreshAllDocuments(int mode);

    // Document windows tell the frame they came and went: the document menu
    // is shown while at least one is open.
    void DocumentFrameOpened();
    void DocumentFrameClosed(CTimerFrame* frame);
    bool ShowsDocumentMenu() const { return documentFrames_ > 0; }

    // The plan wizard over plan (PlanWizard.h): 1 when the last page ended
    // with OK, 0 when a page was cancelled (PlanCommands.cpp).
    int RunPlanWizard(TestPlanRecord& plan);

    // Sends a menu command along the command chain, as the menu does. True
    // when a handler took it.
    bool RouteCommand(int id);

protected:
    // A menu command for the active document takes its records into the
    // globals when it starts (activating a window takes nothing in); they
    // stay the command's until it ends. A command that reads the document
    // (CommandReadsActiveDocument) first stores its views' forms: a value a
    // form refuses stops it, with the form's message.
    bool TryBefore(wxEvent& event) override;

private:
    static wxMenuBar* CreateMenuBar(std::span<const MenuEntry> entries);
    void ShowMenuBar(bool documentMenu);
    // With no document open, the client area takes the keyboard focus, so
    // that the accelerators (Ctrl+N, Ctrl+O) work.
    void FocusClientArea();
    // The active document window's page takes the keys (Page Up/Down, F8).
    void FocusActivePage();
    // The shot-file, retrieval, breaker and diagnostics commands, and the
    // dialogs and documents they use (CTimerMainFrameRecords.cpp).
    void BindRecordCommands();

    void OnUpdateUnwired(wxUpdateUIEvent& event);
    void OnExploreShotFolder(wxCommandEvent& event);
    void OnExplorePlanFolder(wxCommandEvent& event);
    void OnApplicationSetup(wxCommandEvent& event);
    void OnShotDescription(wxCommandEvent& event);
    void OnImportDoblePlan(wxCommandEvent& event);
    void OnUnit(wxCommandEvent& event);
    void OnUpdateUnit(wxUpdateUIEvent& event);
    void OnPrintTestPlan(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNewWindow(wxCommandEvent& event);

    CTimerApp& app_;
    wxMenuBar* noDocumentMenu_ = nullptr;
    wxMenuBar* documentMenu_ = nullptr;
    int documentFrames_ = 0;
    std::unique_ptr<RecordDialogs> recordDialogs_;
    std::unique_ptr<ShotDocuments> documents_;

    wxDECLARE_EVENT_TABLE();
};
