/*
 * Tests ReadShotDescription and WriteShotDescription over the plan's fixed text fields. The checks
 * cover the read order and the ends of the field table. On writing, they cover cutting texts to 30
 * characters and zero-filling shorter ones. On reading, they cover a full 30-character field that
 * has no terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tickwell/app/plans/ShotDescription.h"

namespace {

TEST(ShotDescriptionTest, FieldsStandInTabOrderOverThePlansTexts) {
    TestPlanRecord plan{};
    std::memcpy(plan.company, "Company text", 12);
    std::memcpy(plan.comment2, "Second comment", 14);
    const ShotDescriptionTexts texts = ReadShotDescription(plan);
    EXPECT_EQ(texts.front(), "Company text");
    EXPECT_EQ(texts.back(), "Second comment");
    EXPECT_EQ(ShotDescriptionFields().front().controlId, 1009);
    EXPECT_EQ(ShotDescriptionFields().back().offset, 1600u);
}

// station starts full of 'x' bytes. Writing "Sub" must leave 'S', 'u', 'b' and zero every byte
// after it. The 38-character third text is cut to its first 30 characters, and an empty fourth
// text empties manufacturer.
TEST(ShotDescriptionTest, ThirtyCharactersWithoutTerminatorLongerCutShorterZeroFilled) {
    TestPlanRecord plan{};
    std::memset(plan.station, 'x', sizeof plan.station);  // leftovers of an earlier text
    const std::string thirty(30, 'S');
    ShotDescriptionTexts texts;
    texts[0] = thirty;
    texts[1] = "Sub";
    texts[2] = thirty + "overflow";
    WriteShotDescription(plan, texts);

    EXPECT_EQ(std::string(plan.company, 30), thirty);
    EXPECT_EQ(plan.station[2], 'b');
    for (std::size_t i = 3; i < sizeof plan.station; ++i) EXPECT_EQ(plan.station[i], '\0') << i;
    EXPECT_EQ(std::string(plan.circuit, 30), thirty);
    EXPECT_EQ(plan.manufacturer[0], '\0') << "an empty text empties its field";

    const ShotDescriptionTexts read = ReadShotDescription(plan);
    EXPECT_EQ(read[0], thirty) << "a full field reads without running into the next";
    EXPECT_EQ(read[2], thirty);
}

}  // namespace
