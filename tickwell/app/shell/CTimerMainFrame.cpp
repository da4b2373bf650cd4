#include "tickwell/app/shell/CTimerMainFrame.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <cstring>
#include <vector>

#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/document/CTimerFrame.h"
#include "tickwell/app/printing/PlanPrintout.h"
#include "tickwell/app/settings/CAppSetup.h"
#include "tickwell/app/plans/CShotDescrip.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/plans/PlanCommands.h"
#include "tickwell/app/plans/TimerDobleImport.h"
#include "tickwell/app/shell/TimerUnits.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/plansetup/PlanSetupCommands.h"
#include "tickwell/app/setup/SysSetupCommand.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "framework/app/hcWinApp.h"
#include "framework/dialogs/hcChooseFiles.h"
#include "framework/doc/hcDocument.h"
#include "framework/doc/hcView.h"

namespace {

int UnitOfCommand(int id) {
    switch (id) {
        case ID_UNIT_METRIC: return kUnitsMetric;
        case ID_UNIT_DEGREES: return kUnitsDegrees;
        default: return kUnitsEnglish;
    }
}

bool IsCheckCommand(int id) {
    return id == ID_UNIT_ENGLISH || id == ID_UNIT_METRIC || id == ID_UNIT_DEGREES || id == ID_MEASURE_MODE ||
           id == ID_SCALE_TO_FIT;
}

// A top-level command's menu title: its text without accelerator and dots.
wxString CommandMenuTitle(const char* text) {
    wxString title = wxString::FromUTF8(text).BeforeFirst('\t');
    while (title.EndsWith(".")) title.RemoveLast();
    return title;
}

void AppendItem(wxMenu& menu, const MenuEntry& entry) {
    const wxString text = wxString::FromUTF8(entry.text);
    const wxString help = wxString::FromUTF8(entry.prompt);
    if (IsCheckCommand(entry.id)) {
        menu.AppendCheckItem(entry.id, text, help);
    } else {
        menu.Append(entry.id, text, help);
    }
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTimerMainFrame, wxDocMDIParentFrame)
    EVT_MENU(ID_EXPLORE_SHOT_FOLDER, CTimerMainFrame::OnExploreShotFolder)
    EVT_MENU(ID_EXPLORE_PLAN_FOLDER, CTimerMainFrame::OnExplorePlanFolder)
    EVT_MENU(ID_APPLICATION_SETUP, CTimerMainFrame::OnApplicationSetup)
    EVT_MENU(ID_SHOT_DESCRIPTION, CTimerMainFrame::OnShotDescription)
    EVT_MENU(ID_IMPORT_DOBLE_PLAN, CTimerMainFrame::OnImportDoblePlan)
    EVT_MENU(ID_UNIT_ENGLISH, CTimerMainFrame::OnUnit)
    EVT_MENU(ID_UNIT_METRIC, CTimerMainFrame::OnUnit)
    EVT_MENU(ID_UNIT_DEGREES, CTimerMainFrame::OnUnit)
    EVT_UPDATE_UI(ID_UNIT_ENGLISH, CTimerMainFrame::OnUpdateUnit)
    EVT_UPDATE_UI(ID_UNIT_METRIC, CTimerMainFrame::OnUpdateUnit)
    EVT_UPDATE_UI(ID_UNIT_DEGREES, CTimerMainFrame::OnUpdateUnit)
    EVT_MENU(ID_PRINT_TEST_PLAN, CTimerMainFrame::OnPrintTestPlan)
    EVT_MENU(ID_APP_EXIT, CTimerMainFrame::OnExit)
    EVT_MENU(ID_WINDOW_NEW, CTimerMainFrame::OnNewWindow)
wxEND_EVENT_TABLE()
// clang-format on

CTimerMainFrame::CTimerMainFrame(CTimerApp& app) : app_(app) {}

CTimerMainFrame::~CTimerMainFrame() {
    SetRecordDialogs(nullptr);
    SetShotDocuments(nullptr);
    // The menu bar not shown belongs to no window.
    delete (ShowsDocumentMenu() ? noDocumentMenu_ : documentMenu_);
}

bool CTimerMainFrame::LoadFrame(wxDocManager* manager) {
    if (!Create(manager, nullptr, wxID_ANY, wxString::FromUTF8(GetTitleText()), wxDefaultPosition,
                wxSize(1024, 768), wxDEFAULT_FRAME_STYLE)) {
        return false;
    }
    noDocumentMenu_ = CreateMenuBar(NoDocumentMenu());
    documentMenu_ = CreateMenuBar(DocumentMenu());
    SetMenuBar(noDocumentMenu_);
    std::vector<wxAcceleratorEntry> keys;
    for (const AcceleratorEntry& key : MainAccelerators()) keys.emplace_back(key.flags, key.keyCode, key.id);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    // Runs before the handlers of the table, so that a command without a
    // handler is disabled before anything else is asked.
    Bind(wxEVT_UPDATE_UI, &CTimerMainFrame::OnUpdateUnwired, this);
    BindPlanSetupCommands(*this);
    BindPlanCommands(*this);
    BindSystemSetupCommand(*this);
    BindRecordCommands();
    // Exit and the window's close button ask about every modified document
    // before any is closed, so that Cancel leaves them all open.
    AskAboutModifiedDocumentsBeforeClosing(*this);
    // The keys of the accelerator table reach the frame through a focused
    // window: with no document open that is the client area.
    FocusClientArea();
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && !ShowsDocumentMenu()) CallAfter([this] { FocusClientArea(); });
    });
    // A click on a document window's tab gives the tabs the focus, also on
    // the tab already in front, which activates no window: the keys go back
    // to the page shown once the toolkit is done with the click.
    if (wxWindow* client = GetClientWindow()) {
        client->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            if (ShowsDocumentMenu()) CallAfter([this] { FocusActivePage(); });
        });
    }
    return true;
}

void CTimerMainFrame::FocusActivePage() {
    auto* child = dynamic_cast<CTimerFrame*>(GetActiveChild());
    if (auto* view = child ? dynamic_cast<CTimerView*>(child->GetView()) : nullptr) view->FocusShownPage();
}

void CTimerMainFrame::FocusClientArea() {
    // The last document closed with the program: the frame is going, and
    // the toolkit's windows under it are gone already.
    if (IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(this)) return;
    if (!ShowsDocumentMenu() && GetClientWindow()) GetClientWindow()->SetFocus();
}

std::string CTimerMainFrame::GetTitleText() const {
    return std::string(kProductTitle) + kProductSeries + " Version " + app_.Version;
}

bool CTimerMainFrame::TryBefore(wxEvent& event) {
    if (event.GetEventType() == wxEVT_MENU) {
        if (CTimerDoc* document = GetActiveTimerDoc()) {
            // The command reads what the document's forms show; a value a
            // form refuses (its message shown, the field to be mended) stops
            // the command before it reads a stale value or half an edit.
            if (CommandReadsActiveDocument(event.GetId()) && !document->StoreViewForms()) return true;
            document->MakeCurrent();
        }
    }
    return wxDocMDIParentFrame::TryBefore(event);
}

bool CTimerMainFrame::RouteCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    return ProcessWindowEvent(event);
}

wxMenuBar* CTimerMainFrame::CreateMenuBar(std::span<const MenuEntry> entries) {
    auto* bar = new wxMenuBar;
    // The popups being filled, innermost last; empty at the top level.
    std::vector<std::pair<wxMenu*, wxString>> open;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
            case MenuEntryKind::PopupBegin:
                open.emplace_back(new wxMenu, wxString::FromUTF8(entry.text));
                break;
            case MenuEntryKind::PopupEnd: {
                auto [menu, title] = open.back();
                open.pop_back();
                if (open.empty()) {
                    bar->Append(menu, title);
                } else {
                    open.back().first->AppendSubMenu(menu, title);
                }
                break;
            }
            case MenuEntryKind::Separator:
                if (!open.empty()) open.back().first->AppendSeparator();
                break;
            case MenuEntryKind::Item:
                if (open.empty()) {
                    auto* menu = new wxMenu;
                    AppendItem(*menu, entry);
                    bar->Append(menu, CommandMenuTitle(entry.text));
                } else {
                    AppendItem(*open.back().first, entry);
                }
                break;
        }
    }
    return bar;
}

void CTimerMainFrame::OnUpdateUnwired(wxUpdateUIEvent& event) {
    const MenuEntry* item = FindMenuItem(event.GetId());
    if (item && !item->wired) {
        event.Enable(false);
        return;
    }
    event.Skip();
}

void CTimerMainFrame::OnExploreShotFolder(wxCommandEvent&) {
    OpenExplorer(ConfiguredShotFolder());
}

void CTimerMainFrame::OnExplorePlanFolder(wxCommandEvent&) {
    OpenExplorer(ConfiguredSetupFolder());
}

void CTimerMainFrame::ShowMenuBar(bool documentMenu) {
    wxMenuBar* wanted = documentMenu ? documentMenu_ : noDocumentMenu_;
    if (GetMenuBar() == wanted) return;
    if (GetMenuBar()) DetachMenuBar();
    SetMenuBar(wanted);
}

void CTimerMainFrame::DocumentFrameOpened() {
    ++documentFrames_;
    ShowMenuBar(true);
}

void CTimerMainFrame::DocumentFrameClosed(CTimerFrame*) {
    if (documentFrames_ > 0) --documentFrames_;
    if (documentFrames_ == 0) {
        ShowMenuBar(false);
        CallAfter([this] { FocusClientArea(); });
    }
}

void CTimerMainFrame::OnApplicationSetup(wxCommandEvent&) {
    CAppSetup setup(this);
    if (setup.ShowModal() != wxID_OK) return;
    // The colours, fonts and logo changed: every open window draws again.
    RefreshAllDocuments(1);
    RefreshActiveView();
}

CTimerDoc* CTimerMainFrame::GetActiveTimerDoc() {
    auto* child = dynamic_cast<CTimerFrame*>(GetActiveChild());
    return child ? dynamic_cast<CTimerDoc*>(child->GetDocument()) : nullptr;
}

TestPlanRecord* CTimerMainFrame::GetCurrentPlan() {
    CTimerDoc* document = GetActiveTimerDoc();
    if (!document) return &g_testPlan;
    // What was typed into the active view's results panel belongs to the plan
    // edited now; the command works on this document's shot.
    auto* child = dynamic_cast<CTimerFrame*>(GetActiveChild());
    if (auto* view = child ? dynamic_cast<CTimerView*>(child->GetView()) : nullptr) view->StoreResultsPanel();
    document->MakeCurrent();
    return &document->records.plan;
}

ShotHeaderState* CTimerMainFrame::GetCurrentShotState() {
    CTimerDoc* document = GetActiveTimerDoc();
    if (!document) return &g_shotState;
    document->MakeCurrent();
    return &document->records.shotState;
}

void CTimerMainFrame::RefreshActiveView() {
    // The command edited the document's copies: they are the ones in hand.
    if (CTimerDoc* document = GetActiveTimerDoc()) {
        document->MakeCurrent();
        document->UpdateAllViews();
    }
}

void CTimerMainFrame::RefreshAllDocuments(int mode) {
    wxDocManager* manager = GetDocumentManager();
    if (!manager) return;
    ForEachDocument(*manager, [mode](wxDocument& document) {
        if (mode == 1) {
            document.UpdateAllViews();
            return;
        }
        for (wxView* view : document.GetViewsVector()) {
            if (auto* framework = dynamic_cast<hcView*>(view); framework && framework->GetViewWindow()) {
                framework->GetViewWindow()->Refresh(false);
            }
        }
    });
    // Each update made its document the one in hand: the active one is again.
    if (CTimerDoc* active = GetActiveTimerDoc()) active->MakeCurrent();
}

void CTimerMainFrame::OnNewWindow(wxCommandEvent&) {
    CTimerDoc* document = GetActiveTimerDoc();
    if (document && document->GetDocumentTemplate()) document->GetDocumentTemplate()->CreateView(document);
}

void CTimerMainFrame::OnShotDescription(wxCommandEvent&) {
    EditCurrentPlan(*this, [this](TestPlanRecord& plan) {
        CShotDescrip description(this, plan);
        return description.ShowModal() == wxID_OK;
    });
}

void CTimerMainFrame::OnImportDoblePlan(wxCommandEvent&) {
    const std::vector<std::string> sources = ChooseFilesToOpen(this, kDoblePlanFilter);
    if (!sources.empty()) ImportDoblePlans(sources);
}

void CTimerMainFrame::OnUnit(wxCommandEvent& event) {
    // On an overlay each shot's plan is converted; the document's copy stays.
    std::vector<TestPlanRecord*> slotPlans;
    CTimerDoc* document = GetActiveTimerDoc();
    if (document && document->Kind() == tickwell::DocKind::Overlay) {
        for (int i = 0; i < document->records.shotCount && i < tickwell::kOverlayShots; ++i) {
            slotPlans.push_back(&(*document->records.slots)[i].plan);
        }
    }
    EditCurrentPlan(*this, [&](TestPlanRecord& plan) {
        return ChangePlanUnits(plan, slotPlans, UnitOfCommand(event.GetId())) != 0;
    });
}

void CTimerMainFrame::OnUpdateUnit(wxUpdateUIEvent& event) {
    // Read without storing the results panel: this runs whenever the menus are updated.
    const CTimerDoc* document = GetActiveTimerDoc();
    event.Check((document ? document->records.plan : g_testPlan).unitSystem == UnitOfCommand(event.GetId()));
}

void CTimerMainFrame::OnPrintTestPlan(wxCommandEvent&) { tickwell::PrintTestPlans(this); }

void CTimerMainFrame::OnExit(wxCommandEvent&) { Close(); }
