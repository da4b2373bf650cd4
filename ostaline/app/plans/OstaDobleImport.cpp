/*
 * Converts Doble test plans into ".set" plans in a plan folder and reports what became of each
 * one. DobleImportTarget names the output, ConvertDoblePlans walks the sources in order, asks
 * before overwriting and picks the XML or binary converter, and records one result per source it
 * reached. DobleImportSummary turns those results into the closing text, and
 * ConvertAndReportDoblePlans chains the two and shows that text. The only state passed between
 * steps is the vector of results.
 */
#include "ostaline/app/plans/OstaDobleImport.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace {

// The extension is compared case-blind, so "A.TDRX" takes the XML path too.
bool IsXmlPlan(const std::string& source) { return EqualsNoCase(GetExtension(source), ".tdrx"); }

}  // namespace

std::string DobleImportTarget(const std::string& source, const std::string& planFolder) {
    std::string name = GetFileNameOfPath(source);
    // The cut is at the first '.', not the last: "a.b.pln" gives "a.set", a name with no '.' keeps
    // all of it, and ".pln" gives ".set".
    name = name.substr(0, name.find('.')) + ".set";
    return JoinPath(planFolder, name);
}

std::vector<DobleImportResult> ConvertDoblePlans(const std::vector<std::string>& sources,
                                                 const std::string& planFolder) {
    using Outcome = DobleImportResult::Outcome;
    std::vector<DobleImportResult> results;
    for (const std::string& source : sources) {
        // Each result starts as Failed, so it only changes when the user keeps the existing plan
        // or a converter reports success.
        DobleImportResult result{source, DobleImportTarget(source, planFolder), Outcome::Failed};
        std::error_code error;
        // The error_code overload does not throw, and a check that errs counts as "not there", so
        // the file is converted without a question.
        if (std::filesystem::exists(result.target, error)) {
            const std::string question = platform::NameForDisplay(GetFileNameOfPath(result.target)) +
                                         " already exists in " + platform::NameForDisplay(planFolder) +
                                         ".\n\nOverwrite it with the plan converted from " +
                                         platform::NameForDisplay(GetFileNameOfPath(source)) + "?";
            const platform::MsgAnswer answer =
                platform::Ui().MessageBox(hcGetApp().AppTitle(), question, platform::MsgButtons::YesNoCancel,
                                          platform::MsgIcon::Question, platform::MsgAnswer::Yes);
            // Cancel leaves the loop before this source's result is pushed, so the current source
            // and any later ones are absent from the results.
            if (answer == platform::MsgAnswer::Cancel) break;
            if (answer == platform::MsgAnswer::No) {
                result.outcome = Outcome::Kept;
                results.push_back(result);
                continue;
            }
        }
        auto record = std::make_unique<ostaGlobals>();  // a fresh record, on the heap for its size
        // Any non-zero return from a converter counts as converted.
        const int converted = IsXmlPlan(source) ? record->ConvertDobleXmlPlan(source, result.target)
                                                : record->ConvertDoblePlan(source, result.target);
        result.outcome = converted ? Outcome::Converted : Outcome::Failed;
        results.push_back(result);
    }
    return results;
}

std::string DobleImportSummary(const std::vector<DobleImportResult>& results, const std::string& planFolder) {
    using Outcome = DobleImportResult::Outcome;
    // count_if yields a signed difference type, hence the cast to long in the comparison below.
    const auto converted = std::count_if(results.begin(), results.end(),
                                         [](const DobleImportResult& r) { return r.outcome == Outcome::Converted; });
    const std::string folder = platform::NameForDisplay(planFolder);
    const auto shown = [](const std::string& path) { return platform::NameForDisplay(GetFileNameOfPath(path)); };
    std::string text;
    // An empty vector takes the counted form, giving "0 of 0 test plans converted…"; with 2 of 3
    // converted it reads "2 of 3 test plans converted and imported to <folder>".
    if (!results.empty() && converted == static_cast<long>(results.size())) {
        text = "Test plans converted and imported to " + folder;
    } else {
        text = std::to_string(converted) + " of " + std::to_string(results.size()) +
               " test plans converted and imported to " + folder;
    }
    text += "\n";
    for (const DobleImportResult& result : results) {
        text += "\n" + shown(result.source) + ": ";
        switch (result.outcome) {
        case Outcome::Converted: text += "converted to " + shown(result.target); break;
        case Outcome::Kept: text += "not converted, the existing " + shown(result.target) + " kept"; break;
        case Outcome::Failed: text += "not converted"; break;
        }
    }
    return text;
}

void ConvertAndReportDoblePlans(const std::vector<std::string>& sources, const std::string& planFolder) {
    const std::vector<DobleImportResult> results = ConvertDoblePlans(sources, planFolder);
    // An empty source list also yields no results, so nothing is shown for it either.
    if (results.empty()) return;  // cancelled at the first question
    const bool allConverted = std::all_of(results.begin(), results.end(), [](const DobleImportResult& r) {
        return r.outcome == DobleImportResult::Outcome::Converted;
    });
    platform::Ui().MessageBox(hcGetApp().AppTitle(), DobleImportSummary(results, planFolder), platform::MsgButtons::Ok,
                              allConverted ? platform::MsgIcon::Information : platform::MsgIcon::Warning);
}
