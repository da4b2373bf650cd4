#pragma once
// Ostaline's XML and Excel reports of a shot file, for tests that set them
// beside Tickwell's forms (Ostaline's records live in a unit of their own).

#include <string>

// Loads the shot as Ostaline does and writes its XML report and workbook; true
// when both were written.
bool WriteOstalineReports(const std::string& shotPath, const std::string& xmlPath, const std::string& excelPath);
