#pragma once
// Converting Doble test plans (.pln binary, .tdrx XML) into plans of the
// test-plan folder, as the "Convert Doble Test Plans" command does.

#include <string>
#include <vector>

// The file-open filter of the command; the chooser matches it case-blind
// (CaseBlindWildcard), so X.TDRX and Y.PLN are listed too.
inline constexpr char kDoblePlanFilter[] =
    "Dobel test plans (*.tdrx) |*.tdrx|Dobel test plans (*.pln) |*.pln|All files (*.*)|*";

// The plan a source becomes: its file name cut before the first '.', with
// ".set", in the plan folder ("a.b.pln" gives "<folder>/a.set").
std::string DobleImportTarget(const std::string& source, const std::string& planFolder);

// What became of one source.
struct DobleImportResult {
    enum class Outcome { Converted, Failed, Kept };  // Kept: the existing plan was not overwritten
    std::string source;
    std::string target;
    Outcome outcome = Outcome::Failed;
};

// Converts each source in order, each with a fresh record: a file name ending
// in ".tdrx" in any case goes to the XML converter, any other to the binary
// one; the converters tell the user why a file failed. Before a plan that
// exists is overwritten the user is asked: No keeps it, Cancel stops the
// whole conversion (the sources not reached get no result).
std::vector<DobleImportResult> ConvertDoblePlans(const std::vector<std::string>& sources,
                                                 const std::string& planFolder);

// The closing message: "Test plans converted and imported to <folder>" when
// every source was converted, else how many were; then one line per source.
std::string DobleImportSummary(const std::vector<DobleImportResult>& results, const std::string& planFolder);

// The command after its chooser: converts the sources, then shows the
// closing message, with a warning icon unless every source was converted.
// Nothing is shown when the user cancelled at the first question.
void ConvertAndReportDoblePlans(const std::vector<std::string>& sources, const std::string& planFolder);
