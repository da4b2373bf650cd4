#include <gtest/gtest.h>

#include "ostaline/app/shell/OstaCommands.h"

namespace {

// The resources' ids above the menus' limit move down by their range's shift;
// the others stay.
TEST(OstaCommandsTest, ResourceIdsMapIntoTheRangeTheMenusTake) {
    const struct {
        int resourceId;
        int commandId;
    } cases[] = {{131, 131}, {4365, 4365}, {32766, 32766}, {40000, 30000}, {40017, 30017},
                 {57600, 27600}, {57616, 27616}, {57648, 27648}};
    for (const auto& c : cases) EXPECT_EQ(CommandId(c.resourceId), c.commandId) << c.resourceId;
}

TEST(OstaCommandsTest, EveryRibbonCommandAndRecentFileHasAnIdTheMenusTake) {
    for (const RibbonItem& item : RibbonItems()) {
        EXPECT_GT(item.id, 0) << item.text;
        EXPECT_LE(item.id, kLastMenuId) << item.text;
    }
    EXPECT_LE(ID_FILE_MRU_FILE1 + kRecentFileCount - 1, kLastMenuId);
}

}  // namespace
