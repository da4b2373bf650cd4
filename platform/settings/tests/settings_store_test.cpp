/*
 * Tests the settings stores and the process-wide choice of store. AnyStore runs each behaviour
 * test on both the memory store and the file store, so the two must agree on fallbacks, byte-exact
 * texts, integer parsing and case-blind names. The other tests cover what only the file store does
 * (the file on disk, unusual folders, unwritable paths, damaged content) and how the per-user path
 * and store are chosen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/debug.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/settings/file_settings_store.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "testsupport/common/temp_dir.h"

namespace {

using platform::FileSettingsStore;
using platform::MemorySettingsStore;
using platform::SettingsStore;
using testsupport::TempDir;

// Both stores must behave alike, so every behaviour is checked on each.
class AnyStore : public testing::TestWithParam<const char*> {
protected:
    // The file store sits under a sub folder that does not exist yet, so every write there also
    // exercises folder creation.
    void SetUp() override {
        if (std::string(GetParam()) == "memory") store_ = std::make_unique<MemorySettingsStore>();
        else store_ = std::make_unique<FileSettingsStore>(dir_ / "sub/Program.conf");
    }
    SettingsStore& store() { return *store_; }

    // dir_ is declared before store_, so store_ is destroyed first and the store never outlives
    // its folder.
    TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(AnyStore, MissingEntriesGiveTheFallback) {
    EXPECT_FALSE(store().HasEntry("Settings", "TestFolder"));
    EXPECT_EQ(store().GetString("Settings", "TestFolder", "/x"), "/x");
    EXPECT_EQ(store().GetInt("Settings", "ComPort", 7), 7);
}

TEST_P(AnyStore, TextsComeBackByteForByte) {
    // Each text probes something the file format could alter: the empty text, surrounding blanks,
    // quotes and backslashes, environment-variable syntax (expansion is off), bytes above 0x7F,
    // the format's own delimiters, and a newline and a tab.
    const std::string texts[] = {"",
                                 "/home/u/Tests",
                                 "  blanks around  ",
                                 "C:\\Tests\\a \"b\"",
                                 "$HOME/%TEMP%/${x}",
                                 "caf\xC3\xA9 / caf\xE9",  // UTF-8 and Windows-1252 bytes
                                 "a=b;c#d[e]",
                                 "two\nlines\ttab"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(store().WriteString("Settings", "Text", text));
        EXPECT_TRUE(store().HasEntry("Settings", "Text"));
        EXPECT_EQ(store().GetString("Settings", "Text", "fallback"), text);
    }
}

TEST_P(AnyStore, IntegersAndTextsThatAreNoIntegers) {
    // Written as -2147483647 - 1 because 2147483648 alone does not fit in int.
    ASSERT_TRUE(store().WriteInt("Settings", "A", -2147483647 - 1));
    EXPECT_EQ(store().GetInt("Settings", "A", 0), -2147483647 - 1);
    EXPECT_EQ(store().GetString("Settings", "A", ""), "-2147483648");
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"60", 60}, {"-1", -1}, {"", 9}, {"12abc", 9}, {"zz", 9}, {"4294967296", 9}};
    for (const Case& c : cases) {
        store().WriteString("Settings", "B", c.text);
        EXPECT_EQ(store().GetInt("Settings", "B", 9), c.expected) << c.text;
    }
}

TEST_P(AnyStore, NamesIgnoreCaseAndSectionsAreApart) {
    store().WriteInt("Settings", "ComPort", 3);
    EXPECT_EQ(store().GetInt("SETTINGS", "comport", 0), 3);
    store().WriteInt("settings", "COMPORT", 4);
    EXPECT_EQ(store().GetInt("Settings", "ComPort", 0), 4);
    EXPECT_FALSE(store().HasEntry("ListCtrls", "ComPort"));
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, testing::Values("memory", "file"));

TEST(FileSettingsStore, WhatIsWrittenIsInTheFileAtOnce) {
    TempDir dir;
    std::string path = dir / "Halcyra-inc/Ostaline.conf";  // the folder does not exist yet
    FileSettingsStore writer(path);
    ASSERT_TRUE(writer.WriteString("Settings", "TestFolder", "/data/Tests"));
    ASSERT_TRUE(writer.WriteInt("ListCtrls", "List-1001", 80));

    // Made while writer still exists, so the values can only come from the file that each Write
    // saved at once.
    FileSettingsStore reader(path);  // a later start of the program
    EXPECT_EQ(reader.GetString("Settings", "TestFolder", ""), "/data/Tests");
    EXPECT_EQ(reader.GetInt("ListCtrls", "List-1001", 0), 80);
    EXPECT_NE(testsupport::ReadFile(path).find("[Settings]"), std::string::npos);
}

// A user folder such as /home/jürgen: the file lies at the path's own bytes.
TEST(FileSettingsStore, AFolderWithLettersBeyondAsciiHoldsTheFile) {
    TempDir dir;
    // The folder name holds bytes beyond ASCII; writer ends in its own scope before a fresh store
    // reads the file back.
    const std::string path = dir.path() + "/Pr\xC3\xBC""fung/Program.conf";
    {
        FileSettingsStore writer(path);
        EXPECT_TRUE(writer.WriteString("Settings", "TestFolder", "/data/Tests"));
    }
    FileSettingsStore reader(path);
    EXPECT_EQ(reader.GetString("Settings", "TestFolder", ""), "/data/Tests");
}

TEST(FileSettingsStore, AFileThatCannotBeWrittenFailsQuietly) {
    TempDir dir;
    std::string blocker = dir.WriteFile("blocker", "a file where a folder should be");
    // blocker is a plain file, so its "folder" can be neither created nor written into.
    FileSettingsStore store(blocker + "/Program.conf");
    // The failed write gives false, and the store still answers reads with fallbacks.
    EXPECT_FALSE(store.WriteInt("Settings", "ComPort", 1));
    EXPECT_EQ(store.GetString("Settings", "Missing", "d"), "d");
}

int g_wxAsserts = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_wxAsserts; }

// A file edited by hand may name a section twice: both parts are read, and
// the file is taken without an assertion (a dialog in the program).
TEST(FileSettingsStore, ASectionNamedTwiceIsReadWhole) {
    // CountAssert is in force only around construction. The constructor swaps in its own empty
    // handler and back, so a count of zero shows no assertion reached this handler.
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    g_wxAsserts = 0;
    // The content is passed in, so the nonexistent path is never read.
    FileSettingsStore store("/nonexistent/x.conf", "[Settings]\nComPort=2\n[ListCtrls]\nA=1\n[Settings]\nAppLogo=/x.bmp\n");
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_wxAsserts, 0);
    EXPECT_EQ(store.GetInt("Settings", "ComPort", 0), 2);
    EXPECT_EQ(store.GetString("Settings", "AppLogo", ""), "/x.bmp");
    EXPECT_EQ(store.GetInt("ListCtrls", "A", 0), 1);
}

class UserSettings : public testing::Test {
protected:
    // setenv changes the whole process's environment, so the variable is saved here and restored
    // in TearDown for later tests.
    void SetUp() override {
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        if (saved) saved_ = saved;
        hadValue_ = saved != nullptr;
    }
    void TearDown() override {
        if (hadValue_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(UserSettings, FileLiesInTheCompanyFolderOfTheConfigurationFolder) {
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::UserSettingsPath("Halcyra-inc", "Ostaline Application"),
              "/cfg/Halcyra-inc/Ostaline Application.conf");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    // The fallback is HOME/.config; an empty HOME gives /.config.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(platform::UserSettingsPath("Halcyra-inc", "Ostaline"),
              home + "/.config/Halcyra-inc/Ostaline.conf");
}

TEST_F(UserSettings, AStoreInstalledByATestIsKeptAndOtherwiseTheUserFileIsUsed) {
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    {
        MemorySettingsStore memory;
        // The guard sets the installed flag, so UseUserSettings must leave the memory store in
        // force.
        platform::ScopedSettings use(memory);
        platform::UseUserSettings("Halcyra-inc", "Ostaline");
        EXPECT_EQ(&platform::Settings(), &memory);
    }
    // With the guard gone the flag is back to what it was before. With nothing else installed,
    // this call makes the file under dir the store in force.
    platform::UseUserSettings("Halcyra-inc", "Ostaline");
    platform::Settings().WriteInt("Settings", "ComPort", 2);
    // A separate store reads the file, proving that the write reached the disk.
    FileSettingsStore reader(dir / "Halcyra-inc/Ostaline.conf");
    EXPECT_EQ(reader.GetInt("Settings", "ComPort", 0), 2);
}

}  // namespace
