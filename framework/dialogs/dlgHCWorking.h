#pragma once
// The "Please Wait ..." dialog in which the long jobs of the programs run
// (device detection, transfers of records, report exports). A job is a
// subclass that overrides DoWork. The dialog shows its message and the
// animated progress picture, starts the job from its first timer tick (so it
// is on the screen when the job begins) and ends with wxID_OK when the job
// returns. It has no buttons and cannot be closed while it is up: the job,
// not the user, ends it.
//
// The job runs on the UI thread; the picture moves and the window repaints
// whenever the job lets events through (the waits of hcWait.h do).

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

class CPictureEx;
class wxTextCtrl;

class dlgHCWorking : public wxDialog {
public:
    // Ids of the picture and of the message box.
    static constexpr int kPictureId = 9004;
    static constexpr int kMessageId = 9014;

    // Without a parent the dialog is owned by the program's main window. The
    // picture is progress.gif of the application's install folder.
    explicit dlgHCWorking(wxWindow* parent = nullptr);
    ~dlgHCWorking() override;

    // The window title; "Please Wait ..." from construction. Windows-1252 or UTF-8.
    std::string caption;
    // The text shown beside the picture; empty from construction.
    std::string message;

    // The job, run once from the first tick. Its result is not used. The base
    // does nothing and returns 1.
    virtual int DoWork();
    // Run once before the texts are shown: lets a subclass set caption and
    // message, and start the tick timer. The base does nothing and returns 1.
    virtual int InitText();
    // Run on every tick of the tick timer while the dialog is up: lets a
    // subclass update its message. The base does nothing and returns 1.
    virtual int OnTick();

    // Moves the message into the message box (a subclass calls it after
    // changing the message while the job runs).
    bool TransferDataToWindow() override;

    CPictureEx& Picture() { return *picture_; }

protected:
    // Starts the timer whose ticks run OnTick.
    void StartTickTimer(int intervalMs);
    void StopTickTimer();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnStartTimer(wxTimerEvent& event);
    void OnTickTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);

    CPictureEx* picture_ = nullptr;
    wxTextCtrl* messageBox_ = nullptr;
    wxTimer startTimer_;
    wxTimer tickTimer_;
};
