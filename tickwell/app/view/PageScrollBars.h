#pragma once
// The scroll bars of the results view's window over its page (PageScroll
// does the arithmetic). The window must be made with wxHSCROLL | wxVSCROLL;
// nothing on it scrolls by itself: when the page moves, the owner draws the
// page again at Origin() and places the panel's fields there. The mouse
// wheel scrolls the page, and a child that takes the focus (a panel field
// reached with Tab) is scrolled into view.

#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <array>
#include <functional>

#include "tickwell/app/view/PageScroll.h"

class wxChildFocusEvent;
class wxMouseEvent;
class wxScrollWinEvent;
class wxSizeEvent;

class PageScrollBars {
public:
    // moved runs whenever the page moved in the window.
    PageScrollBars(wxWindow* window, std::function<void()> moved);
    ~PageScrollBars();
    PageScrollBars(const PageScrollBars&) = delete;
    PageScrollBars& operator=(const PageScrollBars&) = delete;

    // The extent of the page shown; an empty size for a page drawn to fit
    // the window or for a graph page, which do not scroll.
    void SetPage(const wxSize& extent);
    // Back to the page's top left corner (another page is shown).
    void ShowPageStart();
    // Where the page's top left corner stands in the window.
    wxPoint Origin() const;
    const tickwell::PageScroll& Scroll() const { return scroll_; }

private:
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    // The window's scroll bars from scroll_; moved runs when the page moved.
    void Update(bool pageMoved);

    // What a scroll bar was last set to (-1: not known), by ScrollDirection.
    struct Bar {
        int position = -1;
        int thumb = -1;
        int range = -1;
        bool operator==(const Bar&) const = default;
    };

    wxWeakRef<wxWindow> window_;
    std::function<void()> moved_;
    tickwell::PageScroll scroll_;
    std::array<Bar, 2> applied_{};
};
