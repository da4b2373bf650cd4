/*
 * Tests how OstaAppSettings is read from and written to a settings store: the defaults when
 * nothing is stored, colours kept as hexadecimal text, a full save-and-load round trip, the
 * PrintInColor entry that the framework and the product share, and the recent-file list. Each test
 * works against an in-memory store that ScopedSettings puts in place for the fixture's lifetime.
 * The app, LoadSettings and SaveSettings therefore all read and write that one store, and the test
 * can inspect it directly.
 */
#include <gtest/gtest.h>

#include "framework/app/hcAppBase.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/app/tests/product_app.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"

namespace {

// Members are built in declaration order, so the app comes after the store and its scope and is
// destroyed before them.
class OstaSettingsTest : public testing::Test {
protected:
    std::string Stored(const char* entry) { return store.GetString(kSettingsSection, entry, "<none>"); }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    ProductApp app;
};

TEST_F(OstaSettingsTest, NothingStoredGivesTheDefaults) {
    app.LoadSettings();
    const OstaAppSettings& s = app.product;
    // Colours are COLORREF values, 0x00BBGGRR, so 0x0000FF is red and 0xFFFFFF is white.
    EXPECT_EQ(s.colorForeground, 0x0000FFu);
    EXPECT_EQ(s.colorBackground, 0x000000u);
    EXPECT_EQ(s.colorOverlay1, 0x0000FFu);
    EXPECT_EQ(s.colorOverlay2, 0xFFFFFFu);
    EXPECT_EQ(s.DisplayVelocityCurve, 1);
    EXPECT_EQ(s.PrintInColor, 0);
    for (int page : {s.PrintGraphPage1, s.PrintGraphPage2, s.PrintGraphPage3, s.PrintGraphPage4,
                     s.PrintGraphPage5, s.PrintGraphPage6}) {
        EXPECT_EQ(page, 1);
    }
    EXPECT_EQ(s.PrintTestPlan, 1);
    EXPECT_EQ(s.GraphLineType, 0);
    EXPECT_EQ(s.LastThumbDrive, "");
    EXPECT_EQ(s.FontSize, "");
    EXPECT_EQ(ReadApplicationLook(), kLookDefault);
}

TEST_F(OstaSettingsTest, ColourTextsReadAsHexadecimalOrKeepTheDefault) {
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // The default of "colorOverlay1" is red, 0xFF.
    const Case cases[] = {
        {"FFFFFF", 0xFFFFFF}, {"ffffff", 0xFFFFFF}, {"0", 0x000000},   {"80FF", 0x0080FF},
        {"", 0x0000FF},       {"zz", 0x0000FF},     {"  ", 0x0000FF},  {"12zz", 0x000012},
    };
    // Only the leading hexadecimal digits count, so "12zz" reads as 0x12. Text with no leading
    // digit, such as "zz", blanks or nothing, leaves the default red.
    for (const Case& c : cases) {
        store.WriteString(kSettingsSection, "colorOverlay1", c.text);
        // Resets the product each round, so a value left over from the previous case cannot pass
        // for the default.
        app.product = OstaAppSettings{};
        app.LoadSettings();
        EXPECT_EQ(app.product.colorOverlay1, c.expected) << "text \"" << c.text << '"';
    }
}

TEST_F(OstaSettingsTest, ColoursAreWrittenAsUpperCaseHexadecimal) {
    app.LoadSettings();
    app.product.colorBackground = 0xFFFFFF;
    app.product.colorForeground = 0x00ABCD;
    app.SaveSettings();
    EXPECT_EQ(Stored("colorBackground"), "FFFFFF");
    // Colours are written without leading zeros: 0x00ABCD is stored as "ABCD", and zero as "0".
    EXPECT_EQ(Stored("colorForeground"), "ABCD");
    EXPECT_EQ(Stored("colorOverlay2"), "FFFFFF");

    app.product.colorBackground = 0;
    app.SaveSettings();
    EXPECT_EQ(Stored("colorBackground"), "0");
}

TEST_F(OstaSettingsTest, EverySettingSurvivesASaveAndALoad) {
    app.LoadSettings();
    OstaAppSettings& s = app.product;
    s.colorForeground = 0x123456;
    s.colorBackground = 0xFFFFFF;
    s.colorOverlay1 = 0x00FF00;
    s.colorOverlay2 = 0x0000AA;
    s.DisplayVelocityCurve = 0;
    s.PrintInColor = 1;
    s.PrintGraphPage1 = 0;
    s.PrintGraphPage4 = 0;
    s.PrintGraphPage6 = 0;
    s.PrintTestPlan = 0;
    s.LastThumbDrive = "/media/user/STICK";
    s.FontSize = "1.25";
    s.GraphLineType = 2;
    app.SaveSettings();

    // A second app loaded from the same store stands for the next start of the program.
    ProductApp restarted;
    restarted.LoadSettings();
    const OstaAppSettings& r = restarted.product;
    EXPECT_EQ(r.colorForeground, 0x123456u);
    EXPECT_EQ(r.colorBackground, 0xFFFFFFu);
    EXPECT_EQ(r.colorOverlay1, 0x00FF00u);
    EXPECT_EQ(r.colorOverlay2, 0x0000AAu);
    EXPECT_EQ(r.DisplayVelocityCurve, 0);
    EXPECT_EQ(r.PrintInColor, 1);
    EXPECT_EQ(r.PrintGraphPage1, 0);
    // PrintGraphPage2 was never changed, so it comes back with its default of 1.
    EXPECT_EQ(r.PrintGraphPage2, 1);
    EXPECT_EQ(r.PrintGraphPage4, 0);
    EXPECT_EQ(r.PrintGraphPage6, 0);
    EXPECT_EQ(r.PrintTestPlan, 0);
    EXPECT_EQ(r.LastThumbDrive, "/media/user/STICK");
    EXPECT_EQ(r.FontSize, "1.25");
    EXPECT_EQ(r.GraphLineType, 2);
}

TEST_F(OstaSettingsTest, PrintInColorIsReadByBothAndTheProductsValueIsKept) {
    store.WriteInt(kSettingsSection, "PrintInColor", 1);
    app.LoadSettings();
    EXPECT_EQ(app.PrintInColor, 1);
    EXPECT_EQ(app.product.PrintInColor, 1);

    // The product writes after the framework, so its value stays.
    app.PrintInColor = 1;
    // The two fields are set differently, so the stored 0 shows that the product's write lands
    // last.
    app.product.PrintInColor = 0;
    app.SaveSettings();
    EXPECT_EQ(store.GetInt(kSettingsSection, "PrintInColor", -1), 0);
}

TEST_F(OstaSettingsTest, RecentFilesKeepTheirOrderAndAShorterListEmptiesTheRest) {
    // Writes three files with a limit of 12, then reads them back whole and cut to 2. The later
    // write of a single file empties the remaining slots, so reading back gives only that file.
    WriteRecentFiles({"/t/a.dat", "/t/b.dat", "/t/c.dat"}, 12);
    EXPECT_EQ(ReadRecentFiles(12), (std::vector<std::string>{"/t/a.dat", "/t/b.dat", "/t/c.dat"}));
    EXPECT_EQ(ReadRecentFiles(2), (std::vector<std::string>{"/t/a.dat", "/t/b.dat"}));
    WriteRecentFiles({"/t/d.dat"}, 12);
    EXPECT_EQ(ReadRecentFiles(12), (std::vector<std::string>{"/t/d.dat"}));
}

}  // namespace
