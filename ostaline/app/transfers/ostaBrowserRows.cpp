#include "ostaline/app/transfers/ostaBrowserRows.h"

#include <algorithm>
#include <memory>

#include "framework/util/hcPaths.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/text/cp1252.h"

namespace {

constexpr std::size_t kShotCells = 7;
constexpr std::size_t kPlanCells = 4;

// The cells of a summary line, in UTF-8: its first count TAB-separated
// fields (missing ones empty). The line begins with the file's name, which
// may hold TABs of its own: the first cell is the name whole, as shown
// (NameForDisplay); the other fields are the record's Windows-1252 texts.
std::vector<std::string> RowCells(const std::string& line, const std::string& path, std::size_t count) {
    const std::string fileName = GetFileNameOfPath(path);
    std::size_t nameTabs = static_cast<std::size_t>(std::count(fileName.begin(), fileName.end(), '\t'));
    std::vector<std::string> fields;
    std::size_t start = 0;
    std::size_t from = 0;
    while (fields.size() < count) {
        const std::size_t tab = line.find('\t', from);
        from = tab + 1;
        if (fields.empty() && tab != std::string::npos && nameTabs > 0) {
            --nameTabs;  // inside the name
            continue;
        }
        const std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        fields.push_back(fields.empty() ? platform::NameForDisplay(field) : platform::Cp1252ToUtf8(field));
        if (tab == std::string::npos) break;
        start = from;
    }
    fields.resize(count);
    return fields;
}

}  // namespace

const ostaBrowserLayout& TestBrowserLayout() {
    static const ostaBrowserLayout layout{
        "Open Test", "Save Test",
        "Filename,120;Date,25;Type,25;Location,75;Circuit,150;Manufacturer,150;Model,150",
        "OpenTest", "",
        "Test Records (*.dat)|*.dat|All Files (*.*)|*.*||",
        {{"*.dat", 0}, {"rec_*.", 0}, {"*.*", 1}}};
    return layout;
}

const ostaBrowserLayout& PlanBrowserLayout() {
    static const ostaBrowserLayout layout{
        "Select Test Plan(s)", "Save Test Plan",
        "Filename,120;Manufacturer,150;Model,150;Comment,150",
        "OpenTestPlan", "OpenTestPlan",
        "Test Plans (*.set)|*.set|All Files (*.*)|*.*||",
        {{"*.set", 0}, {"*.*", 1}, {"plan_*.", 0}}};
    return layout;
}

bool ShotRowCells(const std::string& path, std::vector<std::string>& cells) {
    // A test object is large: on the heap.
    auto test = std::make_unique<ostaTest>();
    std::string line;
    if (!test->GetShotSummary(path, line)) return false;
    cells = RowCells(line, path, kShotCells);
    return true;
}

bool PlanRowCells(const std::string& path, std::vector<std::string>& cells) {
    std::string line;
    if (!ostaGlobals::GetPlanSummary(path, line)) return false;
    cells = RowCells(line, path, kPlanCells);
    return true;
}
