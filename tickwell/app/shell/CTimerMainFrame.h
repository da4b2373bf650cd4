#pragma once
// Tickwell's main window: an MDI frame with the classic menu bar, no tool bar
// and no status bar. It sets the window title and handles the menu commands
// that need no open document; commands whose handlers do not exist yet
// (MenuEntry::wired) stay disabled.

#include <wx/cmndata.h>
#include <wx/mdi.h>

#include <memory>
#include <string>

class CTimerApp;
class RecordDialogs;
class ShotDocuments;
struct TestPlanRecord;
class wxMenu;
class wxMenuBar;

// The product title and series words of the window title.
inline constexpr char kProductTitle[] = "Tickwell";
inline constexpr char kProductSeries[] = " Breaker Timer Series";

class CTimerMainFrame : public wxMDIParentFrame {
public:
    explicit CTimerMainFrame(CTimerApp& app);
    ~CTimerMainFrame() override;

    // Creates the window with its menu bar and title. False when the window
    // could not be made.
    bool LoadFrame();

    // The title: product title, series words, " Version " and the version.
    std::string GetTitleText() const;

    // The plan every plan dialog edits: with no document open (the only
    // case until documents exist), the global g_testPlan.
    TestPlanRecord* GetCurrentPlan();

    // Sends a menu command along the command chain, as the menu does. True
    // when a handler took it.
    bool RouteCommand(int id);

private:
    wxMenuBar* CreateNoDocumentMenuBar();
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
    void OnExportTestRecordExcel(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    CTimerApp& app_;
    wxPageSetupDialogData pageSetup_;
    std::unique_ptr<RecordDialogs> recordDialogs_;
    std::unique_ptr<ShotDocuments> documents_;

    wxDECLARE_EVENT_TABLE();
};
