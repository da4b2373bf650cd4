#pragma once
// Tickwell's command ids and the main frame's menu (shown while no document
// is open): every item in menu order with its text, its prompt and whether
// its handler exists. Commands without a handler yet stay disabled; the work
// that brings a handler sets `wired`.
//
// The product's commands keep the ids of the program's resources (shifted by
// MenuId); commands the GUI library carries out itself use its stock ids.

#include <wx/defs.h>

#include <span>

// The menus of this GUI library take ids below 32767 only, so each command's
// resource id is shifted down by this much.
inline constexpr int kMenuIdOffset = 10000;
constexpr int MenuId(int resourceId) { return resourceId - kMenuIdOffset; }

enum TimerCommandId : int {
    ID_GRAPH_COLOR = MenuId(32772),
    ID_CONTACT_THRESHOLD = MenuId(32773),  // no menu item sends it
    ID_CHANNEL_DISPLAY = MenuId(32774),
    ID_SHOT_DESCRIPTION = MenuId(32777),
    ID_USE_TEST_PLAN = MenuId(32778),
    ID_PRINT_TEST_PLAN = MenuId(32779),
    ID_SYSTEM_SETUP = MenuId(32780),
    ID_SET_SHOT_FOLDER = MenuId(32781),
    ID_SET_PLAN_FOLDER = MenuId(32782),  // no menu item sends it
    ID_CHECK_TIMER_CONNECTION = MenuId(32784),
    ID_CHECK_TRANSDUCER = MenuId(32785),
    ID_DUMP_CHANNEL = MenuId(32787),
    ID_TOGGLE_RESISTOR_FLAG = MenuId(32788),
    ID_CONTACT_OPEN = MenuId(32792),
    ID_CONTACT_CLOSE = MenuId(32793),
    ID_TIME_BREAKER = MenuId(32794),
    ID_SAVE_TEST_PLAN = MenuId(32798),
    ID_DELETE_TEST_PLAN = MenuId(32800),
    ID_COPY_TEST_RECORD = MenuId(32801),
    ID_RECALL_TEST_RECORD = MenuId(32802),
    ID_RENAME_TEST_RECORD = MenuId(32803),
    ID_DELETE_TEST_RECORD = MenuId(32804),
    ID_MERGE_TEST_RECORD = MenuId(32805),
    ID_COPY_SHOTS_FROM_FLOPPY = MenuId(32791),
    ID_UNIT_ENGLISH = MenuId(32808),
    ID_UNIT_METRIC = MenuId(32809),
    ID_MANUAL_OVERRIDE = MenuId(32810),
    ID_TRAVEL_LIMIT_OPEN = MenuId(32811),
    ID_TRAVEL_LIMIT_CLOSE = MenuId(32812),
    ID_ANALYSIS_POINT_OPEN = MenuId(32817),
    ID_ANALYSIS_POINT_CLOSE = MenuId(32818),
    ID_DUMP_SHOT_DATA = MenuId(32820),
    ID_APPLICATION_SETUP = MenuId(32823),
    ID_COPY_TEST_PLAN = MenuId(32825),
    ID_RETRIEVE_SHOTS = MenuId(32828),
    ID_RETRIEVE_TEST_PLAN = MenuId(32829),
    ID_TRANSFER_TEST_PLAN = MenuId(32830),
    ID_CREATE_TEST_PLAN = MenuId(32832),
    ID_MODIFY_TEST_PLAN = MenuId(32833),
    ID_OVERLAY_TEST_RECORDS = MenuId(32834),
    ID_RETRIEVE_LAST_SHOT = MenuId(32835),
    ID_RETRIEVE_SHOTS_TO_FOLDER = MenuId(32838),
    ID_EXPLORE_SHOT_FOLDER = MenuId(32839),
    ID_EXPLORE_PLAN_FOLDER = MenuId(32840),
    ID_IMPORT_DOBLE_PLAN = MenuId(32841),
    ID_ROTARY_ENCODER = MenuId(32843),
    ID_LIVE_TIME = MenuId(32844),
    ID_DEAD_TIME = MenuId(32845),
    ID_EXPORT_TEST_RECORD_EXCEL = MenuId(32847),
    ID_UNIT_DEGREES = MenuId(32856),
    // The document menu's own commands.
    ID_SCALE_TO_FIT = MenuId(32771),
    ID_GRAPH_RESULTS = MenuId(32815),
    ID_PRINT_TABULATED = MenuId(32821),
    ID_PRINT_GRAPHIC = MenuId(32822),
    ID_SHOW_RESISTOR_THRESHOLDS = MenuId(32824),
    ID_COPY_PLAN_FROM_FLOPPY = MenuId(32826),
    ID_EXPORT_TEXT = MenuId(32842),
    ID_OVERWRITE_TEST = MenuId(32850),
    ID_SAVE_TEST_AS = MenuId(32851),
    ID_PRINT_ALL = MenuId(32855),
    ID_UNZOOM = MenuId(32857),
    ID_TEST_EXPORT = MenuId(32858),
    ID_MEASURE_MODE = MenuId(32859),
    // A new window on the active document (the program's resources have no id of its own for it here).
    ID_WINDOW_NEW = wxID_HIGHEST + 1,
    // Carried out by the GUI library.
    ID_FILE_NEW = wxID_NEW,
    ID_FILE_CLOSE = wxID_CLOSE,
    ID_FILE_SAVE = wxID_SAVE,
    ID_FILE_SAVE_AS = wxID_SAVEAS,
    ID_FILE_PRINT = wxID_PRINT,
    ID_FILE_PRINT_PREVIEW = wxID_PREVIEW,
    ID_WINDOW_CASCADE = wxID_MDI_WINDOW_CASCADE,
    ID_WINDOW_TILE = wxID_MDI_WINDOW_TILE_HORZ,
    ID_WINDOW_ARRANGE = wxID_MDI_WINDOW_ARRANGE_ICONS,
    ID_FILE_PRINT_SETUP = wxID_PRINT_SETUP,
    ID_APP_EXIT = wxID_EXIT,
    ID_APP_ABOUT = wxID_ABOUT,
};

enum class MenuEntryKind {
    Item,
    Separator,
    PopupBegin,  // opens a submenu titled `text`; the entries up to its PopupEnd are inside
    PopupEnd,
};

struct MenuEntry {
    MenuEntryKind kind;
    int id;              // items only
    const char* text;    // items and popups; "\t" starts the accelerator
    const char* prompt;  // the item's help text; empty when it has none
    bool wired;          // items only: whether the command has a handler
};

// The menu bar shown while no document is open: top-level popups, and
// top-level commands, each of which the frame shows as a menu of its own
// holding that one command (a menu bar here holds menus only).
std::span<const MenuEntry> NoDocumentMenu();
// The menu bar shown while a document is open, in the same form.
std::span<const MenuEntry> DocumentMenu();
// The first item with the id, looked up in the no-document menu first (so
// a command on both menus takes its `wired` from there); null when there is none.
const MenuEntry* FindMenuItem(int id);

// The accelerators of the main frame: Ctrl+O, Ctrl+G, Ctrl+S, Ctrl+P, Ctrl+N.
struct AcceleratorEntry {
    int flags;    // wxACCEL_CTRL ...
    int keyCode;  // 'O' ...
    int id;
};
std::span<const AcceleratorEntry> MainAccelerators();

// Whether the command reads, shows again or writes the active document's
// plan, shot or pages, so that what is typed in its forms is stored first
// and a value a form refuses stops it: every command of the menus and keys
// but those that only open, copy or remove files, choose folders, ask about
// the program, close (Close and Exit ask about the edits themselves) or
// change only how the graph is viewed.
bool CommandReadsActiveDocument(int id);
