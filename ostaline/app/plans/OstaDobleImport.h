#pragma once
// Converting Doble test plans (.pln binary, .tdrx XML) into plans of the
// test-plan folder, as the "Convert Doble Test Plans" command does.

#include <string>
#include <vector>

// The file-open filter of the command.
inline constexpr char kDoblePlanFilter[] = "Dobel test plans (*.tdrx) |*.tdrx|Dobel test plans (*.pln) |*.pln";

// The plan a source becomes: its file name cut before the first '.', with
// ".set", in the plan folder ("a.b.pln" gives "<folder>/a.set").
std::string DobleImportTarget(const std::string& source, const std::string& planFolder);

// Converts each source in order, each with a fresh record: a path containing
// ".tdrx" (as written, lower case) goes to the XML converter, any other to the
// binary one. The converters tell the user of their own failures. Returns
// the closing message, "Test plans converted and imported to <folder>".
std::string ConvertDoblePlans(const std::vector<std::string>& sources, const std::string& planFolder);
