/*
 * Holds the ribbon's whole content as constant tables. Each command has one row giving its page,
 * panel, kind, text, tooltip, stock art id, parent button and wired flag. There are also the panel
 * names of each page and the graph page choices. The accessors return spans over these static
 * arrays, so callers read them in table order, which is ribbon order, and the views stay valid for
 * the whole run. Menu items find their button through the parent id, so a Hybrid or DropDown row
 * must exist with the id its menu items name. NeedsDocument is a separate id list, kept apart from
 * the table.
 */
#include "ostaline/app/shell/OstaCommands.h"

#include <array>
#include <cstring>

namespace {

using K = RibbonItemKind;
// Short aliases so the rows fit on one line; they point at the header's page names, and the
// lookups below compare those names by content.
constexpr const char* F = kRibbonFilePage;
constexpr const char* H = kRibbonHomePage;

// Panel names per page in ribbon order; each row of kItems names its panel with one of these same
// strings.
constexpr std::array<const char*, 1> kFilePanels{"File"};
constexpr std::array<const char*, 6> kHomePanels{"View", "Test", "Graph", "Test Plan", "Window", "Application"};
// The page combo box's six choices, in the order the combo lists them.
constexpr std::array<const char*, 6> kGraphPages{"1", "2", "3", "4", "Current", "Resistance"};

// clang-format off
constexpr RibbonItem kItems[] = {
    // File
    {ID_FILE_NEW, F, "File", K::Button, "&New", "Create a new test plan", "wxART_NEW", 0, true},
    {ID_FILE_OPEN_TEST, F, "File", K::Button, "&Open...", "Open a test", "wxART_FILE_OPEN", 0, true},
    {ID_FILE_MRU_MENU, F, "File", K::DropDown, "Recent Files", "Open a recently used test", "wxART_HELP_BOOK", 0, true},
    {ID_FILE_SAVE, F, "File", K::Button, "&Save", "Save the active document", "wxART_FILE_SAVE", 0, true},
    {ID_FILE_SAVE_AS, F, "File", K::Button, "Save &As...", "Save the active document under a new name", "wxART_FILE_SAVE_AS", 0, true},
    {ID_FILE_PRINT, F, "File", K::Hybrid, "Print", "Print the active document", "wxART_PRINT", 0, true},
    {ID_PRINT_GRAPH, F, "File", K::MenuItem, "Print Graph", "Print the graph pages", nullptr, ID_FILE_PRINT, true},
    {ID_PRINT_REPORT, F, "File", K::MenuItem, "Print Report", "Print the report", nullptr, ID_FILE_PRINT, true},
    {ID_PRINT_ALL, F, "File", K::MenuItem, "Print All", "Print the report and the graph pages", nullptr, ID_FILE_PRINT, true},
    {ID_PRINT_CURRENT_GRAPH, F, "File", K::MenuItem, "Print Current Graph", "Print the graph page on the screen", nullptr, ID_FILE_PRINT, true},
    {ID_TEST_UTILITIES, F, "File", K::Button, "Browse Tests", "Show the test folder", "wxART_FOLDER_OPEN", 0, true},
    {ID_TESTPLAN_UTILITIES, F, "File", K::Button, "Browse Test Plans", "Show the test plan folder", "wxART_FOLDER", 0, true},
    {ID_FILE_CLOSE, F, "File", K::Button, "&Close", "Close the active document", "wxART_CLOSE", 0, true},
    {ID_APP_EXIT, F, "File", K::Button, "E&xit", "Quit the application", "wxART_QUIT", 0, true},
    // Home: View
    {ID_VIEW_GRAPH, H, "View", K::Button, "Graph", "Show the graph pages", "wxART_REPORT_VIEW", 0, true},
    {ID_VIEW_REPORT, H, "View", K::Button, "Report", "Show the test report", "wxART_HELP_PAGE", 0, true},
    {ID_VIEW_TESTPLAN, H, "View", K::Button, "Test Plan", "Show the test plan", "wxART_LIST_VIEW", 0, true},
    // Home: Test
    {ID_TEST_OPEN, H, "Test", K::Button, "Open", "Open a test", "wxART_FILE_OPEN", 0, true},
    {ID_TEST_RUN, H, "Test", K::Button, "Run", "Time a breaker operation", "wxART_EXECUTABLE_FILE", 0, true},
    {ID_TEST_DOWNLOAD, H, "Test", K::Button, "Download from Device", "Download tests from the instrument", "wxART_GO_DOWN", 0, true},
    {ID_TEST_OVERLAY, H, "Test", K::Button, "Overlay", "Overlay two tests", "wxART_COPY", 0, true},
    {ID_TEST_SAVE, H, "Test", K::Button, "Save", "Save the test", "wxART_FILE_SAVE", 0, true},
    {ID_TEST_EXPORT, H, "Test", K::Button, "Export", "Export the test report", "wxART_GO_FORWARD", 0, true},
    {ID_MERGE_TESTS, H, "Test", K::Button, "Merge Test Records", "Merge tests into one record", "wxART_PASTE", 0, true},
    {ID_DUMP_DATA, H, "Test", K::Button, "Dump Data", "Show the samples of the test", "wxART_NORMAL_FILE", 0, true},
    {ID_TEST_UTILITIES, H, "Test", K::Button, "Utilities", "Show the test folder", "wxART_FOLDER_OPEN", 0, true},
    // Home: Graph
    {ID_GRAPH_UNZOOM, H, "Graph", K::Button, "UnZoom 1:1", "Show the whole graph", "wxART_FULL_SCREEN", 0, true},
    {ID_GRAPH_OVERRIDE_CT, H, "Graph", K::Button, "Override CT F8", "Override a contact time", "wxART_EDIT", 0, true},
    {ID_GRAPH_MANUAL_VELOCITY, H, "Graph", K::Toggle, "Manual Velocity", "Measure the velocity between two cursors", "wxART_TICK_MARK", 0, true},
    {ID_CHANNEL_SETUP, H, "Graph", K::Button, "Channel Setup", "Choose the channels of each graph page", "wxART_HELP_SETTINGS", 0, true},
    {ID_GRAPH_COLORS, H, "Graph", K::Button, "Colors", "Choose the channel colours", "wxART_TIP", 0, true},
    {ID_GRAPH_PAGE, H, "Graph", K::ComboBox, "Page", "Choose the graph page", nullptr, 0, true},
    // Home: Test Plan
    {ID_TESTPLAN_NEW, H, "Test Plan", K::Button, "New", "Create a new test plan", "wxART_NEW", 0, true},
    {ID_TESTPLAN_OPEN, H, "Test Plan", K::Button, "Modify Plan", "Open a test plan for editing", "wxART_EDIT", 0, true},
    {ID_TESTPLAN_IMPORT, H, "Test Plan", K::Button, "Use Plan", "Make a test plan the current plan", "wxART_TICK_MARK", 0, true},
    {ID_TESTPLAN_DOWNLOAD, H, "Test Plan", K::Button, "Download from Device", "Download test plans from the instrument", "wxART_GO_DOWN", 0, true},
    {ID_TESTPLAN_UPLOAD, H, "Test Plan", K::Button, "Upload to Device", "Upload test plans to the instrument", "wxART_GO_UP", 0, true},
    {ID_TESTPLAN_EXPORT, H, "Test Plan", K::Button, "Export Plan", "Export the test plan", "wxART_GO_FORWARD", 0, true},
    {ID_DOBLE_IMPORT, H, "Test Plan", K::Button, "Convert Doble Test Plans", "Convert Doble test plans into test plans", "wxART_REDO", 0, true},
    {ID_TESTPLAN_UTILITIES, H, "Test Plan", K::Button, "Utilities", "Show the test plan folder", "wxART_FOLDER", 0, true},
    // Home: Window
    {ID_WINDOW_MANAGER, H, "Window", K::Hybrid, "Windows", "Manage the open windows", "wxART_LIST_VIEW", 0, true},
    {ID_WINDOW_NEW, H, "Window", K::MenuItem, "&New Window", "Open another window on the active document", nullptr, ID_WINDOW_MANAGER, true},
    // Home: Application
    {ID_APPLICATION_SETTINGS, H, "Application", K::Button, "Settings", "Change the application settings", "wxART_HELP_SETTINGS", 0, true},
    {ID_VIEW_APPLOOK_MENU, H, "Application", K::DropDown, "Style", "Change the visual style", "wxART_TIP", 0, true},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, H, "Application", K::RadioMenuItem, "Office 2007 (&Blue Style)", "", nullptr, ID_VIEW_APPLOOK_MENU, true},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, H, "Application", K::RadioMenuItem, "Office 2007 (B&lack Style)", "", nullptr, ID_VIEW_APPLOOK_MENU, true},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, H, "Application", K::RadioMenuItem, "Office 2007 (&Silver Style)", "", nullptr, ID_VIEW_APPLOOK_MENU, true},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, H, "Application", K::RadioMenuItem, "Office 2007 (&Aqua Style)", "", nullptr, ID_VIEW_APPLOOK_MENU, true},
    {ID_VIEW_APPLOOK_WINDOWS_7, H, "Application", K::RadioMenuItem, "Win&dows 7", "", nullptr, ID_VIEW_APPLOOK_MENU, true},
    // About: no text, at the right of the page tabs
    {ID_APP_ABOUT, H, "", K::TabRowButton, "", "About Ostaline", nullptr, 0, true},
};
// clang-format on

}  // namespace

// The span's length comes from the array's row count, so adding a row needs no other change here.
std::span<const RibbonItem> RibbonItems() { return kItems; }

// Compares by content with strcmp, so a page name built at run time matches as well as the
// constants do; page must be a non-null, NUL-terminated string.
std::span<const char* const> RibbonPanels(const char* page) {
    if (std::strcmp(page, kRibbonFilePage) == 0) return kFilePanels;
    if (std::strcmp(page, kRibbonHomePage) == 0) return kHomePanels;
    // Any other page name gives an empty span, so a caller's loop over the panels does nothing.
    return {};
}

// Linear scan in table order that returns the first row with the id. Some ids sit on two rows:
// ID_TEST_UTILITIES is both the File page's "Browse Tests" and the Test panel's "Utilities". This
// returns the File row, with text "Browse Tests", and ID_TESTPLAN_UTILITIES behaves the same way.
// Moving the File rows behind the Home rows would change what callers get.
const RibbonItem* FindRibbonItem(int id) {
    for (const RibbonItem& item : kItems) {
        if (item.id == id) return &item;
    }
    // Ids without a row give null, for example ID_FILE_PRINT_SETUP, ID_TOOLS_OPTIONS and each
    // recent-file id from ID_FILE_MRU_FILE1 on.
    return nullptr;
}

// Same static-span rule as RibbonItems; the choices live only here, since the ID_GRAPH_PAGE row
// carries no choices.
std::span<const char* const> GraphPageChoices() { return kGraphPages; }

// A fixed switch rather than a flag in the table, so a new document command has to be added here
// as well as to kItems. The Print hybrid and each of its four menu items are listed, so the whole
// print menu follows the document. The library-run ids such as ID_FILE_SAVE and ID_FILE_CLOSE are
// not listed and return false.
bool NeedsDocument(int id) {
    switch (id) {
    case ID_FILE_PRINT:
    case ID_PRINT_GRAPH:
    case ID_PRINT_REPORT:
    case ID_PRINT_ALL:
    case ID_PRINT_CURRENT_GRAPH:
    case ID_VIEW_GRAPH:
    case ID_VIEW_REPORT:
    case ID_VIEW_TESTPLAN:
    case ID_TEST_SAVE:
    case ID_TEST_EXPORT:
    case ID_DUMP_DATA:
    case ID_GRAPH_UNZOOM:
    case ID_GRAPH_OVERRIDE_CT:
    case ID_GRAPH_MANUAL_VELOCITY:
    case ID_GRAPH_PAGE:
    case ID_CHANNEL_SETUP:
    case ID_GRAPH_COLORS:
    case ID_TESTPLAN_EXPORT: return true;
    // Unknown ids, including ones with no ribbon row, also land here as false.
    default: return false;
    }
}
