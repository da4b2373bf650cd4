/*
 * Builds key tips from the ribbon table and steps through them as keys are typed. PageKeyTips
 * picks a page's ribbon-placed items and gives each a unique key string in passes: mnemonics
 * first, then other letters of the text, then a free letter plus a digit. RibbonKeyTips keeps the
 * level, the tips shown, their page and the typed prefix. Type matches the prefix against the
 * shown tips, and every level change goes through Show, which clears the prefix.
 */
#include "ostaline/app/shell/RibbonKeyTips.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "ostaline/app/shell/OstaCommands.h"

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsTipKey(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The letter after '&' in a command's text; 0 when it has none.
char Mnemonic(const char* text) {
    // Steps two past each "&&" so an escaped ampersand is skipped: "Save &As..." gives 'A', "A&&B"
    // gives 0, and a trailing '&' stops at the NUL.
    for (const char* at = std::strchr(text, '&'); at && at[1]; at = std::strchr(at + 2, '&'))
        if (at[1] != '&') return Upper(at[1]);
    return 0;
}

// The letters a command's single-key tip may take, best first: its
// mnemonic, the first letter of each word, then its other letters.
std::vector<char> Candidates(const char* text) {
    // May repeat letters: "Dump Data" yields D, D, D, U, M, P, D, A, T, A, and PageKeyTips skips
    // any letter already taken.
    std::vector<char> letters;
    if (char m = Mnemonic(text)) letters.push_back(m);
    for (const char* c = text; *c; ++c)
        if (IsTipKey(*c) && (c == text || *(c - 1) == ' ')) letters.push_back(Upper(*c));
    for (const char* c = text; *c; ++c)
        if (IsTipKey(*c)) letters.push_back(Upper(*c));
    return letters;
}

KeyTipAction ActionOf(RibbonItemKind kind) {
    switch (kind) {
        case RibbonItemKind::Hybrid:
        case RibbonItemKind::DropDown: return KeyTipAction::DropDown;
        case RibbonItemKind::ComboBox: return KeyTipAction::Focus;
        default: return KeyTipAction::Command;
    }
}

// Menu items and the tab-row button get no page tip; About is reached through the tab tip A.
bool OnRibbon(RibbonItemKind kind) {
    return kind != RibbonItemKind::MenuItem && kind != RibbonItemKind::RadioMenuItem &&
           kind != RibbonItemKind::TabRowButton;
}

}  // namespace

std::vector<KeyTip> TabKeyTips() {
    return {{"F", KeyTipAction::ShowPage, 0, kRibbonFilePage},
            {"H", KeyTipAction::ShowPage, 0, kRibbonHomePage},
            {"S", KeyTipAction::DropDown, ID_VIEW_APPLOOK_MENU, kRibbonHomePage},
            {"A", KeyTipAction::Command, ID_APP_ABOUT, kRibbonHomePage},
            {"W", KeyTipAction::DropDown, ID_WINDOW_MANAGER, kRibbonHomePage}};
}

std::vector<KeyTip> PageKeyTips(const std::string& page) {
    std::vector<const RibbonItem*> items;
    for (const RibbonItem& item : RibbonItems())
        if (page == item.page && OnRibbon(item.kind)) items.push_back(&item);
    std::vector<KeyTip> tips(items.size());
    std::set<char> taken;
    // Mnemonics first, so that no other command takes a letter a text names.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char m = Mnemonic(items[i]->text);
        // insert fails on a mnemonic already taken, which leaves that item for the later passes.
        if (m && taken.insert(m).second) tips[i].keys = std::string(1, m);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (char c : Candidates(items[i]->text)) {
            if (!tips[i].keys.empty()) break;
            // On the File page the mnemonic pass takes N, O, S, A, C and X. "Recent Files" then
            // gets R, "Print" gets P, "Browse Tests" gets B, and "Browse Test Plans" falls to T.
            if (taken.insert(c).second) tips[i].keys = std::string(1, c);
        }
    }
    // The rest: a letter no single tip uses, then a digit.
    std::vector<char> free;
    for (char c = 'Z'; c >= 'A'; --c)
        if (!taken.count(c)) free.push_back(c);
    std::size_t next = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!tips[i].keys.empty() || free.empty()) continue;
        // next / 9 picks the letter and next % 9 the digit. With Z free, the first nine leftovers
        // get Z1 to Z9 and the tenth moves on to the next free letter.
        const char first = free[next / 9 % free.size()];
        tips[i].keys = std::string{first, static_cast<char>('1' + next % 9)};
        ++next;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        tips[i].action = ActionOf(items[i]->kind);
        tips[i].id = items[i]->id;
        tips[i].page = page;
    }
    return tips;
}

void RibbonKeyTips::Toggle() {
    if (IsOn()) Stop();
    else ShowTabs();
}

void RibbonKeyTips::ShowTabs() { Show(Level::Tabs, TabKeyTips(), std::string()); }

void RibbonKeyTips::Stop() { Show(Level::Off, {}, std::string()); }

void RibbonKeyTips::Back() {
    // A half-typed two-key tip is undone first, and the level stays as it is.
    if (!typed_.empty()) typed_.clear();
    else if (level_ == Level::Page) ShowTabs();
    else Stop();
}

RibbonKeyTips::Outcome RibbonKeyTips::Type(char key) {
    Outcome outcome;
    if (!IsOn() || !IsTipKey(key)) return outcome;
    const std::string typed = typed_ + Upper(key);
    bool begins = false;
    for (const KeyTip& tip : shown_) {
        if (tip.keys == typed) {
            outcome = {Outcome::Kind::Done, tip};
            // outcome takes its copy of tip first, because Show replaces shown_, which tip refers
            // into.
            if (tip.action == KeyTipAction::ShowPage) Show(Level::Page, PageKeyTips(tip.page), tip.page);
            else Stop();
            return outcome;
        }
        // A shown tip that starts with the typed keys lets the key wait, e.g. 'Z' while Z1 is
        // shown.
        begins = begins || tip.keys.compare(0, typed.size(), typed) == 0;
    }
    if (!begins) return outcome;  // the keys typed before it stay
    typed_ = typed;
    outcome.kind = Outcome::Kind::Waits;
    return outcome;
}

// The page is taken by value: a caller may pass a tip of the tips shown,
// which the new tips replace.
void RibbonKeyTips::Show(Level level, std::vector<KeyTip> tips, std::string page) {
    level_ = level;
    shown_ = std::move(tips);
    page_ = std::move(page);
    typed_.clear();
}
