/*
 * Checks that CaseBlindWildcard rewrites only the patterns and never the descriptions.
 */
#include <gtest/gtest.h>

#include "platform/uiservices/chooser_wildcard.h"

using platform::CaseBlindWildcard;

TEST(ChooserWildcard, CaseBlindWildcardChangesOnlyThePatterns) {
    EXPECT_EQ(CaseBlindWildcard("Plans (*.pln) |*.pln|All files (*.*)|*"),
              "Plans (*.pln) |*.[pP][lL][nN]|All files (*.*)|*");
    // Digits stay as written, and each pattern after a semicolon is rewritten too.
    EXPECT_EQ(CaseBlindWildcard("A|*.a1;*.b"), "A|*.[aA]1;*.[bB]");
    EXPECT_EQ(CaseBlindWildcard(""), "");
}
