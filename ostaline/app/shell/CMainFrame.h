#pragma once
// Ostaline's main window: an MDI frame whose documents sit in tabs, with the
// ribbon (pages "File" and "Home") above them and a caption bar, hidden,
// between the two. It builds the window caption, applies and remembers the
// visual style, and handles the commands that need no open document.
//
// Every ribbon command travels as a menu command through the usual chain:
// the active child frame with its view and document, the document manager,
// this frame, then the application. Commands whose handlers do not exist yet
// (RibbonItem::wired) stay disabled, and so do the document commands while
// no document or view takes them.

#include <wx/defs.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>

#include <memory>
#include <string>
#include <vector>

class OstaApp;
class RibbonKeyTips;

// The ribbon, telling where its page tabs stand (for the key tips' labels).
class OstaRibbonBar : public wxRibbonBar {
public:
    using wxRibbonBar::wxRibbonBar;
    // The tab of page n in the ribbon's client coordinates; empty past the last.
    wxRect TabRect(size_t page) const;
};
class wxMenu;
class wxComboBox;
class wxPanel;
class wxRibbonPanel;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class wxAuiNotebookEvent;

class CMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame> {
public:
    // Reads the stored visual style into the application's ApplicationLook.
    explicit CMainFrame(OstaApp& app);
    ~CMainFrame() override;

    // Creates the window with its tabs, ribbon and caption bar and sets the
    // visual style of every start. False when the window could not be made.
    bool LoadFrame(wxDocManager* manager);

    // The frame's own title: product, " Software Version: ", version.
    const std::string& GetTitleText() const { return titleText_; }
    wxRibbonBar* GetRibbonBar() const { return ribbon_; }
    // The ribbon's "Page" combo box, which the graph view drives.
    wxComboBox* GetPageCombo() const { return pageCombo_; }
    wxPanel* GetCaptionBar() const { return captionBar_; }

    // Sends a command along the command chain, as a click on the ribbon does.
    // True when a handler took it.
    bool RouteCommand(int id);

    // The visual style: keeps the id in ApplicationLook, redraws the ribbon
    // in that style, and stores the id.
    void OnApplicationLook(int look);

    // The ribbon's key tips as they stand (shown by Alt or F10).
    const RibbonKeyTips& GetKeyTips() const;

    // The menu of a ribbon drop-down button (the recent files, the styles
    // with the look in use marked, the windows).
    std::unique_ptr<wxMenu> DropDownMenu(int id);

private:
    // The ribbon in the start look, its pages, panels and buttons laid out once.
    void CreateRibbon();
    // Keeps the id in ApplicationLook and gives the ribbon that style's art.
    void SetRibbonLook(int look);
    void CreateCaptionBar();
    // The keys that show and walk the ribbon's key tips (CMainFrameKeyTips.cpp).
    void CreateKeyTips();
    class KeyTipKeys;
    struct KeyTipKeysDeleter {
        void operator()(KeyTipKeys* keys) const;
    };
    std::unique_ptr<KeyTipKeys, KeyTipKeysDeleter> keyTips_;
    // Gives the keyboard to the shown view of the active document, or to
    // the ribbon without one, so that the frame's keys reach it.
    void TakeKeys();
    // The caption: the active document's name before the frame's title.
    void UpdateFrameTitle();
    // Enables the "Page" combo box only while a graph view takes its command.
    void UpdatePageCombo();
    // Closes the drop-down of a collapsed panel that is open. The drop-down
    // is a window of its own holding the panel's commands; it closes itself
    // only when it loses the keyboard focus, which a window manager need not
    // give it, and while it stays open (behind the frame once the frame is
    // clicked) the panel is left without commands.
    void CloseExpandedPanels();
    // The collapsed panels whose drop-down is open.
    std::vector<wxRibbonPanel*> ExpandedPanels() const;
    bool HasExpandedPanel() const { return !ExpandedPanels().empty(); }
    // A mouse button pressed anywhere in the frame closes an open drop-down,
    // as a click beside a drop-down does, and so does Escape.
    class DropDownCloser;
    std::unique_ptr<DropDownCloser> dropDownCloser_;

    void OnRibbonButton(wxRibbonButtonBarEvent& event);
    void OnRibbonDropDown(wxRibbonButtonBarEvent& event);
    void OnRibbonHelp(wxRibbonBarEvent& event);
    void OnUpdateUnwired(wxUpdateUIEvent& event);
    void OnApplicationLookCommand(wxCommandEvent& event);
    void OnUpdateApplicationLook(wxUpdateUIEvent& event);
    void OnViewCaptionBar(wxCommandEvent& event);
    void OnUpdateViewCaptionBar(wxUpdateUIEvent& event);
    void OnWindowManager(wxCommandEvent& event);
    void OnNewWindow(wxCommandEvent& event);
    void OnUpdateNeedsDocument(wxUpdateUIEvent& event);
    void OnTestUtilities(wxCommandEvent& event);
    void OnPlanBrowse(wxCommandEvent& event);
    void OnDobleImport(wxCommandEvent& event);
    void OnApplicationSettings(wxCommandEvent& event);
    // Opening, merging and moving tests and plans (CMainFrameFiles.cpp).
    void OnOpenTest(wxCommandEvent& event);
    void OnTestplanOpen(wxCommandEvent& event);
    void OnTestplanImport(wxCommandEvent& event);
    void OnMergeTests(wxCommandEvent& event);
    void OnTestDownload(wxCommandEvent& event);
    void OnTestplanDownload(wxCommandEvent& event);
    void OnTestplanUpload(wxCommandEvent& event);
    bool HasActiveDocument();
    void OnTestRun(wxCommandEvent& event);
    void OnTestplanNew(wxCommandEvent& event);
    void OnTestOverlay(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnTabsChanged(wxAuiNotebookEvent& event);

    OstaApp& app_;
    std::string titleText_;
    OstaRibbonBar* ribbon_ = nullptr;
    wxComboBox* pageCombo_ = nullptr;
    wxPanel* captionBar_ = nullptr;
    int officeStyle_;  // the Office 2007 colour style last chosen

    wxDECLARE_EVENT_TABLE();
};
