#pragma once
// The display-free half of Ostaline's file browsers (ostaOpenTest,
// ostaOpenPlan): what each lists and the cells of a file's row.

#include <string>
#include <utility>
#include <vector>

// The settings of one browser.
struct ostaBrowserLayout {
    const char* openTitle;
    const char* saveTitle;
    const char* headings;
    const char* historyKey;
    const char* listKey;     // the list's settings key; empty for the list's default
    const char* fileFilter;  // of the folder history's file browser
    // The folder's listing calls in order: a pattern, and whether the call
    // lists the sub-folders (1) or the matching files (0).
    std::vector<std::pair<const char*, int>> fills;
};

const ostaBrowserLayout& TestBrowserLayout();
const ostaBrowserLayout& PlanBrowserLayout();

// The cells (UTF-8) of a shot file's row (Filename, Date, Type, Location, Circuit,
// Manufacturer, Model); false for a file that is no shot.
bool ShotRowCells(const std::string& path, std::vector<std::string>& cells);
// The cells of a plan file's row (Filename, Manufacturer, Model, Comment);
// false for a file that is no plan.
bool PlanRowCells(const std::string& path, std::vector<std::string>& cells);
