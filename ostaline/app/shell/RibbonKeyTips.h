#pragma once
// The ribbon's key tips, without a window: Alt (or F10) shows a letter on
// each page tab and on the commands beside the tabs (F the File page, H the
// Home page, S the Style menu, A About, W Windows); typing a page's letter
// shows that page with a tip on each of its commands. A command's tip is its
// mnemonic (the letter after '&' in its text) where it has one, else a free
// letter of its text, else two keys: a letter no single tip uses and a digit.
// Tips of one level are unique and none begins another, so each key either
// completes a tip, waits for a tip's second key, or is refused.

#include <string>
#include <vector>

enum class KeyTipAction {
    ShowPage,  // shows a ribbon page with its commands' tips
    Command,   // runs the command
    DropDown,  // opens the command's menu
    Focus,     // gives the keyboard to the control (the page combo box)
};

struct KeyTip {
    std::string keys;  // upper-case letters and digits
    KeyTipAction action;
    int id;            // the command; 0 for a page
    std::string page;  // the page ShowPage shows, and the page a command sits on
};

// The tips of the page tabs and the commands beside them.
std::vector<KeyTip> TabKeyTips();
// The tips of a page's commands (every button, drop-down and control on it).
std::vector<KeyTip> PageKeyTips(const std::string& page);

class RibbonKeyTips {
public:
    enum class Level { Off, Tabs, Page };

    // What a typed key did.
    struct Outcome {
        enum class Kind { Refused, Waits, Done } kind = Kind::Refused;
        KeyTip tip{};  // with Done: the tip it completed
    };

    Level GetLevel() const { return level_; }
    bool IsOn() const { return level_ != Level::Off; }
    // The page whose commands' tips are shown (Level::Page).
    const std::string& GetPage() const { return page_; }
    // The tips shown now.
    const std::vector<KeyTip>& Shown() const { return shown_; }
    // The keys typed so far towards a two-key tip.
    const std::string& Typed() const { return typed_; }

    // Alt released alone, or F10: the tab tips when off, off when on.
    void Toggle();
    void ShowTabs();
    void Stop();
    // Escape: one level back (a page's tips to the tab tips, those to none).
    void Back();
    // A typed key, a letter (either case) or a digit. A tip it completes
    // that shows a page moves to that page's tips; any other completed tip
    // ends the tips.
    Outcome Type(char key);

private:
    void Show(Level level, std::vector<KeyTip> tips, std::string page);

    Level level_ = Level::Off;
    std::string page_;
    std::vector<KeyTip> shown_;
    std::string typed_;
};
