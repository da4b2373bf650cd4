#include "tickwell/app/shotfiles/FileUtility.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "framework/util/hcDialogs.h"
#include "framework/util/hcPaths.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/save_choice.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotMerge.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/report/ResultsReport.h"

namespace {

std::vector<std::string> ChosenNames() {
    std::vector<std::string> names;
    for (const std::string& line : ChosenShotLines()) names.push_back(GetLineFileName(line));
    return names;
}

void CopyChosenTo(const std::string& from, const std::string& to) {
    std::unique_ptr<CopyProgress> progress = Dialogs().ShowCopyProgress();
    CopyFilesWithProgress(from, to, 1, *progress);
}

// Renames one file of the shot folder; an existing file of the new name
// (case ignored, as the program matches names) is never replaced. A refusal
// says why: the file there, or the system's reason.
bool RenameShot(const std::string& oldName, const std::string& newName) {
    const std::string oldPath = PathJoin(g_shotFolder, oldName);
    const std::string newPath = PathJoin(g_shotFolder, newName);
    const std::string existing = TargetInFolder(g_shotFolder, newName);
    std::string reason;
    if (platform::FileExists(existing)) {
        reason = GetFileNameOfPath(existing) + " already exists";
    } else if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        reason = std::strerror(errno);
    }
    if (!reason.empty()) {
        ErrorBox("Can't rename file %s to %s: %s", platform::NameForDisplay(oldPath).c_str(),
                 platform::NameForDisplay(newPath).c_str(), reason.c_str());
        return false;
    }
    Documents().RenameOpenDocument(oldPath, newPath);
    return true;
}

void RenameChosen() {
    bool renamed = false;
    for (const std::string& name : ChosenNames()) {
        CGetFile prompt{"", "Old File: " + RemoveExtension(name, ".DAT"), ""};
        if (!prompt.DoModal() || !AcceptFileName(prompt.text)) continue;
        renamed = RenameShot(name, ChangeExtension(prompt.text, ".DAT")) || renamed;
    }
    if (renamed) ClearShotFileList();
}

// Each chosen shot's results report in a workbook of the shot's name
// (".xlsx") in a folder the user chooses, until one cannot be written. An
// existing workbook is asked about first (Yes, Yes to All, No skips it,
// Cancel ends the export). The export loads each shot into the globals: the
// shot in hand is kept.
void ExportChosenToExcel() {
    const std::vector<std::string> names = ChosenNames();
    std::string destination;
    if (names.empty() || !BrowseForFolder(g_shotFolder, destination, "Select Destination")) return;
    const ShotHeaderState shotInHand = g_shotState;
    const TestPlanRecord planInHand = g_testPlan;
    tickwell::ResultsReport report;
    ReplaceQuestions questions(names.size() > 1);
    for (const std::string& name : names) {
        const std::string workbook =
            TargetInFolder(destination, std::filesystem::path(name).replace_extension(".xlsx").string());
        const TargetAnswer answer = questions.Ask(workbook);
        if (answer == TargetAnswer::Cancel) break;
        if (answer == TargetAnswer::Skip) continue;
        if (!report.ExportShotToExcel(PathJoin(g_shotFolder, name), workbook, true)) break;
    }
    g_shotState = shotInHand;
    g_testPlan = planInHand;
    SetUnits();
}

}  // namespace

void FileUtility(int operation) {
    ListShotFiles(g_shotFolder);
    ShotSelection selection(operation);
    if (!Dialogs().RunShotSelection(selection)) return;
    switch (operation) {
        case kOpCopy: {
            std::string destination;
            if (BrowseForFolder(g_shotFolder, destination, "Select Destination")) {
                CopyChosenTo(g_shotFolder, destination);
            }
            break;
        }
        case kOpRename:
            RenameChosen();
            break;
        case kOpRecall:
            Documents().OpenDocument(g_shotState.FilePath(), false);
            break;
        case kOpMerge:
            MergeShotFiles(g_shotFolder);
            break;
        case kOpOverlay:
            Documents().OpenDocument(g_shotState.FilePath(), true);
            break;
        case kOpExportExcel:
            ExportChosenToExcel();
            break;
        default:  // a delete is done by the dialog's OK
            break;
    }
}

void CopyShotsFromFolder(const std::string& folder) {
    ClearShotFileList();
    if (ListShotFiles(folder) > 0) {
        ShotSelection selection(kOpCopy);
        if (Dialogs().RunShotSelection(selection)) CopyChosenTo(folder, g_shotFolder);
    }
    // The list held the other folder's shots.
    ClearShotFileList();
}
