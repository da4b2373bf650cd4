#pragma once
// "Trasnsferring Data": the window of a shot transfer. Its first timer event
// runs the transfer (ShotTransfer), so the window shows and its Cancel works
// while the download lets messages through.

#include <wx/dialog.h>
#include <wx/timer.h>

#include "tickwell/app/retrieval/ShotRetrieval.h"

class wxStaticText;

class CShotLoad : public wxDialog, public ShotLoadView {
public:
    enum ControlId : int {
        IDC_CHANNEL = 1029,
        IDC_FRAMES = 1030,
        IDC_BYTES = 1031,
        IDC_CHECK_ERRORS = 1032,
        IDC_PROTOCOL_ERRORS = 1033,
        IDC_STATUS = 1081,
        IDC_FILE_NAME = 1082,
    };

    CShotLoad(wxWindow* parent, ShotTransfer& transfer);

    void SetStatusText(const std::string& text) override;
    void ShowCounters(int channelCode, int frames, long bytes, int checkErrors, int protocolErrors) override;
    void ShowFileName(const std::string& name) override;

private:
    void OnTimer(wxTimerEvent& event);
    void OnCancel();

    ShotTransfer& transfer_;
    wxTimer start_;
    wxStaticText* fields_[7] = {};
};
