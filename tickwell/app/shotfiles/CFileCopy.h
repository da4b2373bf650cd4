#pragma once
// "Copying Files": the modeless window of a copy of several files, showing
// the pair in hand; its Cancel closes it and stops the copy.

#include <wx/dialog.h>

#include <string>

#include "tickwell/app/shotfiles/FileCopy.h"

class wxStaticText;

class CFileCopy : public wxDialog {
public:
    enum ControlId : int { IDC_COPYING = 1055, IDC_TO = 1056 };

    explicit CFileCopy(wxWindow* parent);

    void ShowFiles(const std::string& from, const std::string& to);
    bool Cancelled() const { return cancelled_; }

private:
    wxStaticText* copying_ = nullptr;
    wxStaticText* to_ = nullptr;
    bool cancelled_ = false;
};

// The window as the copy sees it; destroys the window with itself.
class CFileCopyProgress : public CopyProgress {
public:
    explicit CFileCopyProgress(wxWindow* parent);
    ~CFileCopyProgress() override;
    void ShowFiles(const std::string& from, const std::string& to) override { dialog_->ShowFiles(from, to); }
    bool Cancelled() const override { return dialog_->Cancelled(); }

private:
    CFileCopy* dialog_;
};
