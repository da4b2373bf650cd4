#pragma once
// Where the record finds the default plan (the application's TestPlanDefault
// setting). The application installs a source at start; until then, and in
// tests that install none, there is no default plan file and the built-in
// defaults stand.

#include <functional>
#include <string>

// The path of the default plan file; empty when no source is installed.
std::string GetDefaultPlanPath();
// Installs the source (an empty function removes it).
void SetDefaultPlanPathSource(std::function<std::string()> source);
