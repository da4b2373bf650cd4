#pragma once
// The program's dialogs and documents for the shot-file commands
// (RecordDialogs.h): each dialog shown modally over the given window.

#include "tickwell/app/shotfiles/RecordDialogs.h"

class wxWindow;

class WxRecordDialogs : public RecordDialogs {
public:
    explicit WxRecordDialogs(wxWindow* parent) : parent_(parent) {}

    bool RunShotSelection(ShotSelection& selection) override;
    std::unique_ptr<CopyProgress> ShowCopyProgress() override;
    void PrintFileList(const std::vector<std::string>& lines, const std::string& title, int plans) override;
    bool RunShotDirectory(ShotDirectoryChoice& choice) override;
    bool RunPlanDirectory(PlanDirectoryChoice& choice) override;
    bool RunShotTransfer(ShotTransfer& transfer) override;
    OverwriteChoice AskOverwrite() override;

private:
    wxWindow* parent_;
};

// The shot documents of the application's document manager, matched by
// their files (the scratch shot by its title).
class WxShotDocuments : public ShotDocuments {
public:
    bool IsDocumentOpen(const std::string& path) override;
    void OpenDocument(const std::string& path, bool overlay) override;
    void RefreshDocument(const std::string& path) override;
    void MakeDocumentCurrent(const std::string& path) override;
    void RenameOpenDocument(const std::string& oldPath, const std::string& newPath) override;
    std::string OpenScratchShot(const std::string& nameEnd) override;
};
