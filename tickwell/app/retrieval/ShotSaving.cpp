#include "tickwell/app/retrieval/ShotSaving.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

void CopyText(char* field, std::size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

}  // namespace

bool SaveShotAs() {
    CGetFile prompt{"Save Shot As", "Enter Name", ""};
    if (!prompt.DoModal() || !AcceptFileName(prompt.text)) return false;
    // An existing file whose name differs only in letter case is the one meant.
    const std::string target = TargetInFolder(g_shotFolder, ChangeExtension(prompt.text, ".DAT"));
    const std::string name = GetFileNameOfPath(target);
    // The shot's own file is the copy's source, and is refused with the
    // reason as a file open in a window is; another file is replaced only
    // after the question that names it.
    if (!AcceptTarget(target, {g_shotState.FilePath()}) || ReplaceQuestions().Ask(target) != TargetAnswer::Write)
        return false;
    g_abort = 0;  // a Cancel of an earlier transfer must not stop this copy
    std::error_code reason;
    const int result = CopyFileChunked(g_shotState.FilePath(), target, &reason);
    if (result != kCopyDone) {
        ShowCopyError(result, reason);
        return false;
    }
    g_shotState.SetFilePath(target);
    CopyText(g_shotState.displayName, sizeof g_shotState.displayName, name);
    const bool written = UpdatePlanInShot(target) != 0;
    AddShotFileToList(name, g_shotFolder);
    return written;
}

bool SaveShot() {
    const std::string path = g_shotState.FilePath();
    if (path.find(kScratchShotName) != std::string::npos) return SaveShotAs();
    if (FileExists(path)) {
        switch (Dialogs().AskOverwrite()) {
            case OverwriteChoice::Cancel:
                return false;
            case OverwriteChoice::SaveAs:
                return SaveShotAs();
            case OverwriteChoice::Overwrite:
                break;
        }
    }
    return UpdatePlanInShot(path) != 0;
}

std::string AboutVersionText() {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", kTickwellFormatWord >> 8, kTickwellFormatWord & 0xFF);
    return text;
}

std::string AboutFirmwareText(double revision) {
    if (revision == 0.0) return "N/A";
    char text[32];
    std::snprintf(text, sizeof text, "%3.3lf", revision);
    return text;
}
