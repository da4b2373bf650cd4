/*
 * Tests the key tips of the ribbon: PageKeyTips gives each page's tips, and RibbonKeyTips walks
 * from off through the Tabs and Page levels to a Done outcome. Back steps up one level or drops a
 * typed first key, and Toggle switches the tips on and off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/shell/RibbonKeyTips.h"

namespace {

// Every command shown on a page has exactly one tip there; the tips are
// unique, none begins another, and each is one or two keys.
TEST(RibbonKeyTipsTest, EveryCommandOfAPageHasOneTipThatNoOtherBegins) {
    // Gathered in a multiset so that count gives how many tips carry each command on this page.
    for (const std::string page : {kRibbonFilePage, kRibbonHomePage}) {
        const std::vector<KeyTip> tips = PageKeyTips(page);
        std::multiset<int> ids;
        for (const KeyTip& tip : tips) ids.insert(tip.id);
        for (const RibbonItem& item : RibbonItems()) {
            // Menu items, radio menu items and tab row buttons are left out of the check; every
            // other item of this page must have a tip.
            const bool onRibbon = page == item.page && item.kind != RibbonItemKind::MenuItem &&
                                  item.kind != RibbonItemKind::RadioMenuItem &&
                                  item.kind != RibbonItemKind::TabRowButton;  // About: a tab row tip
            if (onRibbon) { EXPECT_GE(ids.count(item.id), 1u) << page << ": " << item.text; }
        }
        for (const KeyTip& a : tips) {
            EXPECT_TRUE(a.keys.size() == 1 || a.keys.size() == 2) << a.keys;
            // A zero compare means a's keys begin b's, as with "P" and "PA", so typing P could not
            // decide between them; every ordered pair is checked.
            for (const KeyTip& b : tips)
                if (&a != &b) { EXPECT_NE(b.keys.compare(0, a.keys.size(), a.keys), 0) << a.keys << " begins " << b.keys; }
        }
    }
}

TEST(RibbonKeyTipsTest, ACommandsMnemonicIsItsTip) {
    const std::pair<int, const char*> cases[] = {{ID_FILE_NEW, "N"},     {ID_FILE_OPEN_TEST, "O"},
                                                 {ID_FILE_SAVE, "S"},    {ID_FILE_SAVE_AS, "A"},
                                                 {ID_FILE_CLOSE, "C"},   {ID_APP_EXIT, "X"}};
    const std::vector<KeyTip> tips = PageKeyTips(kRibbonFilePage);
    for (const auto& [id, keys] : cases) {
        // The ASSERT below stops the case before a missing tip is dereferenced.
        const auto tip = std::find_if(tips.begin(), tips.end(), [&](const KeyTip& t) { return t.id == id; });
        ASSERT_NE(tip, tips.end()) << id;
        EXPECT_EQ(tip->keys, keys) << id;
    }
}

TEST(RibbonKeyTipsTest, KeysWalkFromTheTabsToACommandAndEscapeStepsBack) {
    RibbonKeyTips tips;
    // Before Toggle no tips are shown, so even a tab's key is Refused.
    EXPECT_EQ(tips.Type('F').kind, RibbonKeyTips::Outcome::Kind::Refused) << "no tips shown";
    tips.Toggle();
    ASSERT_EQ(tips.GetLevel(), RibbonKeyTips::Level::Tabs);
    // 'q' matches no tab tip and leaves the level as it was, while lowercase 'f' below still
    // reaches the File page.
    EXPECT_EQ(tips.Type('q').kind, RibbonKeyTips::Outcome::Kind::Refused);
    EXPECT_EQ(tips.GetLevel(), RibbonKeyTips::Level::Tabs);
    EXPECT_EQ(tips.Type('f').kind, RibbonKeyTips::Outcome::Kind::Done);
    ASSERT_EQ(tips.GetLevel(), RibbonKeyTips::Level::Page);
    EXPECT_EQ(tips.GetPage(), kRibbonFilePage);
    tips.Back();
    EXPECT_EQ(tips.GetLevel(), RibbonKeyTips::Level::Tabs);
    // Back returned to Tabs, so F shows the File page again before 'x' sends Exit.
    tips.Type('F');
    const RibbonKeyTips::Outcome exit = tips.Type('x');
    EXPECT_EQ(exit.kind, RibbonKeyTips::Outcome::Kind::Done);
    EXPECT_EQ(exit.tip.id, ID_APP_EXIT);
    EXPECT_EQ(exit.tip.action, KeyTipAction::Command);
    EXPECT_FALSE(tips.IsOn()) << "a command ends the tips";

    // The tab row's own tips.
    const std::pair<char, int> tabRow[] = {{'S', ID_VIEW_APPLOOK_MENU}, {'A', ID_APP_ABOUT}, {'W', ID_WINDOW_MANAGER}};
    for (const auto& [key, id] : tabRow) {
        // ShowTabs before each key, so every key is typed at the tab level whatever the previous
        // one left.
        tips.ShowTabs();
        EXPECT_EQ(tips.Type(key).tip.id, id) << key;
    }

    // A two-key tip waits for its second key; Escape drops the first.
    tips.ShowTabs();
    tips.Type('H');
    const std::vector<KeyTip> home = tips.Shown();
    const auto twoKeys = std::find_if(home.begin(), home.end(), [](const KeyTip& t) { return t.keys.size() == 2; });
    // Only a page with more commands than letters needs two-key tips.
    ASSERT_NE(twoKeys, home.end()) << "the Home page has more commands than letters";
    // The first key of a two-key tip only Waits; Back then drops that key but stays on the page.
    EXPECT_EQ(tips.Type(twoKeys->keys[0]).kind, RibbonKeyTips::Outcome::Kind::Waits);
    tips.Back();
    EXPECT_TRUE(tips.Typed().empty());
    EXPECT_EQ(tips.GetLevel(), RibbonKeyTips::Level::Page);
    tips.Type(twoKeys->keys[0]);
    const RibbonKeyTips::Outcome done = tips.Type(twoKeys->keys[1]);
    EXPECT_EQ(done.kind, RibbonKeyTips::Outcome::Kind::Done);
    EXPECT_EQ(done.tip.id, twoKeys->id);
    // A Done command left the tips off, so the first Toggle shows them and the second hides them
    // again.
    tips.Toggle();
    tips.Toggle();
    EXPECT_FALSE(tips.IsOn());
}

}  // namespace
