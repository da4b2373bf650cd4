/*
 * Keeps the installed dialog and document implementations as plain pointers and returns a
 * do-nothing fallback for each while none is installed. Dialogs and Documents read the pointer on
 * every call, so installing or clearing takes effect at the next call.
 */
#include "tickwell/app/shotfiles/RecordDialogs.h"

#include "tickwell/app/shotfiles/FileCopy.h"

namespace {

// The progress window shows nothing and never reports cancel, so a copy run with the fallback goes
// to its end.
class NoProgress final : public CopyProgress {
public:
    void ShowFiles(const std::string&, const std::string&) override {}
    bool Cancelled() const override { return false; }
};

class NoDialogs final : public RecordDialogs {
public:
    bool RunShotSelection(ShotSelection&) override { return false; }
    std::unique_ptr<CopyProgress> ShowCopyProgress() override { return std::make_unique<NoProgress>(); }
    void PrintFileList(const std::vector<std::string>&, const std::string&, int) override {}
    bool RunShotDirectory(ShotDirectoryChoice&) override { return false; }
    bool RunPlanDirectory(PlanDirectoryChoice&) override { return false; }
    bool RunShotTransfer(ShotTransfer&) override { return false; }
    OverwriteChoice AskOverwrite() override { return OverwriteChoice::Cancel; }
};

class NoDocuments final : public ShotDocuments {
public:
    bool IsDocumentOpen(const std::string&) override { return false; }
    void OpenDocument(const std::string&, bool) override {}
    void RefreshDocument(const std::string&) override {}
    void MakeDocumentCurrent(const std::string&) override {}
    void RenameOpenDocument(const std::string&, const std::string&) override {}
    std::string OpenScratchShot(const std::string&) override { return {}; }
};

NoDialogs g_noDialogs;
NoDocuments g_noDocuments;
// The installer keeps ownership and must keep the object alive until it installs another one or
// nullptr.
RecordDialogs* g_dialogs = nullptr;
ShotDocuments* g_documents = nullptr;

}  // namespace

// A null pointer selects the file-scope fallback, so callers never get a null reference.
RecordDialogs& Dialogs() { return g_dialogs ? *g_dialogs : g_noDialogs; }
ShotDocuments& Documents() { return g_documents ? *g_documents : g_noDocuments; }
void SetRecordDialogs(RecordDialogs* dialogs) { g_dialogs = dialogs; }
void SetShotDocuments(ShotDocuments* documents) { g_documents = documents; }
