/*
 * Checks how StyleOfLook picks a ribbon style from a look id and the previous look: each Office
 * 2007 look gets Office art with its own primary colour, and id 209 gives flat art.
 */
#include <gtest/gtest.h>

#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/shell/OstaLook.h"

namespace {

TEST(OstaLookTest, OfficeStylesHaveTheirOwnSchemesAndOtherIdsKeepTheLastOne) {
    EXPECT_EQ(StyleOfLook(209, ID_VIEW_APPLOOK_OFF_2007_BLUE).art, RibbonArtKind::Flat);
    RibbonLookStyle aqua = StyleOfLook(ID_VIEW_APPLOOK_OFF_2007_AQUA, ID_VIEW_APPLOOK_OFF_2007_BLUE);
    RibbonLookStyle black = StyleOfLook(ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_BLUE);
    EXPECT_EQ(aqua.art, RibbonArtKind::Office);
    EXPECT_NE(aqua.primary, black.primary);
    // Id 212 should keep the previous look, so both its art and its primary colour must match
    // Aqua's.
    RibbonLookStyle between = StyleOfLook(212, ID_VIEW_APPLOOK_OFF_2007_AQUA);
    EXPECT_EQ(between.art, RibbonArtKind::Office);
    EXPECT_EQ(between.primary, aqua.primary);
}

}  // namespace
