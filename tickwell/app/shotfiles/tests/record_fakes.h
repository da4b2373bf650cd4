#pragma once
// Fakes of the dialogs and documents that the shot-file commands use: each
// dialog runs a step the test gives it, and the documents record what was
// asked of them.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"

class FakeRecordDialogs : public RecordDialogs {
public:
    FakeRecordDialogs() { SetRecordDialogs(this); }
    ~FakeRecordDialogs() override { SetRecordDialogs(nullptr); }

    // A run whose callback is unset returns false; otherwise the callback may fill in the choice,
    // and its result is returned.
    std::function<bool(ShotSelection&)> onSelection;
    std::function<bool(ShotDirectoryChoice&)> onShotDirectory;
    std::function<bool(PlanDirectoryChoice&)> onPlanDirectory;
    std::function<bool(ShotTransfer&)> onTransfer;
    // Every AskOverwrite call returns this, Cancel unless the test sets it; overwriteAsked counts
    // the calls.
    OverwriteChoice overwriteChoice = OverwriteChoice::Cancel;
    int overwriteAsked = 0;
    std::vector<std::string> progressShown;
    std::vector<std::string> printed;

    bool RunShotSelection(ShotSelection& selection) override { return onSelection && onSelection(selection); }
    // Each call makes a new Progress that appends to progressShown, so the lines of several copies
    // collect in one vector; it never reports a cancel.
    std::unique_ptr<CopyProgress> ShowCopyProgress() override { return std::make_unique<Progress>(progressShown); }
    // The title goes in first and then the lines, so printed holds one title-then-lines block per
    // call, in call order; the last argument is ignored.
    void PrintFileList(const std::vector<std::string>& lines, const std::string& title, int) override {
        printed.push_back(title);
        printed.insert(printed.end(), lines.begin(), lines.end());
    }
    bool RunShotDirectory(ShotDirectoryChoice& choice) override { return onShotDirectory && onShotDirectory(choice); }
    bool RunPlanDirectory(PlanDirectoryChoice& choice) override { return onPlanDirectory && onPlanDirectory(choice); }
    bool RunShotTransfer(ShotTransfer& transfer) override { return onTransfer && onTransfer(transfer); }
    OverwriteChoice AskOverwrite() override {
        ++overwriteAsked;
        return overwriteChoice;
    }

private:
    class Progress : public CopyProgress {
    public:
        explicit Progress(std::vector<std::string>& shown) : shown_(shown) {}
        void ShowFiles(const std::string& from, const std::string& to) override { shown_.push_back(from + " -> " + to); }
        bool Cancelled() const override { return false; }

    private:
        // This is a reference to the owner's progressShown, so a Progress must not outlive the
        // FakeRecordDialogs that made it.
        std::vector<std::string>& shown_;
    };
};

class FakeShotDocuments : public ShotDocuments {
public:
    FakeShotDocuments() { SetShotDocuments(this); }
    ~FakeShotDocuments() override { SetShotDocuments(nullptr); }

    // openTitles and paths are parallel: index i of each describes the same document.
    std::vector<std::string> openTitles;  // documents open, by title
    std::vector<std::string> paths;       // their files
    std::vector<std::string> events;      // "open <path>", "overlay <path>", "refresh <path>", "current <path>",
                                          // "rename <old> <new>"

    bool IsDocumentOpen(const std::string& path) override;
    void OpenDocument(const std::string& path, bool overlay) override {
        events.push_back((overlay ? "overlay " : "open ") + path);
    }
    void RefreshDocument(const std::string& path) override { events.push_back("refresh " + path); }
    void MakeDocumentCurrent(const std::string& path) override { events.push_back("current " + path); }
    void RenameOpenDocument(const std::string& oldPath, const std::string& newPath) override {
        events.push_back("rename " + oldPath + " " + newPath);
    }
    std::string OpenScratchShot(const std::string& nameEnd) override;
};

// Returns the path of the first title that ends with nameEnd, or an empty string. Only indexes
// present in both vectors are searched: with titles {"a.dat", "Temp.tmp"} and nameEnd "p.tmp", the
// second path is returned.
inline std::string FakeShotDocuments::OpenScratchShot(const std::string& nameEnd) {
    for (std::size_t i = 0; i < openTitles.size() && i < paths.size(); ++i) {
        const std::string& title = openTitles[i];
        // The size check comes first so that title.size() - nameEnd.size() cannot wrap below zero.
        if (title.size() >= nameEnd.size() && title.compare(title.size() - nameEnd.size(), nameEnd.size(), nameEnd) == 0) {
            return paths[i];
        }
    }
    return {};
}

// This is an exact, case-sensitive match against paths; openTitles plays no part.
inline bool FakeShotDocuments::IsDocumentOpen(const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}
