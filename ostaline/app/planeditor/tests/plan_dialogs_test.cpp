/*
 * Tests the plan's channel setup pages and colour setup table without a window. ChannelSetupPages
 * keeps working copies of each page's selections, which LoadPage and StorePage edit; only CommitTo
 * writes them into the plan. FillColorChoices reads each layout entry's colour through a lookup,
 * and StoreColorChoices writes every listed code back as a custom colour. A last test checks that
 * no layout repeats a control id.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "ostaline/app/planeditor/ChannelSetupPages.h"
#include "ostaline/colorsetup/ColorSetupTable.h"
#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

// Indices into ChannelSelections: 0 is the first contact column, and 12 is the first wipe list,
// which every page shares.
constexpr int kFirstContactColumn = 0;
constexpr int kFirstWipeList = 12;

class PlanDialogsTest : public ::testing::Test {
protected:
    // Every test starts from the defaults, where page 1 begins with contact 1.
    PlanDialogsTest() : record(std::make_unique<ostaGlobals>()) { record->InitDefaults(""); }
    std::unique_ptr<ostaGlobals> record;
};

TEST_F(PlanDialogsTest, ChannelSetupEditsWorkingCopiesUntilCommitted) {
    const TestPlanRecord before = record->plan;
    ChannelSetupPages pages(record->plan);
    const ChannelSelections page1 = pages.LoadPage(0);
    EXPECT_EQ(page1[0], 1) << "page 1 starts with contact 1";
    EXPECT_EQ(page1[24], 1) << "first voltage";

    // Contact 5 in the first column of page 2 and a wipe channel, then page 3 and back.
    ChannelSelections page2 = pages.LoadPage(1);
    page2[kFirstContactColumn] = 5;
    page2[kFirstWipeList] = 2;
    page2[26] = 3;  // the third voltage
    pages.StorePage(1, page2);
    // Page 3 is loaded after page 2's store, so its shared wipe list already shows 2, and storing
    // it back keeps that.
    pages.StorePage(2, pages.LoadPage(2));
    EXPECT_EQ(pages.LoadPage(1)[kFirstContactColumn], 5);
    EXPECT_EQ(pages.LoadPage(2)[kFirstWipeList], 2) << "the wipe lists are shared by all pages";
    // A byte compare of the whole record shows that no store reached the plan.
    EXPECT_EQ(std::memcmp(&record->plan, &before, sizeof before), 0) << "nothing reaches the plan before OK";

    pages.CommitTo(record->plan);
    EXPECT_EQ(+record->plan.pageChannels[1][0], 5);
    EXPECT_EQ(+record->plan.pageVoltage3[1], 3u);
    EXPECT_EQ(+record->plan.wipeTravelChannel[0], 2u);
    EXPECT_EQ(+record->plan.pageChannels[0][0], 1) << "page 1 unchanged";
}

TEST_F(PlanDialogsTest, ChannelSetupShowsNumbersItsListsDoNotOfferAsBlank) {
    // Travel 9 and voltage 70000 are not among their lists' items, so both load as selection 0
    // (blank).
    record->plan.pageChannels[0][16] = 9;  // no travel 9
    record->plan.pageVoltage3[0] = 70000;
    ChannelSetupPages pages(record->plan);
    const ChannelSelections selections = pages.LoadPage(0);
    EXPECT_EQ(selections[29], 0);
    EXPECT_EQ(selections[26], 0);
}

TEST_F(PlanDialogsTest, ColorSetupStoresEveryChannelAsACustomColour) {
    BuildChannelPalette();
    record->plan.channelDisplay[3].onOffTrace = 1;
    // Code 28 is listed as entry 30 (T1); its white colour matches the white background passed to
    // the lookup, so the choice opens in black.
    record->plan.channelDisplay[28].colourIndex = 15;  // white, like a white background
    const std::uint32_t white = 0xFFFFFF;
    auto lookup = [white](const TestPlanRecord& plan, int code) { return GetChannelColor(plan, code, white); };

    std::vector<ColorChoice> choices = FillColorChoices(record->plan, OstalineColorLayout(), lookup);
    EXPECT_EQ(choices[2].colour, 0x0000FFu) << "C3's custom red";
    EXPECT_TRUE(choices[2].onOff);
    EXPECT_EQ(choices[30].colour, 0x000000u) << "T1 in the background's colour opens with a substitute";

    choices[2].onOff = false;
    StoreColorChoices(record->plan, OstalineColorLayout(), choices);
    EXPECT_EQ(+record->plan.channelDisplay[3].onOffTrace, 0);
    EXPECT_EQ(+record->plan.customColour[28], 0x000000u);
    for (const ColorSetupEntry& entry : OstalineColorLayout().entries)
        EXPECT_EQ(+record->plan.channelDisplay[entry.code].colourIndex, 0xFFFF) << entry.label;
    EXPECT_EQ(+record->plan.channelDisplay[25].onOffTrace, 0) << "no box: V1's word stays";
    EXPECT_EQ(+record->plan.channelDisplay[100].colourIndex, 7) << "codes not listed stay";
}

TEST(ColorSetupLayouts, EachControlIdServesOneChannel) {
    for (const ColorSetupLayout* layout : {&OstalineColorLayout(), &TickwellColorLayout()}) {
        std::set<int> seen;
        for (const ColorSetupEntry& entry : layout->entries) {
            EXPECT_TRUE(seen.insert(entry.buttonId).second) << entry.label;
            if (entry.boxId) {
                EXPECT_TRUE(seen.insert(entry.boxId).second) << entry.label;
            }
        }
        // Each layout has 37 buttons and 24 boxes, so 61 distinct ids means no id repeats.
        EXPECT_EQ(seen.size(), 37u + 24u);
    }
    EXPECT_EQ(OstalineColorLayout().entries[23].buttonId, 4292);
    EXPECT_EQ(TickwellColorLayout().entries[23].boxId, 1195);
}

}  // namespace
