#include "ostaline/app/transfers/ostaBrowserRows.h"

#include <memory>

#include "ostaline/records/reports/ostaTest.h"

namespace {

constexpr std::size_t kShotCells = 7;
constexpr std::size_t kPlanCells = 4;

// The first count TAB-separated fields of a summary line; missing ones empty.
std::vector<std::string> SplitFields(const std::string& line, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() < count) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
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
    cells = SplitFields(line, kShotCells);
    return true;
}

bool PlanRowCells(const std::string& path, std::vector<std::string>& cells) {
    std::string line;
    if (!ostaGlobals::GetPlanSummary(path, line)) return false;
    cells = SplitFields(line, kPlanCells);
    return true;
}
