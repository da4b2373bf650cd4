#pragma once
// For GUI tests: menus opened as a user opens them, with the toolkit's input
// simulator: a click that pops a menu up, or the keyboard walking a menu bar
// and its submenus. A watcher records every menu the toolkit shows, every
// item it highlights and every command sent; each menu is closed again with
// Escape or left by an item's key.

#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/gui_test_main/gui_probe.h"

namespace testsupport {

// Sees the menu events of every window while it lives.
class MenuWatcher : public wxEventFilter {
public:
    MenuWatcher() { wxEvtHandler::AddFilter(this); }
    ~MenuWatcher() override { wxEvtHandler::RemoveFilter(this); }
    MenuWatcher(const MenuWatcher&) = delete;
    MenuWatcher& operator=(const MenuWatcher&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN) {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            opened.push_back(menu);
            openedItemCounts.push_back(menu ? static_cast<int>(menu->GetMenuItemCount()) : 0);
        } else if (type == wxEVT_MENU_CLOSE) {
            closed.push_back(static_cast<wxMenuEvent&>(event).GetMenu());
        } else if (type == wxEVT_MENU) {
            const int id = event.GetId();
            commands.push_back(id);
            // A command held back is seen to arrive and is not carried out.
            if (std::find(heldBack.begin(), heldBack.end(), id) != heldBack.end()) return Event_Processed;
        } else if (type == wxEVT_MENU_HIGHLIGHT) {
            // An item left sends -1.
            const int id = static_cast<wxMenuEvent&>(event).GetMenuId();
            if (id != -1) highlighted.push_back(id);
        }
        return Event_Skip;
    }

    // Whether the menu opened after the first `since` openings.
    bool OpenedSince(const wxMenu* menu, std::size_t since) const {
        return std::find(opened.begin() + static_cast<std::ptrdiff_t>(std::min(since, opened.size())), opened.end(),
                         menu) != opened.end();
    }

    std::vector<wxMenu*> opened;
    std::vector<int> openedItemCounts;  // of each menu as it opened
    std::vector<wxMenu*> closed;
    std::vector<int> highlighted;
    std::vector<int> commands;  // every command sent, from a menu, a key or a button
    std::vector<int> heldBack;  // commands that are recorded but not carried out
};

// Moves the pointer to a point of the screen, once the toolkit has it there.
inline void MovePointer(wxPoint screen) {
    wxUIActionSimulator().MouseMove(screen);
    WaitFor([&] { return wxGetMousePosition() == screen; });
}

// A click of the button at a point of the screen.
inline void ClickAt(wxPoint screen, int button = wxMOUSE_BTN_LEFT) {
    MovePointer(screen);
    wxUIActionSimulator().MouseClick(button);
}

// Runs act, which must pop a menu up (a click, a key), and presses the key
// (Escape unless told) as soon as the menu shows: Escape closes it, an item's
// mnemonic chooses that item. The number of items of the menu that showed and
// closed again (a popup menu is gone by then), or -1 when none did within the
// time limit.
inline int PopUpAndClose(MenuWatcher& watcher, const std::function<void()>& act, int key = WXK_ESCAPE) {
    const std::size_t openedBefore = watcher.opened.size();
    const std::size_t closedBefore = watcher.closed.size();
    bool pressed = false;
    // A popup menu runs its own event loop; the timer runs inside it.
    wxTimer press;
    press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (pressed || watcher.opened.size() == openedBefore) return;
        pressed = true;
        wxUIActionSimulator().Char(key);
    });
    press.Start(50);
    act();
    const bool shown = WaitFor([&] { return pressed && watcher.closed.size() > closedBefore; });
    press.Stop();
    return shown ? watcher.openedItemCounts[openedBefore] : -1;
}

namespace detail {

// Walks the items of an open menu until each item that can be chosen has
// been highlighted: the one highlighted as the menu opened (after the first
// `highlightsBefore` highlights), if any, then the next with each Down. Each
// submenu on the way is opened with Right, walked, and closed with Left.
// Returns the submenus it opened.
inline int WalkOpenMenu(MenuWatcher& watcher, wxMenu& menu, std::size_t highlightsBefore) {
    std::size_t choosable = 0;
    for (const wxMenuItem* item : menu.GetMenuItems()) choosable += !item->IsSeparator() && item->IsEnabled();
    wxUIActionSimulator keys;
    std::set<int> seen;
    int submenus = 0;
    const auto visit = [&](int id) {
        seen.insert(id);
        wxMenuItem* item = menu.FindChildItem(id);
        if (!item || !item->IsSubMenu()) return;
        wxMenu* submenu = item->GetSubMenu();
        const std::size_t openedBefore = watcher.opened.size();
        const std::size_t highlightsAtOpen = watcher.highlighted.size();
        keys.Char(WXK_RIGHT);
        if (!WaitFor([&] { return watcher.OpenedSince(submenu, openedBefore); })) {
            ADD_FAILURE() << "the submenu " << item->GetItemLabelText().utf8_string() << " did not open";
            return;
        }
        submenus += 1 + WalkOpenMenu(watcher, *submenu, highlightsAtOpen);
        // The toolkit takes the keys in order: the next Down comes after it.
        keys.Char(WXK_LEFT);
    };
    if (watcher.highlighted.size() > highlightsBefore && menu.FindChildItem(watcher.highlighted.back())) {
        visit(watcher.highlighted.back());
    }
    while (seen.size() < choosable) {
        const std::size_t before = watcher.highlighted.size();
        keys.Char(WXK_DOWN);
        if (!WaitFor([&] { return watcher.highlighted.size() > before; })) {
            ADD_FAILURE() << "Down highlighted nothing";
            break;
        }
        if (seen.count(watcher.highlighted.back())) break;  // round again: an item was not reached
        visit(watcher.highlighted.back());
    }
    EXPECT_EQ(seen.size(), choosable) << "items of " << menu.GetTitle().utf8_string();
    return submenus;
}

// Highlights the item labelled label (mnemonics and keys left out) of an open
// menu with Down, from the one highlighted since the first `highlightsBefore`
// highlights. Its id, or wxNOT_FOUND when the menu has no such enabled item
// or Down never reached it.
inline int HighlightItem(MenuWatcher& watcher, wxMenu& menu, const wxString& label, std::size_t highlightsBefore) {
    int id = wxNOT_FOUND;
    std::size_t choosable = 0;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled()) continue;
        ++choosable;
        if (id == wxNOT_FOUND && item->GetItemLabelText() == label) id = item->GetId();
    }
    if (id == wxNOT_FOUND) return wxNOT_FOUND;
    const auto reached = [&] { return watcher.highlighted.size() > highlightsBefore && watcher.highlighted.back() == id; };
    for (std::size_t step = 0; step <= choosable && !reached(); ++step) {
        const std::size_t before = watcher.highlighted.size();
        wxUIActionSimulator().Char(WXK_DOWN);
        if (!WaitFor([&] { return watcher.highlighted.size() > before; })) return wxNOT_FOUND;
    }
    return reached() ? id : wxNOT_FOUND;
}

}  // namespace detail

// Chooses an item of the frame's menu bar from the keyboard as a user does:
// F10 opens the first menu, Right steps to the menu titled by the path's
// first label, Down walks to each next label, Right opens each submenu on the
// way and Return picks the last item. The caller waits for what the command
// does. False when a menu did not open or an item was not reached (the menus
// are closed again then).
inline bool ChooseFromMenuBar(MenuWatcher& watcher, wxFrame& frame, const std::vector<wxString>& path) {
    wxMenuBar* bar = frame.GetMenuBar();
    if (!bar || path.size() < 2) return false;
    const int top = bar->FindMenu(*path.begin());
    if (top == wxNOT_FOUND) return false;
    frame.Raise();
    MovePointer(frame.GetScreenRect().GetPosition() + wxPoint(frame.GetSize().x / 2, frame.GetSize().y / 2));
    frame.SetFocus();
    wxUIActionSimulator keys;
    const auto giveUp = [&] {
        const std::size_t closedBefore = watcher.closed.size();
        keys.Char(WXK_ESCAPE);
        keys.Char(WXK_ESCAPE);
        keys.Char(WXK_ESCAPE);
        WaitFor([&] { return watcher.closed.size() > closedBefore; });
        return false;
    };
    wxMenu* menu = bar->GetMenu(0);
    std::size_t openedBefore = watcher.opened.size();
    std::size_t highlightsBefore = watcher.highlighted.size();
    keys.Char(WXK_F10);
    for (int step = 0;; ++step) {
        if (!WaitFor([&] { return watcher.OpenedSince(menu, openedBefore); })) return giveUp();
        if (step == top) break;
        menu = bar->GetMenu(static_cast<std::size_t>(step + 1));
        openedBefore = watcher.opened.size();
        highlightsBefore = watcher.highlighted.size();
        keys.Char(WXK_RIGHT);
    }
    for (auto label = path.begin() + 1; label != path.end(); ++label) {
        const int id = detail::HighlightItem(watcher, *menu, *label, highlightsBefore);
        if (id == wxNOT_FOUND) {
            ADD_FAILURE() << "Down did not reach " << label->utf8_string();
            return giveUp();
        }
        if (label + 1 == path.end()) break;
        wxMenuItem* item = menu->FindChildItem(id);
        if (!item->IsSubMenu()) return giveUp();
        menu = item->GetSubMenu();
        openedBefore = watcher.opened.size();
        highlightsBefore = watcher.highlighted.size();
        keys.Char(WXK_RIGHT);
        if (!WaitFor([&] { return watcher.OpenedSince(menu, openedBefore); })) return giveUp();
    }
    keys.Char(WXK_RETURN);
    return true;
}

// Opens every menu of the frame's menu bar and every submenu from the
// keyboard as a user does: F10 opens the first menu, Left steps to the one
// before it (from the first to the last), Down walks the items, Right opens a
// submenu and Left closes it; Escape ends. The number of menus opened.
inline int WalkMenuBar(MenuWatcher& watcher, wxFrame& frame) {
    wxMenuBar* bar = frame.GetMenuBar();
    if (!bar || bar->GetMenuCount() == 0) return 0;
    frame.Raise();
    MovePointer(frame.GetScreenRect().GetPosition() + wxPoint(frame.GetSize().x / 2, frame.GetSize().y / 2));
    frame.SetFocus();
    wxUIActionSimulator keys;
    std::size_t openedBefore = watcher.opened.size();
    std::size_t highlightsBefore = watcher.highlighted.size();
    keys.Char(WXK_F10);
    int menus = 0;
    const std::size_t count = bar->GetMenuCount();
    for (std::size_t step = 0; step < count; ++step) {
        wxMenu* menu = bar->GetMenu((count - step) % count);
        if (!WaitFor([&] { return watcher.OpenedSince(menu, openedBefore); })) {
            ADD_FAILURE() << "the menu " << bar->GetMenuLabelText((count - step) % count).utf8_string()
                          << " did not open";
            break;
        }
        menus += 1 + detail::WalkOpenMenu(watcher, *menu, highlightsBefore);
        openedBefore = watcher.opened.size();
        highlightsBefore = watcher.highlighted.size();
        if (step + 1 < count) keys.Char(WXK_LEFT);
    }
    const std::size_t closedBefore = watcher.closed.size();
    keys.Char(WXK_ESCAPE);
    WaitFor([&] { return watcher.closed.size() > closedBefore; });
    return menus;
}

}  // namespace testsupport
