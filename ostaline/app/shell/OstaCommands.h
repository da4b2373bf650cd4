#pragma once
// Ostaline's command ids and the ribbon that offers them: which page and
// panel holds each command, its text, its tooltip and its picture. The main
// frame builds the ribbon from this table and routes every command like a
// menu command: active view, document, child frame, main frame, application.
//
// The product's commands keep the ids of the program's resources where the
// GUI library's menus accept them (CommandId). Commands the GUI library
// carries out itself (new, save, close, exit, about) use the library's stock
// ids, so its document manager handles and enables them.

#include <wx/defs.h>

#include <span>

// The menus of this GUI library take ids below 32767 only. The resources'
// ids from 40000 (the program's own commands) and from 57600 (the commands
// numbered like the GUI library's on the original platform) are moved down
// into free room; smaller ids stay as they are.
struct CommandIdShift {
    int firstResourceId;
    int shift;
};
inline constexpr CommandIdShift kCommandIdShifts[] = {{57600, 30000}, {40000, 10000}};
// Highest id the menus take.
inline constexpr int kLastMenuId = 32766;

constexpr int CommandId(int resourceId) {
    for (const CommandIdShift& range : kCommandIdShifts) {
        if (resourceId >= range.firstResourceId) return resourceId - range.shift;
    }
    return resourceId;
}

// The recent-file list's length: ids ID_FILE_MRU_FILE1 and the ones after it.
inline constexpr int kRecentFileCount = 12;

enum OstaCommandId : int {
    // Handled by the main frame.
    ID_WINDOW_MANAGER = 131,
    ID_VIEW_APPLOOK_FIRST = 205,  // the visual styles 205..219
    ID_VIEW_APPLOOK_OFF_2007_BLUE = 215,
    ID_VIEW_APPLOOK_OFF_2007_BLACK = 216,
    ID_VIEW_APPLOOK_OFF_2007_SILVER = 217,
    ID_VIEW_APPLOOK_OFF_2007_AQUA = 218,
    ID_VIEW_APPLOOK_WINDOWS_7 = 219,
    ID_VIEW_APPLOOK_LAST = 219,
    ID_TOOLS_OPTIONS = 220,  // the caption bar's button
    ID_VIEW_CAPTION_BAR = 221,
    ID_VIEW_APPLOOK_MENU = 222,  // the "Style" button that opens the style menu
    ID_FILE_MRU_MENU = 223,      // the "Recent Files" button that opens the recent file list
    ID_TESTPLAN_OPEN = 4297,
    ID_TESTPLAN_IMPORT = 4298,
    ID_TEST_OPEN = 4299,
    ID_TESTPLAN_NEW = 4300,
    ID_TEST_RUN = 4301,
    ID_TEST_DOWNLOAD = 4302,
    ID_TEST_OVERLAY = 4303,
    ID_APPLICATION_SETTINGS = 4307,
    ID_TESTPLAN_DOWNLOAD = 4309,
    ID_TESTPLAN_UPLOAD = 4311,
    ID_DOBLE_IMPORT = 4349,
    ID_MERGE_TESTS = 4358,
    ID_TEST_UTILITIES = 4365,
    ID_TESTPLAN_UTILITIES = CommandId(40017),
    ID_FILE_OPEN_TEST = CommandId(57601),
    ID_FILE_MRU_FILE1 = CommandId(57616),  // the recent files, one id each from here
    ID_WINDOW_NEW = CommandId(57648),
    // Handled by the document.
    ID_TEST_SAVE = 4296,
    ID_TEST_EXPORT = 4306,
    ID_CHANNEL_SETUP = 4310,
    ID_TESTPLAN_EXPORT = 4340,
    ID_PRINT_CURRENT_GRAPH = 4357,
    ID_DUMP_DATA = 4359,
    ID_GRAPH_COLORS = CommandId(40000),
    ID_PRINT_REPORT = CommandId(40013),
    ID_PRINT_ALL = CommandId(40014),
    ID_PRINT_GRAPH = CommandId(40015),
    ID_FILE_PRINT = CommandId(57607),
    // A new plan document: the library's new document.
    ID_FILE_NEW = wxID_NEW,
    // Handled by the child frame.
    ID_VIEW_GRAPH = 4304,
    ID_VIEW_REPORT = 4305,
    ID_VIEW_TESTPLAN = 4308,
    // Handled by the graph view.
    ID_GRAPH_UNZOOM = CommandId(40001),
    ID_GRAPH_OVERRIDE_CT = CommandId(40002),
    ID_GRAPH_PAGE = CommandId(40008),  // the "Page" combo box
    ID_GRAPH_MANUAL_VELOCITY = CommandId(40016),
    // Carried out by the GUI library.
    ID_FILE_SAVE = wxID_SAVE,
    ID_FILE_SAVE_AS = wxID_SAVEAS,
    ID_FILE_CLOSE = wxID_CLOSE,
    ID_APP_EXIT = wxID_EXIT,
    ID_APP_ABOUT = wxID_ABOUT,
    ID_FILE_PRINT_SETUP = wxID_PRINT_SETUP,
};

// The ribbon's pages: "File" holds the file commands, "Home" the panels
// View, Test, Graph, Test Plan, Window and Application.
inline constexpr const char* kRibbonFilePage = "File";
inline constexpr const char* kRibbonHomePage = "Home";

enum class RibbonItemKind {
    Button,
    Toggle,
    Hybrid,    // a button with a menu of further commands beside it
    DropDown,  // a button that only opens its menu
    ComboBox,
    MenuItem,  // in the menu of the item named as parent
    RadioMenuItem,
    TabRowButton,  // the small button at the right of the page tabs
};

struct RibbonItem {
    int id;
    const char* page;
    const char* panel;
    RibbonItemKind kind;
    const char* text;
    const char* description;  // the tooltip
    const char* art;          // the picture: a stock art id of the GUI library
    int parent;               // for menu items: the id of the button that holds the menu
    // Whether the command's handler exists. Commands without one stay
    // disabled; the issue that brings a handler sets this.
    bool wired;
};

// Every item, page by page and panel by panel in ribbon order.
std::span<const RibbonItem> RibbonItems();
// The panels of a page in ribbon order.
std::span<const char* const> RibbonPanels(const char* page);
// The first item with the id; null when there is none.
const RibbonItem* FindRibbonItem(int id);
// Items of a combo box.
std::span<const char* const> GraphPageChoices();

// Commands that act on an open document (its views, printing, saving and
// exporting it, its plan's colours and channels): with no document to take
// them they are disabled.
bool NeedsDocument(int id);
