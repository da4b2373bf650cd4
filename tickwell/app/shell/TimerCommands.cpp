/*
 * Holds Tickwell's two menu bars and its main accelerators as compile-time constant tables, and
 * answers two questions about command ids. Each menu table is a flat list read in order, where a
 * PopupBegin opens a submenu that the next matching PopupEnd closes, so nesting comes only from
 * the order of the entries. The tables are handed out as spans over static arrays, so nothing is
 * copied or allocated, and they can be read at any time. FindMenuItem searches both tables, and
 * CommandReadsActiveDocument sorts ids by a fixed list. The file keeps no state that changes.
 */
#include "tickwell/app/shell/TimerCommands.h"

#include <wx/accel.h>

namespace {

using K = MenuEntryKind;

// clang-format off
constexpr MenuEntry kNoDocumentMenu[] = {
    {K::PopupBegin, 0, "&File", "", false},
    {K::Item, ID_RECALL_TEST_RECORD, "&Recall Test Record...\tCtrl+O", "", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_OVERLAY_TEST_RECORDS, "Overlay Test Records...", "Overlay multiple shot files", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_TIME_BREAKER, "Time Breaker", "Initiates a breaker operation", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_RETRIEVE_SHOTS, "Retrieve Test Records From Timer...", "Download shots from the KR5100", true},
    {K::Item, ID_RETRIEVE_SHOTS_TO_FOLDER, "Retrieve Test Records to Directory...", "Retrieves shots to a selected directory.", true},
    {K::Item, ID_RETRIEVE_TEST_PLAN, "Retrieve Test Plan From Timer...", "Download a test plan from the KR5100", true},
    {K::Item, ID_TRANSFER_TEST_PLAN, "Transfer Test Plan To Timer...", "Uploads a test plan to the KR5100", true},
    {K::Separator, 0, "", "", false},
    {K::PopupBegin, 0, "&Setup", "", false},
    {K::Item, ID_USE_TEST_PLAN, "Use Test Plan...", "Load a test plan from disk", true},
    {K::Item, ID_CREATE_TEST_PLAN, "Create Test Plan...", "Enter all parameters for test plan", true},
    {K::Item, ID_MODIFY_TEST_PLAN, "Modify Test Plan...", "Modifies an existing test plan", true},
    {K::Item, ID_SAVE_TEST_PLAN, "Save Test Plan...", "Save current test plan", true},
    {K::Item, ID_PRINT_TEST_PLAN, "Print Test Plan", "Print Current Test Plan", true},
    {K::Item, ID_COPY_TEST_PLAN, "Copy Test Plan...", "Copies test plan files", true},
    {K::Item, ID_DELETE_TEST_PLAN, "Delete Test Plan...", "Delete a test plan", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_GRAPH_COLOR, "Graph Color...", "Select colors for shot graphical display", true},
    {K::Item, ID_CHANNEL_DISPLAY, "Channel Display...", "Setup channel display for shot graphic display", true},
    {K::PopupBegin, 0, "&Travel Analysis", "", false},
    {K::PopupBegin, 0, "Limit Setup", "", false},
    {K::Item, ID_TRAVEL_LIMIT_OPEN, "Open...", "Display Open Travel Limit Setup Dialog", true},
    {K::Item, ID_TRAVEL_LIMIT_CLOSE, "Close...", "Display Close Travel Limit Setup Dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Analysis Point Setup", "", false},
    {K::Item, ID_ANALYSIS_POINT_OPEN, "Open...", "Display open travel analysis point setup", true},
    {K::Item, ID_ANALYSIS_POINT_CLOSE, "Close...", "Display close travel analysis point setup", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Measure Unit", "", false},
    {K::Item, ID_UNIT_ENGLISH, "English", "Use English Measure Unit", true},
    {K::Item, ID_UNIT_METRIC, "Metric", "Use Metric Measure Unit Setup", true},
    {K::Item, ID_UNIT_DEGREES, "Degrees", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_MANUAL_OVERRIDE, "Manual Override...", "Display Manual Override Dialog", true},
    {K::Item, ID_ROTARY_ENCODER, "Rotary Encoder", "Display rotary encoder setup dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Contact Analysis", "", false},
    {K::Item, ID_CONTACT_OPEN, "Open...", "Setup open contact analysis", true},
    {K::Item, ID_CONTACT_CLOSE, "Close...", "Setup close contact analysis", true},
    {K::Item, ID_LIVE_TIME, "C-O (Live Time)", "", true},
    {K::Item, ID_DEAD_TIME, "O-C (Dead Time)", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_SHOT_DESCRIPTION, "Test Record Description...", "Enter Shot Description", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Diagnostics", "", false},
    {K::Item, ID_DUMP_SHOT_DATA, "Dump Shot Data...", "Display Shot Data", true},
    {K::Item, ID_TOGGLE_RESISTOR_FLAG, "Toggle Resistor Flag", "Toggle the resistor flag in the current shot", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "System Config", "", false},
    {K::Item, ID_SYSTEM_SETUP, "System Setup...", "Edit system parameters", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_EXPLORE_SHOT_FOLDER, "Explore Shot Directory...", "Opens an explorer window for the shot directory", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_EXPLORE_PLAN_FOLDER, "Explore Test Plan Directory...", "Opens explorer window in the test plan directory.", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "&File Utilities", "", false},
    {K::Item, ID_COPY_TEST_RECORD, "Copy Test Record ...", "", true},
    {K::Item, ID_RENAME_TEST_RECORD, "RenameTest Record...", "Rename Shot Files", true},
    {K::Item, ID_DELETE_TEST_RECORD, "Delete.Test Record..", "Delete Shot Files", true},
    {K::Item, ID_MERGE_TEST_RECORD, "MergeTest Record...", "Merge shot files", true},
    {K::Item, ID_IMPORT_DOBLE_PLAN, "Import Doble Test Plan...", "Imports a Doble test plan", true},
    {K::Item, ID_EXPORT_TEST_RECORD_EXCEL, "Export Test Record to Excel", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_APPLICATION_SETUP, "Application Setup...", "Display Application Settings Dialog", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_FILE_PRINT_SETUP, "P&rint Setup...", "", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_APP_EXIT, "E&xit", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_RECALL_TEST_RECORD, "Recall Test", "", true},
    {K::Item, ID_TIME_BREAKER, "Time-CB", "Initiates a breaker operation", true},
    {K::PopupBegin, 0, "Retrieve", "", false},
    {K::Item, ID_RETRIEVE_SHOTS, "Retrieve Test Records From Timer...", "Download shots from the KR5100", true},
    {K::Item, ID_RETRIEVE_SHOTS_TO_FOLDER, "Retrieve Test Records to Directory...", "Retrieves shots to a selected directory.", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Test-Plan", "", false},
    {K::Item, ID_USE_TEST_PLAN, "Use Test Plan...", "Load a test plan from disk", true},
    {K::Item, ID_CREATE_TEST_PLAN, "Create Test Plan...", "Enter all parameters for test plan", true},
    {K::Item, ID_MODIFY_TEST_PLAN, "Modify Test Plan...", "Modifies an existing test plan", true},
    {K::Item, ID_SAVE_TEST_PLAN, "Save Test Plan...", "Save current test plan", true},
    {K::Item, ID_PRINT_TEST_PLAN, "Print Test Plan", "Print Current Test Plan", true},
    {K::Item, ID_COPY_TEST_PLAN, "Copy Test Plan...", "Copies test plan files", true},
    {K::Item, ID_DELETE_TEST_PLAN, "Delete Test Plan...", "Delete a test plan", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_RETRIEVE_TEST_PLAN, "Retrieve Test Plan From Timer...", "Download a test plan from the KR5100", true},
    {K::Item, ID_TRANSFER_TEST_PLAN, "Transfer Test Plan To Timer...", "Uploads a test plan to the KR5100", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "File-Util", "", false},
    {K::Item, ID_COPY_TEST_RECORD, "Copy Test Record ...", "", true},
    {K::Item, ID_RENAME_TEST_RECORD, "Rename Test Record...", "Rename Shot Files", true},
    {K::Item, ID_DELETE_TEST_RECORD, "Delete Test Record..", "Delete Shot Files", true},
    {K::Item, ID_MERGE_TEST_RECORD, "Merge Test Record...", "Merge shot files", true},
    {K::Item, ID_IMPORT_DOBLE_PLAN, "Import Doble Test Plan...", "Imports a Doble test plan", true},
    {K::Item, ID_EXPORT_TEST_RECORD_EXCEL, "Export Test Record to Excel", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Sys-Config", "", false},
    {K::Item, ID_SYSTEM_SETUP, "System Setup...", "Edit system parameters", true},
    {K::Item, ID_EXPLORE_SHOT_FOLDER, "Explore Shot Directory...", "Opens an explorer window for the shot directory", true},
    {K::Item, ID_EXPLORE_PLAN_FOLDER, "Explore Test Plan Directory...", "Opens explorer window in the test plan directory.", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "&Help", "", false},
    {K::Item, ID_APP_ABOUT, "&About Tickwell...", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_APP_ABOUT, "&About Tickwell...", "", true},
};
// Same form as the no-document table, with the commands that need an open shot added, such as
// Close, Save, Save As, Export Text, the print commands, Graph/Results, Display, Save-Test, Unzoom
// and Window. A command listed in several places, such as ID_TIME_BREAKER under File and again as
// the top-level Time-CB, uses the same id each time. A single handler bound to the frame for that
// id therefore serves every place it appears. An item written here with wired false, like the
// three Window arrangers, stays disabled even though wxWidgets has stock ids for it.
constexpr MenuEntry kDocumentMenu[] = {
    {K::PopupBegin, 0, "&File", "", false},
    {K::Item, ID_RECALL_TEST_RECORD, "&Recall Test Record...\tCtrl+O", "", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_FILE_CLOSE, "&Close", "Close the active document", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_OVERLAY_TEST_RECORDS, "Overlay Test Records...", "Overlay multiple shot files", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_TIME_BREAKER, "Time Breaker", "Initiates a breaker operation", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_RETRIEVE_SHOTS, "Retrieve Test Records From Timer...", "Download shots from the KR5100", true},
    {K::Item, ID_RETRIEVE_SHOTS_TO_FOLDER, "Retrieve Test Records to Directory...", "Retrieves shots to a selected directory.", true},
    {K::Item, ID_RETRIEVE_TEST_PLAN, "Retrieve Test Plan From Timer...", "Download a test plan from the KR5100", true},
    {K::Item, ID_TRANSFER_TEST_PLAN, "Transfer Test Plan To Timer...", "Uploads a test plan to the KR5100", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_FILE_SAVE, "Sa&ve Test Record\tCtrl+S", "Save the active document", true},
    {K::Item, ID_FILE_SAVE_AS, "Save Test Record &As...", "Save the active document with a new name", true},
    {K::Item, ID_EXPORT_TEXT, "&Export Text...", "Exports the test report to an ASCII file.", true},
    {K::Separator, 0, "", "", false},
    {K::PopupBegin, 0, "&Setup", "", false},
    {K::Item, ID_USE_TEST_PLAN, "Use Test Plan...", "Load a test plan from disk", true},
    {K::Item, ID_CREATE_TEST_PLAN, "Create Test Plan...", "Enter all parameters for test plan", true},
    {K::Item, ID_MODIFY_TEST_PLAN, "Modify Test Plan...", "Modifies an existing test plan", true},
    {K::Item, ID_SAVE_TEST_PLAN, "Save Test Plan...", "Save current test plan", true},
    {K::Item, ID_PRINT_TEST_PLAN, "Print Test Plan", "Print Current Test Plan", true},
    {K::Item, ID_COPY_TEST_PLAN, "Copy Test Plan...", "Copies test plan files", true},
    {K::Item, ID_DELETE_TEST_PLAN, "Delete Test Plan...", "Delete a test plan", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_GRAPH_COLOR, "Graph Color...", "Select colors for shot graphical display", true},
    {K::Item, ID_CHANNEL_DISPLAY, "Channel Display...", "Setup channel display for shot graphic display", true},
    {K::PopupBegin, 0, "&Travel Analysis", "", false},
    {K::PopupBegin, 0, "Limit Setup", "", false},
    {K::Item, ID_TRAVEL_LIMIT_OPEN, "Open...", "Display Open Travel Limit Setup Dialog", true},
    {K::Item, ID_TRAVEL_LIMIT_CLOSE, "Close...", "Display Close Travel Limit Setup Dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Analysis Point Setup", "", false},
    {K::Item, ID_ANALYSIS_POINT_OPEN, "Open...", "Display open travel analysis point setup", true},
    {K::Item, ID_ANALYSIS_POINT_CLOSE, "Close...", "Display close travel analysis point setup", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Measure Unit", "", false},
    {K::Item, ID_UNIT_ENGLISH, "English", "Use English Measure Unit", true},
    {K::Item, ID_UNIT_METRIC, "Metric", "Use Metric Measure Unit Setup", true},
    {K::Item, ID_UNIT_DEGREES, "Degrees", "", true},
    {K::Separator, 0, "", "", false},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_MANUAL_OVERRIDE, "Manual Override...", "Display Manual Override Dialog", true},
    {K::Item, ID_ROTARY_ENCODER, "Rotary Encoder", "Display rotary encoder setup dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Contact Analysis", "", false},
    {K::Item, ID_CONTACT_OPEN, "Open...", "Setup open contact analysis", true},
    {K::Item, ID_CONTACT_CLOSE, "Close...", "Setup close contact analysis", true},
    {K::Item, ID_LIVE_TIME, "C-O (Live Time)", "", true},
    {K::Item, ID_DEAD_TIME, "O-C (Dead Time)", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_SHOT_DESCRIPTION, "Test Record Description...", "Enter Shot Description", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Diagnostics", "", false},
    {K::Item, ID_DUMP_SHOT_DATA, "Dump Shot Data...", "Display Shot Data", true},
    {K::Item, ID_TOGGLE_RESISTOR_FLAG, "Toggle Resistor Flag", "Toggle the resistor flag in the current shot", true},
    {K::Item, ID_SHOW_RESISTOR_THRESHOLDS, "Resistor Thresholds...", "Displays the aotumatically calculated resistor threshold settings", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "System Config", "", false},
    {K::Item, ID_SYSTEM_SETUP, "System Setup...", "Edit system parameters", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_EXPLORE_SHOT_FOLDER, "Explore Shot Directory...", "Opens an explorer window for the shot directory", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_EXPLORE_PLAN_FOLDER, "Explore Test Plan Directory...", "Opens explorer window in the test plan directory.", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "&File Utilities", "", false},
    {K::Item, ID_COPY_TEST_RECORD, "Copy Test Record...", "", true},
    {K::Item, ID_RENAME_TEST_RECORD, "RenameTest Record...", "Rename Shot Files", true},
    {K::Item, ID_DELETE_TEST_RECORD, "Delete Test Record...", "Delete Shot Files", true},
    {K::Item, ID_MERGE_TEST_RECORD, "Merge Test Record...", "Merge shot files", true},
    {K::Item, ID_IMPORT_DOBLE_PLAN, "Import Doble Test Plan...", "Imports a Doble test plan", true},
    {K::Item, ID_TEST_EXPORT, "Test Export", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_APPLICATION_SETUP, "Application Setup...", "Display Application Settings Dialog", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_FILE_PRINT_PREVIEW, "Print Preview", "Display full pages", true},
    {K::Item, ID_PRINT_ALL, "Print All", "", true},
    {K::Item, ID_PRINT_TABULATED, "Print Tabulated", "Prints the text only report of the current shot", true},
    {K::Item, ID_PRINT_GRAPHIC, "Print Graphic", "Prints the current graphics page", true},
    {K::Item, ID_FILE_PRINT_SETUP, "P&rint Setup...", "", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_APP_EXIT, "E&xit", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_GRAPH_RESULTS, "Graph/Results", "Display graphic results", true},
    {K::Item, ID_TIME_BREAKER, "Time-CB", "Initiates a breaker operation", true},
    {K::PopupBegin, 0, "Print", "", false},
    {K::Item, ID_FILE_PRINT_PREVIEW, "Print Preview", "Display full pages", true},
    {K::Item, ID_PRINT_ALL, "Print All", "", true},
    {K::Item, ID_PRINT_TABULATED, "Print Tabulated", "Prints the text only report of the current shot", true},
    {K::Item, ID_PRINT_GRAPHIC, "Print Graphic", "Prints the current graphics page", true},
    {K::Item, ID_FILE_PRINT_SETUP, "P&rint Setup...", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Setup", "", false},
    {K::Item, ID_USE_TEST_PLAN, "Use Test Plan...", "Load a test plan from disk", true},
    {K::Item, ID_CREATE_TEST_PLAN, "Create Test Plan...", "Enter all parameters for test plan", true},
    {K::Item, ID_MODIFY_TEST_PLAN, "Modify Test Plan...", "Modifies an existing test plan", true},
    {K::Item, ID_SAVE_TEST_PLAN, "Save Test Plan...", "Save current test plan", true},
    {K::Item, ID_PRINT_TEST_PLAN, "Print Test Plan", "Print Current Test Plan", true},
    {K::Item, ID_COPY_TEST_PLAN, "Copy Test Plan...", "Copies test plan files", true},
    {K::Item, ID_COPY_PLAN_FROM_FLOPPY, "Copy Test Plan From Floppy...", "", true},
    {K::Item, ID_DELETE_TEST_PLAN, "Delete Test Plan...", "Delete a test plan", true},
    {K::Separator, 0, "", "", false},
    {K::Item, ID_GRAPH_COLOR, "Graph Color...", "Select colors for shot graphical display", true},
    {K::Item, ID_CHANNEL_DISPLAY, "Channel Display...", "Setup channel display for shot graphic display", true},
    {K::PopupBegin, 0, "&Travel Analysis", "", false},
    {K::PopupBegin, 0, "Limit Setup", "", false},
    {K::Item, ID_TRAVEL_LIMIT_OPEN, "Open...", "Display Open Travel Limit Setup Dialog", true},
    {K::Item, ID_TRAVEL_LIMIT_CLOSE, "Close...", "Display Close Travel Limit Setup Dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Analysis Point Setup", "", false},
    {K::Item, ID_ANALYSIS_POINT_OPEN, "Open...", "Display open travel analysis point setup", true},
    {K::Item, ID_ANALYSIS_POINT_CLOSE, "Close...", "Display close travel analysis point setup", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Measure Unit", "", false},
    {K::Item, ID_UNIT_ENGLISH, "English", "Use English Measure Unit", true},
    {K::Item, ID_UNIT_METRIC, "Metric", "Use Metric Measure Unit Setup", true},
    {K::Item, ID_UNIT_DEGREES, "Degrees", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_MANUAL_OVERRIDE, "Manual Override...", "Display Manual Override Dialog", true},
    {K::Item, ID_ROTARY_ENCODER, "Rotary Encoder", "Display rotary encoder setup dialog", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Contact Analysis", "", false},
    {K::Item, ID_CONTACT_OPEN, "Open...", "Setup open contact analysis", true},
    {K::Item, ID_CONTACT_CLOSE, "Close...", "Setup close contact analysis", true},
    {K::Item, ID_LIVE_TIME, "C-O (Live Time)", "", true},
    {K::Item, ID_DEAD_TIME, "O-C (Dead Time)", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_SHOT_DESCRIPTION, "Test Record Description...", "Enter Shot Description", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Display", "", false},
    {K::Item, ID_GRAPH_COLOR, "Graph Color...", "Select colors for shot graphical display", true},
    {K::Item, ID_CHANNEL_DISPLAY, "Channel Display...", "Setup channel display for shot graphic display", true},
    {K::Item, ID_MEASURE_MODE, "Measure Mode", "", true},
    {K::Item, ID_SCALE_TO_FIT, "Scale to Fit", "Scale graph to fit in window", true},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "Save-Test", "", false},
    {K::Item, ID_OVERWRITE_TEST, "Overwrite", "", true},
    {K::Item, ID_SAVE_TEST_AS, "Save As", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_UNZOOM, "Unzoom", "", true},
    {K::PopupBegin, 0, "&Window", "", false},
    {K::Item, ID_WINDOW_NEW, "&New Window", "Open another window for the active document", true},
    // The document windows are tabs of the frame: nothing to cascade, tile or arrange.
    {K::Item, ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap", false},
    {K::Item, ID_WINDOW_TILE, "&Tile", "Arrange windows as non-overlapping tiles", false},
    {K::Item, ID_WINDOW_ARRANGE, "&Arrange Icons", "Arrange icons at the bottom of the window", false},
    {K::PopupEnd, 0, "", "", false},
    {K::PopupBegin, 0, "&Help", "", false},
    {K::Item, ID_APP_ABOUT, "&About Tickwell...", "", true},
    {K::PopupEnd, 0, "", "", false},
    {K::Item, ID_APP_ABOUT, "&About Tickwell...", "", true},
};

// Each entry maps Ctrl plus an upper-case letter to a command id. Ctrl+O matches the "\tCtrl+O"
// written in the Recall item's text. Ctrl+S and Ctrl+G reach ids that only the document table
// lists. No entry in either table carries ID_FILE_PRINT or ID_FILE_NEW, so FindMenuItem returns
// null for the Ctrl+P and Ctrl+N targets.
constexpr AcceleratorEntry kMainAccelerators[] = {
    {wxACCEL_CTRL, 'O', ID_RECALL_TEST_RECORD},
    {wxACCEL_CTRL, 'G', ID_GRAPH_RESULTS},
    {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
    {wxACCEL_CTRL, 'P', ID_FILE_PRINT},
    {wxACCEL_CTRL, 'N', ID_FILE_NEW},
};
// clang-format on

}  // namespace

// The array converts to a span of its full length, so the caller sees every entry in table order.
// The span points at static storage and stays valid for the whole run; it is a view, not a copy.
std::span<const MenuEntry> NoDocumentMenu() { return kNoDocumentMenu; }

// A view over the document table, with the same lifetime as the no-document view; the two tables
// share no entries in memory.
std::span<const MenuEntry> DocumentMenu() { return kDocumentMenu; }

// Five entries, in the order they are declared; the span's size comes from the array, so adding a
// row needs no other change.
std::span<const AcceleratorEntry> MainAccelerators() { return kMainAccelerators; }

// A linear search over both tables, at most the sum of their lengths per call, returning a pointer
// into static storage that never dangles. For example, ID_FILE_SAVE is not in the no-document
// table, so the first pass finds nothing and the second returns the Save item from the document
// table.
const MenuEntry* FindMenuItem(int id) {
    // The order of this two-span list decides which duplicate wins. Because ID_TIME_BREAKER
    // appears in both tables, swapping the order would make the document table's entry answer
    // first.
    for (std::span<const MenuEntry> menu : {NoDocumentMenu(), DocumentMenu()}) {
        for (const MenuEntry& entry : menu) {
            // The kind test is needed because every separator and popup has id 0. Without it,
            // FindMenuItem(0) would return a PopupBegin, and any non-item entry carries wired
            // false.
            if (entry.kind == MenuEntryKind::Item && entry.id == id) return &entry;
        }
    }
    // Reached for ids that no item in either table carries, such as ID_CONTACT_THRESHOLD,
    // ID_SET_PLAN_FOLDER, ID_CHECK_TIMER_CONNECTION, ID_DUMP_CHANNEL, ID_RETRIEVE_LAST_SHOT and
    // ID_FILE_NEW, so callers must handle null.
    return nullptr;
}

// The listed ids return false, and every other id returns true, including any id added to
// TimerCommandId later and any unknown number. For example, ID_SAVE_TEST_PLAN is not listed and
// gives true, while ID_UNZOOM gives false. A new command that only handles files must be added
// here, or it will be treated as reading the document.
bool CommandReadsActiveDocument(int id) {
    // Case labels must be distinct constant values. The shifted resource ids, wxWidgets' stock ids
    // and wxID_HIGHEST + 1 do not collide, and a repeated label would not compile.
    switch (id) {
        // About and Exit concern the program as a whole, and Close concerns the window, so none of
        // them needs the forms' values stored first.
        case ID_APP_ABOUT:
        case ID_APP_EXIT:
        case ID_FILE_CLOSE:
        // Both open shot files chosen from disk rather than reading the shot already open.
        case ID_RECALL_TEST_RECORD:
        case ID_OVERLAY_TEST_RECORDS:
        // These three only open a folder window or pick a folder; ID_SET_SHOT_FOLDER's handler
        // stores the choice in g_shotFolder and clears the shot file list.
        case ID_EXPLORE_SHOT_FOLDER:
        case ID_EXPLORE_PLAN_FOLDER:
        case ID_SET_SHOT_FOLDER:
        case ID_SET_PLAN_FOLDER:
        // Print Setup changes printer settings only, not the pages of the active document.
        case ID_FILE_PRINT_SETUP:
        case ID_PRINT_TEST_PLAN:  // prints plan files chosen from disk
        // These work on shot files picked in their own dialogs; in the record commands each goes
        // through FileUtility with its own operation.
        case ID_COPY_TEST_RECORD:
        case ID_DELETE_TEST_RECORD:
        case ID_MERGE_TEST_RECORD:
        // This id is listed even though neither menu table carries it, so the list covers commands
        // reached by other routes as well as menu items.
        case ID_COPY_SHOTS_FROM_FLOPPY:
        case ID_EXPORT_TEST_RECORD_EXCEL:  // from the shot files chosen
        // Plan files on disk, not the plan held by the active document.
        case ID_COPY_TEST_PLAN:
        case ID_DELETE_TEST_PLAN:
        case ID_COPY_PLAN_FROM_FLOPPY:
        case ID_IMPORT_DOBLE_PLAN:
        // These three change only how the graph is viewed, so no typed value has to be stored or
        // checked before they run.
        case ID_MEASURE_MODE:
        case ID_SCALE_TO_FIT:
        case ID_UNZOOM:
        // Window arranging, whose items the document table already leaves disabled with wired
        // false.
        case ID_WINDOW_CASCADE:
        case ID_WINDOW_TILE:
        case ID_WINDOW_ARRANGE:
            return false;
        default:
            // For example, ID_CHECK_TIMER_CONNECTION falls here, and its handler copies the
            // current plan into g_testPlan before opening the connection dialog.
            return true;
    }
}
