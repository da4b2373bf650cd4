/*
 * Checks that MakeOverlay loads two shot files into a two-element array of OverlaySlot. Each slot
 * keeps its own path, name, plan, state, sample traces and analysis, while the document and the
 * ShotResults receive the first shot's. SetUp writes the two shots into separate temporary folders
 * with different channel sets, so a trace present in one shot is all zero in the other. The second
 * test shows that one unloadable file, in either position, makes the whole call return 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ostaline/app/document/OstaOverlay.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::AnalogWave;
using testsupport::ContactTrace;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;
using testsupport::TravelRamp;

// True when every byte of a channel buffer is zero; the tests use it to tell a trace a shot
// carries from one it lacks.
bool AllZero(const std::array<std::uint8_t, kChannelBufferSize>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](std::uint8_t b) { return b == 0; });
}

class OverlayTest : public testing::Test {
protected:
    void SetUp() override {
        first = ShotFileBuilder()
                    .Type(0)
                    .Plan(PlanBuilder().Model("FIRST"))
                    .Channel(1, ContactTrace(400, {150}))
                    .Channel(25, AnalogWave(400, 128, 60, 50))
                    .Channel(28, TravelRamp(400, 50, 150, 32768, 33768))
                    .Write(one / "a.dat");
        second = ShotFileBuilder()
                     .Type(0)
                     .DateTime("03/04/26", "11:12:13")
                     .Plan(PlanBuilder().Model("SECOND"))
                     .Channel(1, ContactTrace(300, {200}))
                     .Channel(96, AnalogWave(300, 128, 40, 30))
                     .Write(two / "b.dat");
    }

    testsupport::TempDir one;
    testsupport::TempDir two;
    std::string first;
    std::string second;
    // The fixture recreates these objects for each test, so each test starts from fresh slots,
    // document and results.
    std::unique_ptr<std::array<OverlaySlot, 2>> slots = std::make_unique<std::array<OverlaySlot, 2>>();
    std::unique_ptr<ostaTest> document = std::make_unique<ostaTest>();
    std::unique_ptr<ShotResults> results = std::make_unique<ShotResults>();
};

TEST_F(OverlayTest, EachSlotKeepsItsShotAndTheFirstBecomesTheDocumentsTest) {
    // A return of 1 means both shots loaded; the assertions below depend on it.
    ASSERT_EQ(MakeOverlay(*slots, {first, second}, *document, *results), 1);

    const OverlaySlot& a = (*slots)[0];
    const OverlaySlot& b = (*slots)[1];
    EXPECT_EQ(FieldText(a.path), first);
    EXPECT_EQ(FieldText(a.name), "a.dat");
    EXPECT_EQ(FieldText(b.name), "b.dat");
    EXPECT_EQ(FieldText(a.plan.model), "FIRST");
    EXPECT_EQ(FieldText(b.plan.model), "SECOND");
    EXPECT_EQ(FieldText(a.state.date), "01/02/26");
    EXPECT_EQ(FieldText(b.state.date), "03/04/26");
    EXPECT_EQ(a.devicePlanFlag, 0);

    // The traces the overlay pages draw, zero where the shot has none.
    EXPECT_FALSE(AllZero(a.v1Samples));
    EXPECT_FALSE(AllZero(a.travelSamples));
    // The travel count is checked against the 400-sample ramp written for the first shot.
    EXPECT_EQ(a.travelCount, 400 - 5);
    EXPECT_TRUE(AllZero(a.i1Samples));
    EXPECT_TRUE(AllZero(a.resistanceSamples));
    EXPECT_FALSE(AllZero(b.i1Samples));
    EXPECT_EQ(b.currentCount, 300);
    // The first shot writes no current channel, so its count stays 0, while the second's equals
    // its 300-sample wave.
    EXPECT_EQ(a.currentCount, 0);
    EXPECT_TRUE(AllZero(b.v1Samples));
    EXPECT_TRUE(AllZero(b.travelSamples));
    EXPECT_EQ(b.travelCount, 0);

    // Each slot has its own analysis; the document shows the first shot's.
    EXPECT_NE(a.results.contacts[0].times[0], 0.0);
    EXPECT_NE(b.results.contacts[0].times[0], 0.0);
    // The contact traces close at different samples (150 against 200), so the two analyses must
    // give different first contact times.
    EXPECT_NE(a.results.contacts[0].times[0], b.results.contacts[0].times[0]);
    // The shared results hold the first slot's analysis, not a merge of both.
    EXPECT_EQ(results->contacts[0].times[0], a.results.contacts[0].times[0]);
    EXPECT_EQ(document->hcTest::path, first);
    EXPECT_EQ(FieldText(document->plan.model), "FIRST");
    EXPECT_EQ(FieldText(document->shot.date), "01/02/26");
}

TEST_F(OverlayTest, AShotThatDoesNotLoadMakesNoOverlay) {
    const std::string broken = one.WriteFile("broken.dat", "not a shot");
    // A text file that is not a shot fails the call whether it comes first or second.
    EXPECT_EQ(MakeOverlay(*slots, {first, broken}, *document, *results), 0);
    EXPECT_EQ(MakeOverlay(*slots, {broken, second}, *document, *results), 0);
}

}  // namespace
