/*
 * Lists, as text for test failures, the controls of a dialog a person could not fully use.
 * CutControls takes the dialog's client area in screen coordinates and the geometry of the display
 * showing it. It first checks the dialog's least client height against its sizer's minimum, then
 * walks every descendant with Check. Describe joins the findings into one message.
 */
#include "testsupport/gui_test_main/dialog_layout.h"

#include <wx/anybutton.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace testsupport {

namespace {

// The kinds of control the rule is about: a person presses, types into,
// reads or picks from them.
bool IsUsedControl(const wxWindow& window) {
    // Static texts, panels and other containers are not judged themselves, though Check still
    // descends into them.
    return dynamic_cast<const wxAnyButton*>(&window) || dynamic_cast<const wxTextCtrl*>(&window) ||
           dynamic_cast<const wxControlWithItems*>(&window) || dynamic_cast<const wxComboBox*>(&window) ||
           dynamic_cast<const wxListCtrl*>(&window) || dynamic_cast<const wxTreeCtrl*>(&window) ||
           dynamic_cast<const wxDataViewCtrl*>(&window);
}

std::string Text(const wxRect& rect) {
    // A rectangle 80 wide and 24 high at 10,20 reads "80x24 at 10,20".
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " + std::to_string(rect.x) + "," +
           std::to_string(rect.y);
}

void Check(const wxWindow& window, const wxRect& client, const wxRect& screen, std::vector<std::string>& cut) {
    for (const wxWindow* child : window.GetChildren()) {
        // The continue also skips the recursion, so hidden windows and nested top-level windows
        // are left out along with everything inside them.
        if (!child->IsShownOnScreen() || child->IsTopLevel()) continue;
        if (IsUsedControl(*child)) {
            // The screen rectangle is compared with client and screen, which CutControls also
            // computes in screen coordinates.
            const wxRect rect = child->GetScreenRect();
            std::string lacks;
            // A button laid out 20 high whose best height is 34 is reported as "lower than its
            // best height 34".
            if (rect.height < child->GetBestSize().y)
                lacks += " lower than its best height " + std::to_string(child->GetBestSize().y) + ";";
            // wxRect::Contains with a rectangle demands it lie wholly inside, so one pixel past
            // the edge counts.
            if (!client.Contains(rect)) lacks += " not wholly inside the client area " + Text(client) + ";";
            if (!screen.Contains(rect)) lacks += " not wholly on the screen " + Text(screen) + ";";
            if (!lacks.empty()) {
                cut.push_back(wxString(child->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                              child->GetLabel().utf8_string() + "\" " + Text(rect) + ":" + lacks);
            }
        }
        // Every shown child is descended into, used control or not, so controls inside panels and
        // sizer containers are found.
        Check(*child, client, screen, cut);
    }
}

}  // namespace

std::vector<std::string> CutControls(wxDialog& dialog) {
    // The client origin is turned into screen coordinates to match GetScreenRect.
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    const int display = wxDisplay::GetFromWindow(&dialog);
    // A dialog on no known display is judged against display 0.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    std::vector<std::string> cut;
    // A dialog that may be made lower than its sizer's minimum squashes its
    // rows whenever a window manager or the user sizes it so, even when it
    // stands whole here. (Narrower is no fault: a list scrolls.)
    if (wxSizer* sizer = dialog.GetSizer()) {
        const int least = dialog.GetMinClientSize().y;
        const int needed = sizer->GetMinSize().y;
        // A least client height of 200 against a sizer minimum of 260 is reported even while every
        // control still fits.
        if (least < needed) {
            cut.push_back("the dialog, whose least client height " + std::to_string(least) +
                          " is below its sizer's minimum " + std::to_string(needed));
        }
    }
    Check(dialog, client, screen, cut);
    return cut;
}

std::string Describe(const std::vector<std::string>& cut) {
    std::string text;
    // Each entry starts a new indented line, so the text can follow a failure message's first
    // line. An empty list gives an empty text.
    for (const std::string& control : cut) text += "\n  " + control;
    return text;
}

}  // namespace testsupport
