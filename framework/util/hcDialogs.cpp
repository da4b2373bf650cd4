/*
 * Thin wrappers over the UI services for choosing a folder or a plan file and for showing a folder
 * in the desktop, plus the conversion of Windows file filters into the chooser's form.
 */
#include "framework/util/hcDialogs.h"

#include "framework/util/hcMessages.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

int BrowseForFolder(const std::string& startFolder, std::string& out, const std::string& title) {
    auto chosen = platform::Ui().ChooseFolder(title, startFolder);
    // An empty result means the user cancelled, and out keeps its old value.
    if (!chosen) return 0;
    out = *chosen;
    return 1;
}

int OpenTestPlanDialog(const std::string& initialFolder, std::string& out,
                       std::string_view filter) {
    platform::FileChooserRequest request;
    request.title = "Open";
    request.folder = initialFolder;
    request.defaultExt = "set";
    request.wildcard = ConvertFileFilter(filter);
    auto chosen = platform::Ui().ChooseFile(request);
    if (!chosen) return 0;
    out = *chosen;
    return 1;
}

std::string ConvertFileFilter(std::string_view windowsFilter) {
    std::string filter(windowsFilter);
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    // "*.*" on Windows matches every name, with or without a dot.
    for (std::size_t at = filter.find("*.*"); at != std::string::npos; at = filter.find("*.*", at)) {
        // A match counts only when the pattern ends there. After a replacement the search resumes
        // at the single '*', which cannot match again, and a partial match skips its three
        // characters. For example, "All|*.*||" loses its trailing bars, then its final "*.*"
        // becomes "*", giving "All|*".
        bool wholePattern = (at + 3 == filter.size() || filter[at + 3] == '|' || filter[at + 3] == ';');
        if (wholePattern) filter.replace(at, 3, "*");
        else at += 3;
    }
    return filter;
}

void BrowseFolderInFileManager(const std::string& folder) {
    // The callback holds its own copy of the folder, so the copy stays valid if the callback runs
    // after this function has returned.
    platform::Ui().OpenWithDesktop(folder, [folder] {
        ShowWarning("Cannot open the folder %s: no program to show folders was found",
                    platform::NameForDisplay(folder).c_str());
    });
}
