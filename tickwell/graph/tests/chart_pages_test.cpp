// A whole chart page: its title and tables on and off screen, the results
// table by test type, the page bitmap, and a picture of an O-C page.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/chart/chart_output.h"
#include "platform/image/image_file.h"
#include "tickwell/graph/tests/graph_fixture.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twPageBitmap.h"
#include "tickwell/graph/twPageLayout.h"
#include "tickwell/records/helpers/twDesktop.h"

namespace {

using namespace tw_graph_test;

// An O-C shot: contacts 1-3 part at 1000 samples and touch again at 6000,
// the travel moves out and back, coil current and voltage in between. The
// current and voltage may be recorded longer than the other channels.
ShotFileBuilder OpenCloseShot(int coilSamples = kSamples) {
    PlanBuilder p;
    for (int s = 0; s < 3; ++s) PageSlot(p, 0, s, s + 1);
    PageSlot(p, 0, kVoltageSlot, 1);
    PageSlot(p, 0, kCurrentSlot, 1);
    PageSlot(p, 0, kTravelSlot, 1);
    ChannelLook(p, 1, 0x0000C0);
    ChannelLook(p, 2, 0x00A000, 1);
    ChannelLook(p, 3, 0xC00000);
    ChannelLook(p, 28, 0x800080);
    ShotFileBuilder shot = TickwellShot(2, p);
    for (int code = 1; code <= 3; ++code) {
        std::vector<std::uint16_t> contact(kSamples, 0);
        for (int i = 1000 + 40 * code; i < 6000 + 40 * code; ++i) contact[i] = 255;
        shot.Channel(code, contact);
    }
    std::vector<std::uint16_t> travel(kSamples, 1000), current(kSamples, 128), voltage(kSamples, 20);
    for (int i = 0; i < kSamples; ++i) {
        if (i >= 800 && i < 2000) travel[i] = static_cast<std::uint16_t>(1000 + (i - 800) / 2);
        else if (i >= 2000 && i < 5800) travel[i] = 1600;
        else if (i >= 5800 && i < 7000) travel[i] = static_cast<std::uint16_t>(1600 - (i - 5800) / 2);
        if (i >= 200 && i < 1200) current[i] = static_cast<std::uint16_t>(128 + (i - 200) / 10);
        if (i >= 200 && i < 1200) voltage[i] = 200;
    }
    current.resize(static_cast<std::size_t>(coilSamples), 128);
    voltage.resize(static_cast<std::size_t>(coilSamples), 20);
    shot.Channel(28, travel).Channel(96, current).Channel(25, voltage);
    return shot;
}

class ChartPagesTest : public GraphTest {
protected:
    void SetUp() override {
        Open(OpenCloseShot(), "SHOT.01.DAT");
        results->contactCount = 2;
        results->contacts[0].code = 1;
        results->contacts[0].openMain = 12.345;
        results->contacts[0].closeMain = 45.678;
        results->contacts[1].code = 2;  // drawn as bars
        results->contacts[1].openMain = 54.0;
        results->contacts[1].closeMain = 304.0;
    }
};

TEST_F(ChartPagesTest, OffScreenPagesHaveTheFileTitleAndNoReadout) {
    BuildChartPage(graph, 0, document, true, chart);
    EXPECT_EQ(chart.title, "File: SHOT");
    ASSERT_EQ(chart.tables.size(), 2u);
    EXPECT_EQ(chart.tables[0].Cell(0, 0).text, "Page 1");
    EXPECT_EQ(chart.tables[1].Cell(1, 0).text, "Shot:");
    EXPECT_EQ(chart.xAxis.title, "Time (ms)");

    BuildChartPage(graph, 2, document, false, chart);
    EXPECT_EQ(chart.title, "");
    ASSERT_EQ(chart.tables.size(), 3u);
    EXPECT_EQ(chart.tables[0].Cell(0, 4).text, "Stroke (in.)");
    EXPECT_EQ(+chart.tables[0].rows, 2);
    EXPECT_FALSE(chart.tables[0].Cell(1, 0).textColor);  // one shot: the default colour
    EXPECT_EQ(chart.tables[1].Cell(0, 0).text, "Page 3");
}

// Each channel of a shot has its own count of samples: a page on screen keeps
// each channel's own for the read-out (a travel's last sample is its rest
// reference), and the count of the travel, read last.
TEST_F(ChartPagesTest, APageKeepsEachChannelsOwnSamplesForTheReadout) {
    Open(OpenCloseShot(kSamples + 500));
    std::vector<PageReadoutSamples> kept;
    document.readout = &kept;
    BuildChartPage(graph, 0, document, false, chart);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].current.size(), std::size_t{kSamples + 500});
    EXPECT_EQ(kept[0].voltage.size(), std::size_t{kSamples + 500});
    EXPECT_EQ(kept[0].travel[0].size(), std::size_t{2 * kSamples});
    EXPECT_EQ(kept[0].sampleCount, kSamples);
}

TEST_F(ChartPagesTest, ResultsTableByTestType) {
    const struct {
        std::uint32_t type;
        const char* heading;
        const char* times;
    } cases[] = {{2, "Open       Close  ", "12.345    45.678"},
                 {3, "Close      Open   ", "45.678    12.345"},
                 {4, "Open       Close       Open   ", "12.345    45.678    not found"},  // no second open
                 {5, "", ""}};
    for (const auto& c : cases) {
        results->shotType = c.type;
        const platform::chart::Table table = BuildResultsTable(document);
        EXPECT_EQ(table.Cell(1, 1).text, "SHOT.01.DAT");
        EXPECT_EQ(table.Cell(3, 0).text, "Contact (ms)");
        EXPECT_EQ(table.Cell(3, 1).text, c.heading);
        EXPECT_EQ(table.Cell(5, 0).text, "C1");
        EXPECT_EQ(table.Cell(5, 1).text, c.times);
    }
}

TEST_F(ChartPagesTest, ResultsTableTravelWithAManualStroke) {
    plan.manualStroke = 1;
    plan.manualStrokeValue = 3.0;
    results->contactCount = 0;
    results->travelCount = 1;
    results->travel[0].stroke = 2.5;
    results->travel[0].velocity = 7.25;
    results->travel[0].totalTravel = 4.0;
    platform::chart::Table table = BuildResultsTable(document);
    EXPECT_EQ(table.Cell(3, 1).text, "Stroke (in.)    Velocity (ft/s)");
    EXPECT_EQ(table.Cell(5, 1).text, "3.00               7.25");
    EXPECT_EQ(table.Cell(7, 1).text, "Actual Stroke (in.)");
    EXPECT_EQ(table.Cell(9, 1).text, "2.50");

    results->multiOperation = 1;
    table = BuildResultsTable(document);
    EXPECT_EQ(table.Cell(3, 1).text, "Peak to Peak (in.)");
    EXPECT_EQ(table.Cell(5, 1).text, "4.00");
    // A multi-operation shot measures no stroke: no Actual Stroke section.
    for (const auto& cell : table.cells) EXPECT_EQ(cell.text.find("Actual Stroke"), std::string::npos) << cell.text;

    const GraphOverlayShot shots[] = {{&state, results.get(), "FIRST.DAT"}, {&state, results.get(), "SECOND.DAT"}};
    document.overlay = shots;
    table = BuildResultsTable(document);
    EXPECT_EQ(table.Cell(1, 0).text, "Shot #1:");
    EXPECT_EQ(table.Cell(2, 1).text, "SECOND.DAT");
    EXPECT_EQ(table.Cell(3, 0).text, "");
}

TEST(ChartPageNames, ShortLabelKeepsTwentyFiveCharacters) {
    EXPECT_EQ(ShortLabel("SHOT.01.DAT"), "SHOT.01.DAT");
    EXPECT_EQ(ShortLabel(std::string(30, 'x')), std::string(25, 'x'));
}

// The page on screen while zoomed is written as shown; other pages are built
// off screen without touching the view's state.
TEST_F(ChartPagesTest, PageBitmapsAreUprightAndKeepTheZoom) {
    BuildChartPage(graph, 0, document, false, chart);
    const GraphState shown = graph;
    const std::string unzoomedPath = dir / "page1.bmp";
    ASSERT_TRUE(SaveGraphPageBitmap({graph, 0, &chart}, document, unzoomedPath, 0));
    chart.zoom = platform::chart::XRange{40.0, 80.0};
    const std::string zoomedPath = dir / "zoomed1.bmp";
    ASSERT_TRUE(SaveGraphPageBitmap({graph, 0, &chart}, document, zoomedPath, 0));
    const std::string otherPath = dir / "page2.bmp";
    ASSERT_TRUE(SaveGraphPageBitmap({graph, 0, &chart}, document, otherPath, 1));

    for (const std::string& path : {unzoomedPath, zoomedPath, otherPath}) {
        auto image = platform::image::LoadImageFile(path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(+image->width, 1024);
        EXPECT_EQ(+image->height, 1280);
        EXPECT_EQ(testsupport::ReadFile(path).substr(0, 2), "BM");
    }
    EXPECT_NE(testsupport::ReadFile(zoomedPath), testsupport::ReadFile(unzoomedPath));
    EXPECT_EQ(graph.page, shown.page);
    EXPECT_EQ(graph.contactCount, shown.contactCount);
    EXPECT_TRUE(chart.zoom);
    EXPECT_TRUE(CanUnzoomChart(&chart));
    EXPECT_TRUE(UnzoomChart(graph, 0, document, chart));
    EXPECT_FALSE(CanUnzoomChart(&chart));
}

// Under the default display settings the first overlay shot is white and
// the graph light grey: its traces, and its name in the read-out, are drawn
// off the background, while the settings keep white.
TEST_F(ChartPagesTest, AnOverlaysFirstShotStandsOutOfTheDefaultBackground) {
    ShotHeaderState first{}, second{};
    TestPlanRecord firstPlan{}, secondPlan{};
    const GraphOverlayShot shots[] = {Slot(OpenCloseShot(), "A.DAT", first, firstPlan),
                                      Slot(OpenCloseShot(), "B.DAT", second, secondPlan)};
    document.overlay = shots;
    const std::uint32_t background = GraphBackground(document.colours);
    ASSERT_EQ(GetPaletteColor(document.colours.shotIndex[0], document.colours.shotRgb[0]), 0xFFFFFFu);
    BuildChartPage(graph, 0, document, false, chart);
    const platform::chart::Color drawn = chart.traces.at(0).color;  // the first shot's travel
    const std::uint32_t drawnRef = drawn.r | drawn.g << 8 | drawn.b << 16;
    ASSERT_FALSE(HardlyVisibleOn(drawnRef, background)) << std::hex << drawnRef;
    EXPECT_EQ(chart.tables.at(0).Cell(1, 0).textColor, drawn) << "the read-out names the shot in its colour";

    // The page's picture has the first shot's pixels, none white.
    const std::string path = dir / "overlay.png";
    ASSERT_TRUE(platform::chart::SaveChartImage(chart, path, {}));
    auto image = platform::image::LoadImageFile(path);
    ASSERT_TRUE(image);
    int shotPixels = 0, whitePixels = 0;
    for (std::uint32_t pixel : image->pixels) {
        shotPixels += (pixel & 0xFFFFFF) == drawn.ToRgb();
        whitePixels += (pixel & 0xFFFFFF) == 0xFFFFFF;
    }
    EXPECT_GT(shotPixels, 1000);
    EXPECT_EQ(whitePixels, 0);
}

// The picture of an O-C page, left in the build folder to be looked at.
TEST_F(ChartPagesTest, AnOpenClosePagePicture) {
    BuildChartPage(graph, 0, document, true, chart);
    const std::string path = std::string(TW_GRAPH_PICTURE_DIR) + "/tickwell_oc_page.png";
    ASSERT_TRUE(platform::chart::SaveChartImage(chart, path, {}));
    auto image = platform::image::LoadImageFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(+image->width, 1280);
}

}  // namespace
