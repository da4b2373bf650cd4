/*
 * Checks the timer program's helpers through the TickwellGlobalsTest fixture by setting plan and
 * shot fields directly before each call. Each test starts from the fixture's state, in which the
 * sample period is 0.05 ms, as the first expectations of the time-index test show. Waits run on a
 * FakeClock started 16 ms before the 32-bit tick wraps. UI calls go to a ScopedScriptedUi, which
 * records boxes, opened folders and folder requests instead of showing anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/helpers/twWaits.h"

namespace {

using HelpersTest = TickwellGlobalsTest;

// One combination of the plan's rate flags, the shot's low-rate and old-format fields, and the
// period in milliseconds expected for it.
struct PeriodCase {
    std::uint8_t rateFlags;
    std::uint32_t lowRate;
    int oldFormat;
    double periodMs;
};

// Traced from the table: bit 0x01 gives 1.0 ms in place of 0.05, bit 0x40 gives 0.5 and wins over
// 0x01 (0x41 gives 0.5), a low-rate shot doubles each value (0.05 to 0.1, 1.0 to 2.0), and the old
// format with low rate gives 0.125 whatever the flags.
TEST_F(HelpersTest, SamplePeriodFollowsRateFlagsLowRateAndOldFormat) {
    const PeriodCase cases[] = {
        {0x00, 0, 0, 0.05}, {0x01, 0, 0, 1.0},  {0x40, 0, 0, 0.5},   {0x41, 0, 0, 0.5},
        {0x00, 1, 0, 0.1},  {0x01, 1, 0, 2.0},  {0x40, 1, 0, 1.0},   {0x00, 1, 1, 0.125},
        {0x41, 1, 1, 0.125}, {0x01, 0, 1, 1.0},  // the old format counts only for low-rate shots
    };
    for (const PeriodCase& c : cases) {
        g_testPlan.rateFlags = c.rateFlags;
        g_shotState.lowRate = c.lowRate;
        g_shotState.oldFormat = static_cast<std::uint32_t>(c.oldFormat);
        SCOPED_TRACE(testing::Message() << "flags " << int(c.rateFlags) << " low " << c.lowRate << " old "
                                        << c.oldFormat);
        EXPECT_DOUBLE_EQ(SamplePeriodMs(), c.periodMs);
        // IndexToTime is the index times the period, checked here at index 10.
        EXPECT_DOUBLE_EQ(IndexToTime(10), 10 * c.periodMs);
    }
}

TEST_F(HelpersTest, TimeToIndexIsTheSampleBeforeTheTime) {
    EXPECT_DOUBLE_EQ(IndexToTime(2000), 100.0);
    EXPECT_DOUBLE_EQ(IndexToTime(0), 0.0);
    // The index is the quotient time / period less one, so time 0 gives -1 and 100.0 / 0.05 = 2000
    // gives 1999.
    EXPECT_EQ(TimeToIndex(0.0), -1);
    EXPECT_EQ(TimeToIndex(100.0), 1999);
    // 65536.2 samples wrap to 0, which less one gives -1.
    EXPECT_EQ(TimeToIndex(65536 * 0.05 + 0.01), -1);  // the quotient is kept modulo 65536
    // -0.1 / 0.05 = -2 wraps to 65534, which less one gives 65533.
    EXPECT_EQ(TimeToIndex(-0.1), 65533);
    EXPECT_EQ(TimeToIndex(std::numeric_limits<double>::quiet_NaN()), -1);

    g_testPlan.rateFlags = 0x41;
    // With a period of 0.5 ms, 0.3 gives the quotient 0 (index -1) and 1.0 gives 2 (index 1).
    EXPECT_EQ(TimeToIndex(0.3), -1);
    EXPECT_EQ(TimeToIndex(1.0), 1);

    g_shotState.lowRate = 1;
    g_shotState.oldFormat = 1;
    // With the old format's 0.125 ms, time 0 gives index 0 rather than -1, while 0.25 still gives
    // 2 less one, 1.
    EXPECT_EQ(TimeToIndex(0.0), 0);
    EXPECT_EQ(TimeToIndex(0.25), 1);
}

// Infinite-magnitude values such as 1e300 and NaN pass through unchanged.
TEST_F(HelpersTest, RoundTo2DecimalsRoundsAsPrintfDoes) {
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(1.005), 1.0);  // 1.005 lies just below 1.005
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(0.125), 0.12);  // exact halves go to even
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(-2.348), -2.35);
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(1e300), 1e300);
    EXPECT_TRUE(std::isnan(RoundTo2Decimals(std::nan(""))));
}

// FindChannel returns 1 and stores the first matching entry's index, returns 0 and leaves the
// index untouched on a miss, and accepts a null index pointer.
TEST_F(HelpersTest, FindChannelGivesTheFirstEntryOfTheCode) {
    g_shotState.channelCount = 3;
    g_shotState.channels[0].code = 28;
    g_shotState.channels[1].code = 1;
    g_shotState.channels[2].code = 1;
    g_shotState.channels[3].code = 96;  // beyond the count
    int index = -5;
    EXPECT_EQ(FindChannel(1, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindChannel(96, &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindChannel(28, nullptr), 1);
    g_shotState.channelCount = 1000;  // a damaged count stops at the directory's 40 entries
    // With the count above the limit, entry 3 lies inside the searched range, so its code 96 is
    // now found.
    EXPECT_EQ(FindChannel(96, &index), 1);
    EXPECT_EQ(FindChannel(5, &index), 0);
}

class WaitTest : public TickwellGlobalsTest {
protected:
    // 0xFFFFFFF0 is 16 ms before the 32-bit tick wraps, so each wait in these tests crosses the
    // wrap.
    platform::FakeClock clock{0xFFFFFFF0u};  // close to the wrap of the tick
    platform::ScopedClock scopedClock{clock};
    platform::ScopedScriptedUi ui;
};

TEST_F(WaitTest, WaitMsAbortableWaitsTheFullTimeAndDispatchesNothing) {
    bool ran = false;
    ui->Post([&] { ran = true; });
    // It returns 1 after the full time.
    EXPECT_EQ(WaitMsAbortable(50), 1);
    // The unsigned difference stays correct across the wrap; the event posted above stays queued
    // because the wait does not dispatch messages.
    EXPECT_GT(clock.TickMs() - 0xFFFFFFF0u, 50u);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui->PendingEventCount(), 1u);
}

TEST_F(WaitTest, WaitMsAbortableReturnsAtOnceWhenAbortIsSet) {
    g_abort = 1;
    // With g_abort set it returns 0 at once, and the fake clock has not moved.
    EXPECT_EQ(WaitMsAbortable(5000), 0);
    EXPECT_EQ(clock.TickMs(), 0xFFFFFFF0u);
}

TEST_F(WaitTest, TimedOutAcrossTheWrapOfTheClockAndStaysSet) {
    TimeoutClock timeout;
    EXPECT_EQ(StartTimeout(timeout, 10), 1);
    clock.Advance(10);
    // The timeout needs strictly more than its 10 ms: at 10 it is not yet reached, at 11 it is.
    EXPECT_EQ(TimedOut(timeout), 0);
    clock.Advance(1);
    EXPECT_EQ(TimedOut(timeout), 1);
    clock.Set(0xFFFFFFF0u);
    // Setting the clock back to the start still reports the timeout, so once set it stays set.
    EXPECT_EQ(TimedOut(timeout), 1);
}

TEST_F(WaitTest, PumpAllMessagesEmptiesTheQueueIncludingEventsPostedMeanwhile) {
    int ran = 0;
    for (int i = 0; i < 20; ++i) ui->Post([&] { ++ran; });
    // This event posts another while the queue is being emptied, which PumpAllMessages also runs:
    // 20 plus 1 gives 21.
    ui->Post([&] { ui->Post([&] { ++ran; }); });
    PumpAllMessages();
    EXPECT_EQ(ran, 21);
    EXPECT_EQ(ui->PendingEventCount(), 0u);
}

TEST_F(WaitTest, WaitCursorIsCounted) {
    // Static so that the capture-free handler lambda can reach it.
    static std::vector<bool> calls;
    calls.clear();
    SetWaitCursorHandler([](bool busy) { calls.push_back(busy); });
    // The wait cursor is counted: only the first BeginWait reports busy and only the matching last
    // EndWait reports idle, so the nested pairs give true then false.
    BeginWait();
    BeginWait();
    EndWait();
    EndWait();
    EndWait();  // one too many is ignored
    // After the surplus EndWait was ignored the count is back at zero, so this pair gives true
    // then false again.
    BeginWait();
    EndWait();
    SetWaitCursorHandler(nullptr);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HelpersTest, MessageBoxesCutTheirTextToTheBuffer) {
    platform::ScopedScriptedUi ui;
    ErrorBox("Cannot Open Shot %s", std::string(400, 'x').c_str());
    AppMessageBox("%s", std::string(2000, 'y').c_str());
    ErrorBox("File %s", "caf\xE9.DAT");  // a Windows-1252 name reaches the box as UTF-8
    ASSERT_EQ(ui->shown.size(), 3u);
    // The ErrorBox buffer of 260 bytes holds 259 characters; AppMessageBox's 1028 holds 1027.
    EXPECT_EQ(ui->shown[0].text.size(), 259u);
    EXPECT_EQ(ui->shown[0].caption, kTickwellAppTitle);
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(ui->shown[1].text.size(), 1027u);
    EXPECT_EQ(ui->shown[1].caption, "Ostaline");
    // The Windows-1252 byte 0xE9 becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(ui->shown[2].text, "File caf\xC3\xA9.DAT");
}

TEST_F(HelpersTest, DebugLogWritesOnlyWithTheSwitch) {
    testsupport::TempDir dir;
    // DEBUG.LOG is created in g_programFolder, pointed here at the temporary folder.
    std::strcpy(g_programFolder, dir.path().c_str());
    g_debugLogOn = 0;
    DebugLog("nothing %d\n", 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "DEBUG.LOG"));

    g_debugLogOn = 1;
    DebugLog("Decompressed %d Byte data ID %d\n", 20000, 3);
    DebugLog("no line end");
    EXPECT_EQ(testsupport::ReadFile(dir / "DEBUG.LOG"), "Decompressed 20000 Byte data ID 3\nno line end");
    // Closing also clears the failure flag, so a later test creates the log anew.
    CloseDebugLog();
    g_debugLogOn = 0;
}

TEST_F(HelpersTest, FixedFieldAndTabFieldTexts) {
    char field[8];
    std::memset(field, 'z', sizeof field);
    // The source is copied and zero-padded up to 6 bytes; bytes 6 and 7 keep their 'z'.
    CopyField(field, "abc", 6);
    EXPECT_EQ(std::string(field, 8), std::string("abc\0\0\0zz", 8));
    // A source too long for the field is cut to 5 characters, so the sixth byte is always the
    // terminating zero.
    CopyField(field, "abcdefghij", 6);
    EXPECT_EQ(std::string(field, 6), std::string("abcde\0", 6));

    std::string text;
    const char model[30] = {'K', 'R', '5', '1', '0', '0'};
    // The text stops at the first zero byte within the field's width.
    SetTextFromField(model, 30, text);
    EXPECT_EQ(text, "KR5100");
    // Without a zero it stops at the width: 3 characters.
    SetTextFromField("ABCDEFGH", 3, text);
    EXPECT_EQ(text, "ABC");

    EXPECT_EQ(GetTabField("a\tb\tc", 0), "a");
    EXPECT_EQ(GetTabField("a\tb\tc", 1), "b");
    EXPECT_EQ(GetTabField("a\tb\tc", 2), "c");
    // An index past the last field gives an empty string.
    EXPECT_EQ(GetTabField("a\tb\tc", 3), "");
    EXPECT_EQ(GetTabField(std::string(600, 'q') + "\tlate", 1), "");  // past the line's 519 characters
}

// A path helper's result beside the text it should equal.
struct PathCase {
    std::string result;
    std::string expected;
};

TEST_F(HelpersTest, PathAndExtensionHelpers) {
    // The extension helpers look only after the last separator, so the dots in "v1.2" and "a.b"
    // are left alone; "TEST.SET" against ".DAT" shows the unmatched dot being deleted rather than
    // cut.
    const PathCase cases[] = {
        {PathJoin("", "DEFAULT.SET"), "DEFAULT.SET"},
        {PathJoin("/opt/tw/setup", "DEFAULT.SET"), "/opt/tw/setup/DEFAULT.SET"},
        {PathJoin("/opt/tw/setup/", "DEFAULT.SET"), "/opt/tw/setup/DEFAULT.SET"},
        {PathJoin("C:\\TW\\", "X.SET"), "C:\\TW\\X.SET"},
        {FolderOfPath("/opt/tw/setup/*.set"), "/opt/tw/setup"},
        {FolderOfPath("/A.SET"), "/"},
        {FolderOfPath("C:\\SETUP\\A.SET"), "C:\\SETUP"},
        {FolderOfPath("C:\\A.SET"), "C:\\"},
        {FolderOfPath("A.SET"), ""},
        {ChangeExtension("/shots/v1.2/SHOT01.DAT", ".SET"), "/shots/v1.2/SHOT01.SET"},
        {ChangeExtension("SHOT01", ".DAT"), "SHOT01.DAT"},
        {RemoveExtension("TEST.DAT", ".dat"), "TEST"},
        {RemoveExtension("TEST.SET", ".DAT"), "TESTSET"},
        {RemoveExtension("TEST", ".DAT"), "TEST"},
        {CopyWithoutExtension("SHOT01.DAT", ".DAT"), "SHOT01"},
        {CopyWithoutExtension("shot01.dat", ".DAT"), "shot01"},
        {CopyWithoutExtension("c01_open_3c_plain.Dat", ".DAT"), "c01_open_3c_plain"},
        {CopyWithoutExtension("shot01.dat", ""), "shot01"},
        {CopyWithoutExtension("/a.b/SHOT01.DAT", ".DAT"), "/a.b/SHOT01"},
        {CopyWithoutExtension("S.D", ".DAT"), "SD"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(c.result, c.expected);
    // Any '/', '\' or ':' counts, so the drive form "C:SHOT.DAT" is a full path.
    EXPECT_EQ(IsFullPath("SHOT.DAT"), 0);
    EXPECT_EQ(IsFullPath("/x/SHOT.DAT"), 1);
    EXPECT_EQ(IsFullPath("C:SHOT.DAT"), 1);

    testsupport::TempDir dir;
    EXPECT_EQ(FileExists(dir.WriteFile("a.set", "x")), 1);
    EXPECT_EQ(FileExists(dir / "b.set"), 0);
    // A folder is not taken for an existing file.
    EXPECT_EQ(FileExists(dir.path()), 0);
}

TEST_F(HelpersTest, PaletteExplorerAndFolderChooser) {
    // Entry 4 is Rgb(255, 0, 0), red in the lowest byte: 0x0000FF.
    EXPECT_EQ(GetPaletteColor(4, 0x123456), 0x0000FFu);  // pure red, red in the lowest byte
    // Entry 6 is Rgb(128, 64, 0): 0x80 | 0x40 << 8 = 0x004080.
    EXPECT_EQ(GetPaletteColor(6, 0), 0x004080u);
    EXPECT_EQ(GetPaletteColor(-1, 0x123456), 0x123456u);
    EXPECT_EQ(GetPaletteColor(256, 0x123456), 0x123456u);
    EXPECT_EQ(+g_palette.count, 16u);

    platform::ScopedScriptedUi ui;
    OpenExplorer("/data/shots");
    // The folder goes to the desktop's opener, and no box is shown.
    EXPECT_EQ(ui->opened, std::vector<std::string>{"/data/shots"});
    EXPECT_TRUE(ui->shown.empty());
    // With the opener failing, the launcher's callback shows an error box naming the folder.
    ui->desktopOpens = false;
    OpenExplorer("/data/setup");
    ASSERT_EQ(ui->shown.size(), 1u) << "a folder that no program opens is not passed over in silence";
    EXPECT_NE(ui->shown[0].text.find("/data/setup"), std::string::npos);

    std::string chosen = "unchanged";
    // The first request answers nothing (a cancel), the second a path.
    ui->folderAnswers = {std::nullopt, "/data/setup"};
    EXPECT_EQ(SelectFolder("Select Setup Folder", "/data", chosen), 0);
    // On cancel SelectFolder returns 0 and outPath is not touched.
    EXPECT_EQ(chosen, "unchanged");
    EXPECT_EQ(SelectFolder("Select Setup Folder", "/data/x", chosen), 1);
    EXPECT_EQ(chosen, "/data/setup");
    // g_folderChooserStart holds the start folder of the last request.
    EXPECT_EQ(g_folderChooserStart, "/data/x");
    EXPECT_EQ(ui->folderRequests, (std::vector<std::string>{"/data", "/data/x"}));
}

// A list's selection as a list-view control reports it.
struct SelectionList {
    // at() throws for an index outside the list, so a read past GetItemCount() would fail the
    // test.
    std::vector<bool> selected;
    int GetItemCount() const { return static_cast<int>(selected.size()); }
    bool IsSelected(long item) const { return selected.at(static_cast<std::size_t>(item)); }
};

TEST(SelectedItem, IsTheLastSelectedItem) {
    EXPECT_EQ(GetSelectedItem(SelectionList{{}}), -1);
    EXPECT_EQ(GetSelectedItem(SelectionList{{false, false}}), -1);
    EXPECT_EQ(GetSelectedItem(SelectionList{{true, false, false}}), 0);
    // The search runs from the last item down, so of items 1 and 3 the later, 3, is returned.
    EXPECT_EQ(GetSelectedItem(SelectionList{{false, true, false, true, false}}), 3);
}

}  // namespace
