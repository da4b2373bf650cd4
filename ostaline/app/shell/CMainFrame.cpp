#include "ostaline/app/shell/CMainFrame.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstring>
#include <vector>

#include "framework/dialogs/hcChooseFiles.h"
#include "framework/doc/hcDocument.h"
#include "framework/util/hcDialogs.h"
#include "framework/link/hcDevice.h"
#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/plans/OstaDobleImport.h"
#include "ostaline/app/shell/OstaLook.h"
#include "ostaline/app/shell/OstaWindowSize.h"
#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/breakerrun/dlgTimeBreaker.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"

namespace {

constexpr int kLargeIcon = 32;
constexpr char kCaptionBarText[] = "This is the caption bar, where the program can show a message.";

wxString FromUtf8(const char* text) { return wxString::FromUTF8(text); }

wxColour ToColour(std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

wxBitmap RibbonPicture(const char* art) {
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(kLargeIcon, kLargeIcon));
    if (bitmap.IsOk()) return bitmap;
    wxImage blank(kLargeIcon, kLargeIcon);  // a theme without the picture: a clear square
    blank.InitAlpha();
    std::memset(blank.GetAlpha(), 0, static_cast<std::size_t>(kLargeIcon) * kLargeIcon);
    return wxBitmap(blank);
}

// A ribbon button's pictures: large and small, each also as drawn while the
// command is off. The ribbon's own disabled pictures are only grey, so a black
// and white picture would look the same enabled or not; these are faded.
void AddRibbonButton(wxRibbonButtonBar& bar, int id, const wxString& label, const wxBitmap& picture,
                     const wxString& help, wxRibbonButtonKind kind) {
    const wxImage large = picture.ConvertToImage();
    const wxImage small = large.Scale(kLargeIcon / 2, kLargeIcon / 2, wxIMAGE_QUALITY_HIGH);
    bar.AddButton(id, label, picture, wxBitmap(small), wxBitmap(large.ConvertToDisabled()),
                  wxBitmap(small.ConvertToDisabled()), kind, help);
}

wxRibbonButtonKind ButtonKind(RibbonItemKind kind) {
    switch (kind) {
        case RibbonItemKind::Toggle: return wxRIBBON_BUTTON_TOGGLE;
        case RibbonItemKind::Hybrid: return wxRIBBON_BUTTON_HYBRID;
        case RibbonItemKind::DropDown: return wxRIBBON_BUTTON_DROPDOWN;
        default: return wxRIBBON_BUTTON_NORMAL;
    }
}

bool IsButton(RibbonItemKind kind) {
    return kind == RibbonItemKind::Button || kind == RibbonItemKind::Toggle ||
           kind == RibbonItemKind::Hybrid || kind == RibbonItemKind::DropDown;
}

// Whether the window with the focus is the tab strip or a document's frame
// itself, neither of which passes the page keys to the document's view.
bool HoldsKeysFromView(const wxWindow* focus) {
    return dynamic_cast<const wxAuiTabCtrl*>(focus) || dynamic_cast<const CChildFrame*>(focus);
}

bool InPanel(const RibbonItem& item, const char* page, const char* panel) {
    return std::strcmp(item.page, page) == 0 && std::strcmp(item.panel, panel) == 0;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrameAny<wxAuiMDIParentFrame>)
    EVT_MENU_RANGE(ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST, CMainFrame::OnApplicationLookCommand)
    EVT_UPDATE_UI_RANGE(ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST, CMainFrame::OnUpdateApplicationLook)
    EVT_MENU(ID_VIEW_CAPTION_BAR, CMainFrame::OnViewCaptionBar)
    EVT_UPDATE_UI(ID_VIEW_CAPTION_BAR, CMainFrame::OnUpdateViewCaptionBar)
    EVT_MENU(ID_WINDOW_MANAGER, CMainFrame::OnWindowManager)
    EVT_UPDATE_UI(ID_WINDOW_MANAGER, CMainFrame::OnUpdateNeedsDocument)
    EVT_MENU(ID_WINDOW_NEW, CMainFrame::OnNewWindow)
    EVT_UPDATE_UI(ID_WINDOW_NEW, CMainFrame::OnUpdateNeedsDocument)
    EVT_MENU(ID_TEST_UTILITIES, CMainFrame::OnTestUtilities)
    EVT_MENU(ID_TESTPLAN_UTILITIES, CMainFrame::OnPlanBrowse)
    EVT_MENU(ID_DOBLE_IMPORT, CMainFrame::OnDobleImport)
    EVT_MENU(ID_APPLICATION_SETTINGS, CMainFrame::OnApplicationSettings)
    EVT_MENU(ID_TEST_OPEN, CMainFrame::OnOpenTest)
    EVT_MENU(ID_FILE_OPEN_TEST, CMainFrame::OnOpenTest)
    EVT_MENU(ID_TESTPLAN_OPEN, CMainFrame::OnTestplanOpen)
    EVT_MENU(ID_TESTPLAN_IMPORT, CMainFrame::OnTestplanImport)
    EVT_MENU(ID_MERGE_TESTS, CMainFrame::OnMergeTests)
    EVT_MENU(ID_TEST_DOWNLOAD, CMainFrame::OnTestDownload)
    EVT_MENU(ID_TESTPLAN_DOWNLOAD, CMainFrame::OnTestplanDownload)
    EVT_MENU(ID_TESTPLAN_UPLOAD, CMainFrame::OnTestplanUpload)
    EVT_MENU(ID_TEST_RUN, CMainFrame::OnTestRun)
    EVT_MENU(ID_TESTPLAN_NEW, CMainFrame::OnTestplanNew)
    EVT_MENU(ID_TEST_OVERLAY, CMainFrame::OnTestOverlay)
    EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1, CMainFrame::OnRecentFile)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
wxEND_EVENT_TABLE()
// clang-format on

class CMainFrame::DropDownCloser : public wxEventFilter {
public:
    explicit DropDownCloser(CMainFrame& frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }
    ~DropDownCloser() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        // Escape closes an open drop-down wherever the focus is: the
        // drop-down need not have been given it.
        if (type == wxEVT_CHAR_HOOK && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
            if (!frame_.HasExpandedPanel()) return Event_Skip;
            // Not inside the drop-down's own key handling, which closing it ends.
            frame_.CallAfter([this] { frame_.CloseExpandedPanels(); });
            return Event_Processed;
        }
        // A second click on a folded panel's button closes its open
        // drop-down. Its press reaches the panel (where the drop-down would
        // otherwise open again at once) or, while the drop-down holds the
        // pointer, only its release does.
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* panel = dynamic_cast<wxRibbonPanel*>(window);
        const bool onOpenPanel = panel && panel->IsMinimised() && panel->GetExpandedPanel();
        if (type == wxEVT_LEFT_UP) {
            const bool pressedHere = pressedOn_ == window;
            pressedOn_ = nullptr;
            if (!onOpenPanel || pressedHere) return Event_Skip;
            frame_.CallAfter([this] { frame_.CloseExpandedPanels(); });
            return Event_Processed;
        }
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN) return Event_Skip;
        if (type == wxEVT_LEFT_DOWN) pressedOn_ = window;
        if (!window || wxGetTopLevelParent(window) != &frame_) return Event_Skip;
        frame_.CloseExpandedPanels();
        return onOpenPanel ? Event_Processed : Event_Skip;
    }

private:
    CMainFrame& frame_;
    wxWindow* pressedOn_ = nullptr;  // where the left button went down last, until it comes up
};

CMainFrame::CMainFrame(OstaApp& app) : app_(app), officeStyle_(ID_VIEW_APPLOOK_OFF_2007_BLUE) {
    app_.ApplicationLook = ReadApplicationLook();
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(wxDocManager* manager) {
    titleText_ = std::string(kOstaProgramName) + " Software Version: " + kOstaVersion;
    if (!Create(manager, nullptr, wxID_ANY, wxString::FromUTF8(titleText_), wxDefaultPosition,
                wxSize(kFirstWindowWidth, kFirstWindowHeight), wxDEFAULT_FRAME_STYLE)) {
        return false;
    }
    // Smaller where the screen it opens on is smaller.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const ScreenRect first = FirstWindowRect({area.x, area.y, area.width, area.height});
    SetSize(first.x, first.y, first.width, first.height);
    SetIcon(wxArtProvider::GetIcon(wxART_REPORT_VIEW, wxART_FRAME_ICON));

    // Documents in tabs: tab groups by dragging, a close button on the active
    // tab, no icons, the list of open documents at the right of the tabs.
    wxAuiNotebook* tabs = GetNotebook();
    tabs->SetWindowStyleFlag(wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                             wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB |
                             wxAUI_NB_WINDOWLIST_BUTTON);
    tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnTabsChanged, this);
    tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &CMainFrame::OnTabsChanged, this);
    // A click on a document's tab gives the focus to the tab strip (a window
    // inside the notebook, whose own focus events stay its own), also on the
    // tab already in front, which activates no window; on a tab behind, the
    // notebook then hands the focus to the document's frame. Neither takes
    // the page keys to the view (the tab strip turns them into a change of
    // tab): they go back to the view shown once the toolkit is done with the click.
    tabs->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        if (!HoldsKeysFromView(dynamic_cast<wxWindow*>(event.GetEventObject()))) return;
        CallAfter([this] {
            if (!HoldsKeysFromView(FindFocus())) return;  // the focus went elsewhere meanwhile
            if (auto* child = dynamic_cast<CChildFrame*>(GetActiveChild())) child->FocusShownView();
        });
    });

    CreateRibbon();
    CreateCaptionBar();
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(ribbon_, 0, wxEXPAND);
    layout->Add(captionBar_, 0, wxEXPAND);
    layout->Add(GetClientWindow(), 1, wxEXPAND);
    SetSizer(layout);

    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonButton, this);
    Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRibbonDropDown, this);
    Bind(wxEVT_RIBBONBAR_HELP_CLICK, &CMainFrame::OnRibbonHelp, this);
    dropDownCloser_ = std::make_unique<DropDownCloser>(*this);
    CreateKeyTips();
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnwired, this);
    // Exit and the window's close button ask about every modified document
    // before any is closed, so that Cancel leaves them all open.
    AskAboutModifiedDocumentsBeforeClosing(*this);
    // The caption follows the active document's name whenever it changes: a
    // tab chosen or closed, the last document closed, a Save As.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        UpdateFrameTitle();
        UpdatePageCombo();
        // A closed document takes the focus with its windows, and with no
        // window focused the frame gets no keys.
        if (IsActive() && !FindFocus()) TakeKeys();
    });

    // The ribbon was laid out in the start look; it is stored as a change of look would store it.
    WriteApplicationLook(kLookAtStart);
    Layout();
    return true;
}

void CMainFrame::CreateRibbon() {
    ribbon_ = new OstaRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                  wxRIBBON_BAR_SHOW_TOGGLE_BUTTON | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // Every start shows the Visual Studio 2005 look, whatever was stored. Its
    // art goes in before the pages, so the ribbon is measured and laid out once.
    SetRibbonLook(kLookAtStart);
    for (const char* pageName : {kRibbonFilePage, kRibbonHomePage}) {
        auto* page = new wxRibbonPage(ribbon_, wxID_ANY, FromUtf8(pageName));
        for (const char* panelName : RibbonPanels(pageName)) {
            // A panel short of room shrinks to one button with its first
            // command's picture; the panel with the page combo box keeps its size.
            const RibbonItem* first = nullptr;
            bool hasCombo = false;
            for (const RibbonItem& item : RibbonItems()) {
                if (!InPanel(item, pageName, panelName)) continue;
                if (!first && item.art) first = &item;
                hasCombo = hasCombo || item.kind == RibbonItemKind::ComboBox;
            }
            auto* panel = new wxRibbonPanel(
                page, wxID_ANY, FromUtf8(panelName), first ? RibbonPicture(first->art) : wxNullBitmap,
                wxDefaultPosition, wxDefaultSize,
                hasCombo ? wxRIBBON_PANEL_NO_AUTO_MINIMISE : wxRIBBON_PANEL_DEFAULT_STYLE);
            auto* buttons = new wxRibbonButtonBar(panel);
            wxSizer* comboColumn = nullptr;
            for (const RibbonItem& item : RibbonItems()) {
                if (!InPanel(item, pageName, panelName)) continue;
                if (IsButton(item.kind)) {
                    AddRibbonButton(*buttons, item.id, wxStripMenuCodes(FromUtf8(item.text)),
                                    RibbonPicture(item.art), FromUtf8(item.description), ButtonKind(item.kind));
                } else if (item.kind == RibbonItemKind::ComboBox) {
                    wxArrayString choices;
                    for (const char* choice : GraphPageChoices()) choices.Add(FromUtf8(choice));
                    // The graph view binds to the combo box itself.
                    pageCombo_ = new wxComboBox(panel, wxID_ANY, wxString(), wxDefaultPosition,
                                                wxDefaultSize, choices, wxCB_READONLY);
                    pageCombo_->SetToolTip(FromUtf8(item.description));
                    pageCombo_->Enable(false);  // until a graph view takes its command
                    comboColumn = new wxBoxSizer(wxVERTICAL);
                    comboColumn->Add(new wxStaticText(panel, wxID_ANY, FromUtf8(item.text)), 0, wxBOTTOM, 2);
                    comboColumn->Add(pageCombo_, 0, wxEXPAND);
                }
            }
            if (comboColumn) {
                auto* row = new wxBoxSizer(wxHORIZONTAL);
                row->Add(buttons, 0, wxEXPAND);
                row->Add(comboColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
                panel->SetSizer(row);
            }
        }
    }
    ribbon_->SetActivePage(static_cast<size_t>(1));  // Home
    ribbon_->Realize();
}

void CMainFrame::CreateCaptionBar() {
    captionBar_ = new wxPanel(this, wxID_ANY);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(captionBar_, wxID_ANY,
                                wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(new wxStaticText(captionBar_, wxID_ANY, kCaptionBarText), 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* options = new wxButton(captionBar_, ID_TOOLS_OPTIONS, "Options...");
    options->SetToolTip("Click here to see more options");
    options->Disable();  // its target, a ribbon customisation dialog, does not exist here
    row->Add(options, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    captionBar_->SetSizer(row);
    captionBar_->Hide();
}

bool CMainFrame::RouteCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    return ProcessWindowEvent(command);
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event) {
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    command.SetInt(event.IsChecked() ? 1 : 0);  // a toggle's new state
    ProcessWindowEvent(command);
}

void CMainFrame::OnRibbonDropDown(wxRibbonButtonBarEvent& event) {
    std::unique_ptr<wxMenu> menu = DropDownMenu(event.GetId());
    event.PopupMenu(menu.get());
}

std::unique_ptr<wxMenu> CMainFrame::DropDownMenu(int id) {
    auto dropDown = std::make_unique<wxMenu>();
    wxMenu& menu = *dropDown;
    if (id == ID_FILE_MRU_MENU) {
        wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
        for (size_t i = 0; history && i < history->GetCount(); ++i) {
            menu.Append(ID_FILE_MRU_FILE1 + static_cast<int>(i),
                        wxString::Format("&%zu ", i + 1) +
                            platform::NameForLabel(platform::PathFromWx(history->GetHistoryFile(i))));
        }
        if (menu.GetMenuItemCount() == 0) menu.Append(wxID_ANY, "(no recent files)")->Enable(false);
    }
    for (const RibbonItem& item : RibbonItems()) {
        if (item.parent != id) continue;
        if (item.kind != RibbonItemKind::RadioMenuItem) {
            menu.Append(item.id, FromUtf8(item.text), FromUtf8(item.description));
            continue;
        }
        // Marked as the look in use says: a group of radio items always marks
        // one of them, even when the look in use (209 at start) has no item.
        wxMenuItem* choice = menu.AppendCheckItem(item.id, FromUtf8(item.text), FromUtf8(item.description));
        choice->Check(item.id == app_.ApplicationLook);
    }
    return dropDown;
}

void CMainFrame::OnRibbonHelp(wxRibbonBarEvent&) { RouteCommand(ID_APP_ABOUT); }

void CMainFrame::OnUpdateUnwired(wxUpdateUIEvent& event) {
    const RibbonItem* item = FindRibbonItem(event.GetId());
    // Reached here, a document command found no document or view to take it.
    if ((item && !item->wired) || NeedsDocument(event.GetId())) {
        event.Enable(false);
        return;
    }
    event.Skip();
}

void CMainFrame::UpdatePageCombo() {
    if (!pageCombo_) return;
    // The combo box has no command id of its own: it asks as its command would.
    wxUpdateUIEvent update(ID_GRAPH_PAGE);
    update.SetEventObject(this);
    ProcessWindowEvent(update);
    const bool enabled = update.GetSetEnabled() && update.GetEnabled();
    if (pageCombo_->IsEnabled() != enabled) pageCombo_->Enable(enabled);
    // It shows the page of the active graph view, and nothing without one.
    const wxString shown = enabled && update.GetSetText() ? update.GetText() : wxString();
    if (pageCombo_->GetValue() == shown) return;
    if (shown.empty() || !pageCombo_->SetStringSelection(shown)) {
        pageCombo_->SetSelection(wxNOT_FOUND);
        pageCombo_->ChangeValue(wxString());  // a read-only box keeps its last text otherwise
    }
}

std::vector<wxRibbonPanel*> CMainFrame::ExpandedPanels() const {
    std::vector<wxRibbonPanel*> expanded;
    for (wxWindow* page : ribbon_->GetChildren())
        for (wxWindow* child : page->GetChildren())
            if (auto* panel = dynamic_cast<wxRibbonPanel*>(child); panel && panel->GetExpandedPanel())
                expanded.push_back(panel);
    return expanded;
}

void CMainFrame::CloseExpandedPanels() {
    for (wxRibbonPanel* panel : ExpandedPanels()) {
        panel->HideExpanded();
        // The commands come back hidden, as a collapsed panel keeps them; a
        // panel given room meanwhile shows them again.
        if (!panel->IsMinimised()) {
            for (wxWindow* command : panel->GetChildren()) command->Show();
            panel->Layout();
        }
    }
}

void CMainFrame::OnApplicationLookCommand(wxCommandEvent& event) { OnApplicationLook(event.GetId()); }

void CMainFrame::OnApplicationLook(int look) {
    wxBusyCursor wait;
    SetRibbonLook(look);
    ribbon_->Realize();
    Layout();
    ribbon_->Refresh();
    Refresh();
    WriteApplicationLook(look);
}

void CMainFrame::SetRibbonLook(int look) {
    app_.ApplicationLook = look;
    if (look >= ID_VIEW_APPLOOK_OFF_2007_BLUE && look <= ID_VIEW_APPLOOK_OFF_2007_AQUA) officeStyle_ = look;
    RibbonLookStyle style = StyleOfLook(look, officeStyle_);
    wxRibbonArtProvider* art = style.art == RibbonArtKind::Flat
                                   ? static_cast<wxRibbonArtProvider*>(new wxRibbonAUIArtProvider)
                                   : static_cast<wxRibbonArtProvider*>(new wxRibbonMSWArtProvider);
    if (style.useScheme) {
        art->SetColourScheme(ToColour(style.primary), ToColour(style.secondary), ToColour(style.tertiary));
    }
    ribbon_->SetArtProvider(art);  // the ribbon owns it
}

void CMainFrame::OnUpdateApplicationLook(wxUpdateUIEvent& event) {
    event.Check(event.GetId() == app_.ApplicationLook);
}

void CMainFrame::OnViewCaptionBar(wxCommandEvent&) {
    captionBar_->Show(!captionBar_->IsShown());
    Layout();
}

void CMainFrame::OnUpdateViewCaptionBar(wxUpdateUIEvent& event) { event.Check(captionBar_->IsShown()); }

void CMainFrame::OnUpdateNeedsDocument(wxUpdateUIEvent& event) {
    event.Enable(GetDocumentManager() && GetDocumentManager()->GetCurrentDocument() != nullptr);
}

void CMainFrame::OnWindowManager(wxCommandEvent&) {
    wxAuiNotebook* tabs = GetNotebook();
    wxArrayString titles;
    for (size_t i = 0; i < tabs->GetPageCount(); ++i) titles.Add(tabs->GetPageText(i));
    if (titles.empty()) return;
    wxSingleChoiceDialog dialog(this, "Select a window:", "Windows", titles);
    dialog.SetSelection(tabs->GetSelection() == wxNOT_FOUND ? 0 : tabs->GetSelection());
    if (dialog.ShowModal() == wxID_OK) tabs->SetSelection(static_cast<size_t>(dialog.GetSelection()));
}

void CMainFrame::OnNewWindow(wxCommandEvent&) {
    wxDocument* document = GetDocumentManager() ? GetDocumentManager()->GetCurrentDocument() : nullptr;
    if (document && document->GetDocumentTemplate()) {
        document->GetDocumentTemplate()->CreateView(document);
    }
}

void CMainFrame::OnTestUtilities(wxCommandEvent&) {
    if (GetDocumentManager() && GetDocumentManager()->GetCurrentDocument()) return;  // the document's
    BrowseFolderInFileManager(app_.TestFolder);
}

void CMainFrame::OnPlanBrowse(wxCommandEvent&) { BrowseFolderInFileManager(app_.TestPlanFolder); }

void CMainFrame::OnDobleImport(wxCommandEvent&) {
    const std::vector<std::string> sources = ChooseFilesToOpen(this, kDoblePlanFilter);
    if (!sources.empty()) ConvertAndReportDoblePlans(sources, app_.TestPlanFolder);
}

void CMainFrame::OnApplicationSettings(wxCommandEvent&) {
    const double periodBefore = LinePeriodMs(app_.CyclesPerSecond);
    dlgAppSettings settings(this, app_, app_);
    if (settings.ShowModal() != wxID_OK) return;
    // A new line period changes the reports' times; otherwise a redraw will do.
    if (LinePeriodMs(app_.CyclesPerSecond) != periodBefore) app_.UpdateAllReports();
    else app_.UpdateAllDocumentViews();
    // The next folder list selects the configured folder, and the current
    // plan comes again from the (maybe new) default plan file.
    app_.SelectDefaultFolder = 1;
    app_.defaultRecord.InitDefaults();
}

void CMainFrame::OnTestRun(wxCommandEvent&) {
    dlgTimeBreaker dialog(this, app_.device, app_.defaultRecord);
    if (dialog.ShowModal() == wxID_OK) app_.OpenDocumentFile(dialog.shotPath);
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
    wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
    size_t index = static_cast<size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    if (!history || index >= history->GetCount()) return;
    const std::string path = platform::PathFromWx(history->GetHistoryFile(index));
    if (!app_.OpenDocumentFile(path)) history->RemoveFileFromHistory(index);
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
        app_.OpenDocumentFile(platform::PathFromWx(event.GetFiles()[i]));
    }
}

void CMainFrame::TakeKeys() {
    if (auto* child = dynamic_cast<CChildFrame*>(GetActiveChild())) {
        child->FocusShownView();
        if (wxWindow* focus = FindFocus(); focus && wxGetTopLevelParent(focus) == this) return;
    }
    // The empty tab notebook takes no keys from the toolkit; the ribbon does.
    if (ribbon_) ribbon_->SetFocus();
}

void CMainFrame::OnTabsChanged(wxAuiNotebookEvent& event) {
    event.Skip();
    CallAfter([this] { UpdateFrameTitle(); });  // after the notebook has settled
}

void CMainFrame::UpdateFrameTitle() {
    std::string title = titleText_;
    wxDocument* document = GetDocumentManager() ? GetDocumentManager()->GetCurrentDocument() : nullptr;
    if (document) title = std::string(document->GetUserReadableName().utf8_str()) + " - " + title;
    // The connected instrument stays named in the caption.
    title = AddConnectedDeviceMark(title, platform::Cp1252ToUtf8(app_.device.GetDeviceId()));
    const wxString caption = wxString::FromUTF8(title);
    if (GetTitle() != caption) SetTitle(caption);
}
