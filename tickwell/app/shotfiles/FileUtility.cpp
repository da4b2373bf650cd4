#include "tickwell/app/shotfiles/FileUtility.h"

#include <cstdio>

#include "framework/util/hcDialogs.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotMerge.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"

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
// (case ignored, as the program matches names) is never replaced.
bool RenameShot(const std::string& oldName, const std::string& newName) {
    const std::string oldPath = PathJoin(g_shotFolder, oldName);
    const std::string newPath = PathJoin(g_shotFolder, newName);
    const bool sameFile = oldPath == newPath;
    if (sameFile || FileExists(FindFileNoCase(g_shotFolder, newName)) || std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        ErrorBox("Can't rename file %s to %s", oldPath.c_str(), newPath.c_str());
        return false;
    }
    Documents().RenameOpenDocument(oldName, newPath);
    return true;
}

void RenameChosen() {
    bool renamed = false;
    for (const std::string& name : ChosenNames()) {
        CGetFile prompt{"", "Old File: " + RemoveExtension(name, ".DAT"), ""};
        if (!prompt.DoModal()) continue;
        renamed = RenameShot(name, ChangeExtension(prompt.text, ".DAT")) || renamed;
    }
    if (renamed) ClearShotFileList();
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
            Documents().OpenDocument(g_shotState.filePath, false);
            break;
        case kOpMerge:
            MergeShotFiles(g_shotFolder);
            break;
        case kOpOverlay:
            Documents().OpenDocument(g_shotState.filePath, true);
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
