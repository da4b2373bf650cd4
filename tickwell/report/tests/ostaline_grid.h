#pragma once
// The rows of Ostaline's shot-header grid of a shot file, for tests that set
// them beside Tickwell's forms (Ostaline's records live in a unit of their
// own).

#include <string>
#include <vector>

struct OstalineGridRow {
    std::string group;
    std::string name;
    std::string value;  // a value drawn in columns has its texts tab-separated
};

// Loads the shot as Ostaline does and builds the grid shown beside its graph;
// empty when the shot does not load.
std::vector<OstalineGridRow> OstalineGridRows(const std::string& shotPath);
