#include "tickwell/app/view/ShotFileCommands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "platform/settings/settings_store.h"
#include "platform/text/cp1252.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

namespace {

constexpr char kExportDirEntry[] = "ExportDir";

// The document's records into the globals, the shot state naming the file.
void PutInGlobals(const TimerDocRecords& records, const std::string& path) {
    TakeIntoGlobals(records);
    g_shotState.SetFilePath(path);
}

// The document's shot as its save left the file: a shot of the first versions
// is written again with its channels coded, which then lie elsewhere.
void TakeSavedStorage(ShotHeaderState& shot) {
    shot.versionLow = g_shotState.versionLow;
    shot.versionHigh = g_shotState.versionHigh;
    std::copy(std::begin(g_shotState.channels), std::end(g_shotState.channels), std::begin(shot.channels));
}

bool SameFile(const std::string& a, const std::string& b) {
    if (EqualsNoCase(a, b)) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

}  // namespace

ShotSaved SaveDocumentShot(TimerDocRecords& records, const std::string& documentPath) {
    PutInGlobals(records, documentPath);
    bool written = false;
    if (EqualsNoCase(PathJoin(ConfiguredShotFolder(), kScratchShotName), documentPath)) {
        written = SaveShotAs();
    } else {
        written = SaveShot();  // a downloaded scratch shot is saved under a new name here too
        ClearShotFileList();
    }
    TakeSavedStorage(records.shotState);
    const std::string saved = g_shotState.FilePath();
    if (saved != documentPath) {
        // Saved under a new name: the document is that shot now.
        records.shotState.SetFilePath(saved);
        CopyField(records.shotState.displayName, g_shotState.displayName, sizeof records.shotState.displayName);
    }
    return {saved, written};
}

ShotSaved SaveDocumentShotAs(TimerDocRecords& records, const std::string& documentPath, const std::string& chosen) {
    // The program matches names ignoring case: a file of the chosen name in
    // another case is the one meant.
    const std::string target = TargetInFolder(FolderOfPath(chosen), GetFileNameOfPath(chosen));
    // Onto the shot's own file: saved in place, as Save does.
    if (SameFile(target, documentPath)) return {documentPath, OverwriteDocumentShot(records, documentPath)};
    PutInGlobals(records, documentPath);
    if (!AcceptTarget(target, {})) return {documentPath, false};
    // The chooser asked about the name as typed, not about another case of it.
    if (target != chosen && ReplaceQuestions().Ask(target) != TargetAnswer::Write) return {documentPath, false};
    g_abort = 0;  // a Cancel of an earlier transfer must not stop this copy
    std::error_code reason;
    const int result = CopyFileChunked(documentPath, target, &reason);
    if (result != kCopyDone) {
        ShowCopyError(result, reason);
        return {documentPath, false};
    }
    g_shotState.SetFilePath(target);
    // The copy is known by its own name from now on.
    CopyField(g_shotState.displayName, GetFileNameOfPath(target).c_str(), sizeof g_shotState.displayName);
    UpdatePlanInShot(target);
    TakeSavedStorage(records.shotState);
    records.shotState.SetFilePath(target);
    CopyField(records.shotState.displayName, g_shotState.displayName, sizeof records.shotState.displayName);
    ClearShotFileList();
    return {target, true};
}

bool OverwriteDocumentShot(TimerDocRecords& records, const std::string& documentPath) {
    PutInGlobals(records, documentPath);
    const bool written = UpdatePlanInShot(documentPath) != 0;
    TakeSavedStorage(records.shotState);
    ClearShotFileList();
    return written;
}

std::string ShotFolderOf(const std::string& shotPath) {
    return std::filesystem::path(shotPath).parent_path().string();
}

std::string ExportTextFolder(const std::string& shotPath) {
    const std::string last = platform::Settings().GetString(kAppInfoSection, kExportDirEntry, "");
    const std::string folder = std::filesystem::path(last).parent_path().string();
    return folder.empty() ? ShotFolderOf(shotPath) : folder;
}

int ExportShotText(ResultsReport& report, const AnalysisResults& results, const std::string& path) {
    // A file whose name differs only in letter case is the one meant, and is
    // asked about here (the chooser asked only about the name as typed); the
    // shot itself and a file open in a window are never written over.
    const std::string target = TargetInFolder(GetFolderOfPath(path), GetFileNameOfPath(path));
    if (!AcceptTarget(target, {g_shotState.FilePath()})) return 0;
    if (target != path && ReplaceQuestions().Ask(target) != TargetAnswer::Write) return 0;
    report.Attach(nullptr, &results);
    std::error_code error;
    if (!report.WriteShotTextReport(target, &error)) {
        ErrorBox("Can't write file %s: %s", platform::NameForDisplay(target).c_str(),
                 error ? error.message().c_str() : "no results to write");
        return 0;
    }
    platform::Settings().WriteString(kAppInfoSection, kExportDirEntry, target);
    return 1;
}

}  // namespace tickwell
