#pragma once
// For GUI tests of commands: steps run on a modal dialog once a command has
// shown it, rows of a sortable list picked by their first column, and whether
// a row's text is on the screen.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "framework/controls/CSortListCtrl.h"

namespace guitest {

// Runs steps on the modal dialog of type Dialog once a command has shown it
// (one command may show several dialogs in turn: each waiter looks for its
// own on a short timer). A dialog still up after the time limit is cancelled
// and the test fails.
template <typename Dialog>
class WhenShown {
public:
    explicit WhenShown(std::function<void(Dialog&)> steps) : steps_(std::move(steps)) {
        look_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            Dialog* dialog = Find();
            if (!dialog) return;
            look_.Stop();
            ran_ = true;
            steps_(*dialog);
        });
        look_.Start(kLookMs);
        watchdog_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ADD_FAILURE() << "the dialog did not close";
            if (Dialog* dialog = Find()) dialog->EndModal(wxID_CANCEL);
        });
        watchdog_.StartOnce(kLimitMs);
    }
    ~WhenShown() { EXPECT_TRUE(ran_) << "the command showed no dialog"; }
    // Whether the steps ran (a command started by a click has then shown its dialog).
    bool Ran() const { return ran_; }

private:
    static constexpr int kLookMs = 20;
    static constexpr int kLimitMs = 20000;

    static Dialog* Find() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (dialog && dialog->IsModal()) return dialog;
        }
        return nullptr;
    }

    std::function<void(Dialog&)> steps_;
    wxTimer look_;
    wxTimer watchdog_;
    bool ran_ = false;
};

inline void SelectNamed(CSortListCtrl& list, std::initializer_list<const char*> names) {
    list.DeselectAll();
    for (const char* name : names)
        for (long i = 0; i < list.GetItemCount(); ++i)
            if (list.GetCellText(i, 0) == name) list.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Whether the row's first cell shows something besides the list's background
// on the screen: its text drawn, not merely counted. The rows are drawn by a
// child window of the list, whose pixels are read.
inline bool RowDrawn(CSortListCtrl& list, long row) {
    wxRect cell;
    if (!list.GetItemRect(row, cell, wxLIST_RECT_LABEL) || cell.IsEmpty()) return false;
    wxWindow* drawing = &list;
    for (wxWindow* child : list.GetChildren()) {
        if (!child->GetRect().Contains(cell.GetTopLeft())) continue;
        drawing = child;
        cell.Offset(-child->GetPosition());
    }
    cell.Intersect(wxRect(drawing->GetClientSize()));
    if (cell.IsEmpty()) return false;
    wxBitmap shot(cell.GetSize());
    {
        wxMemoryDC memory(shot);
        wxClientDC screen(drawing);
        memory.Blit(0, 0, cell.width, cell.height, &screen, cell.x, cell.y);
    }
    const wxImage image = shot.ConvertToImage();
    const wxColour background = list.GetBackgroundColour();
    const auto brightness = [](int r, int g, int b) { return (r * 3 + g * 6 + b) / 10; };
    const int backgroundBrightness = brightness(background.Red(), background.Green(), background.Blue());
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(brightness(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) -
                         backgroundBrightness) > 64)
                return true;
    return false;
}

}  // namespace guitest
