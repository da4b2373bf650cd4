#pragma once
// For GUI tests: answers the page setup dialog of Print Setup as a user
// would. The dialog is the desktop's own, which no search of the program's
// windows finds, so the answer comes through the GUI library's modal dialog
// hook: the choice is made in the dialog's data and the dialog ends with OK
// without showing. Other dialogs run as usual.

#include <wx/modalhook.h>
#include <wx/printdlg.h>

#include <functional>

namespace testsupport {

class PageSetupAnswer final : public wxModalDialogHook {
public:
    explicit PageSetupAnswer(std::function<void(wxPrintData&)> choose) : choose_(std::move(choose)) { Register(); }
    ~PageSetupAnswer() override { Unregister(); }

    int shown = 0;  // page setup dialogs answered

protected:
    int Enter(wxDialog* dialog) override {
        auto* setup = dynamic_cast<wxPageSetupDialogBase*>(dialog);
        if (!setup) return wxID_NONE;
        ++shown;
        choose_(setup->GetPageSetupDialogData().GetPrintData());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxPrintData&)> choose_;
};

}  // namespace testsupport
