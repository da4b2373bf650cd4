#pragma once
// The Import Doble Test Plan command without its file chooser: each chosen
// .pln file becomes a .SET plan of the same name in the setup folder.

#include <string>
#include <vector>

inline constexpr char kDoblePlanFilter[] = "Dobel test plans (*.pln) |*.pln";

// The plan a .pln becomes: its file name (after the last '/' or '\') with
// "set" after its last '.', in setupFolder; a name without '.' gets ".set".
// A plan there whose name differs only in letter case is the one meant.
std::string DoblePlanTarget(const std::string& source, const std::string& setupFolder);
// Imports each source in order into g_setupFolder (each import tells the user
// of its own failure and the next goes on), then empties the plan list cache.
// A plan there is replaced only after the user's Yes (or Yes to All of
// several); No keeps it, Cancel ends the import.
void ImportDoblePlans(const std::vector<std::string>& sources);
