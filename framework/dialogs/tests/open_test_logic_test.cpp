/*
 * Tests the dialog-free logic behind the open-test dialog. ListFolderEntries lists a folder's
 * sub-folders and pattern-matched files through two callbacks, with one file count shared over
 * several calls. EnterFolderRow gives the folder a row leads to, and FindRowByPrefix finds a row
 * from typed text. DecideOpenTestOk turns the selection, the typed name and the mode flags into a
 * warning, a folder to enter or the paths to close with.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/dialogs/dlgHCOpenTestLogic.h"
#include "framework/util/hcPaths.h"
#include "testsupport/common/temp_dir.h"

namespace {

// Collects what the listing reports; fileCount is handed to ListFolderEntries on each call, so
// successive calls on one Listing share its limit.
struct Listing {
    std::vector<std::string> folders;
    std::vector<std::string> files;  // names
    int fileCount = 0;
};

// The file callback's return value is accept; when it is false, the file is not counted (see the
// "refused" case, whose fileCount stays 0).
void List(Listing& out, const std::string& folder, const std::string& pattern, bool listFolders, int maxFiles = 500,
          bool accept = true) {
    ListFolderEntries(
        folder, pattern, listFolders, out.fileCount, maxFiles,
        [&](const std::string& name) { out.folders.push_back(name); },
        [&](const std::string& path, const hcFindData& data) {
            // Each file arrives with its full path, built as the folder, a slash and the name.
            EXPECT_EQ(path, folder + "/" + data.name);
            out.files.push_back(data.name);
            return accept;
        });
}

// Export folders (Xml, PDF, Report, excel) and dot-named folders are left out, and ".." comes
// first.
TEST(OpenTestListing, ExportAndHiddenFoldersAreLeftOutAndParentComesFirst) {
    testsupport::TempDir dir;
    for (const char* name : {"Xml", "PDF", "Report", "excel", "Shots", "Archive", ".hidden"})
        std::filesystem::create_directory(dir / name);
    dir.WriteFile("a.dat", "x");
    dir.WriteFile(".b.dat", "x");
    Listing listing;
    // With listFolders true and "*.*", only folders are reported; a.dat never reaches the file
    // callback.
    List(listing, dir.path(), "*.*", true);
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"..", "Archive", "Shots"}));
    EXPECT_TRUE(listing.files.empty());
    Listing files;
    List(files, dir.path(), "*.dat", false);
    EXPECT_EQ(files.files, std::vector<std::string>{"a.dat"});  // hidden files are not listed

    Listing root;
    // The root has no parent, so its list is empty or does not start with "..".
    List(root, "/", "*", true);
    EXPECT_TRUE(root.folders.empty() || root.folders.front() != "..");
}

// Patterns ignore case, and a pattern ending in a dot matches only names without an extension:
// REC_001 and PLAN_007 match, rec_002.txt and PLAN_007.txt do not.
TEST(OpenTestListing, FilesByPatternCaseIgnoredAndWithoutExtension) {
    testsupport::TempDir dir;
    for (const char* name : {"B.DAT", "a.dat", "c.set", "REC_001", "rec_002.txt", "PLAN_007", "PLAN_007.txt"})
        dir.WriteFile(name, "12345");
    // A folder named like a file is not reported when listFolders is false.
    std::filesystem::create_directory(dir / "sub.dat");
    Listing listing;
    List(listing, dir.path(), "*.dat", false);
    List(listing, dir.path(), "rec_*.", false);
    List(listing, dir.path(), "plan_*.", false);
    // Files from the three calls follow one another in call order.
    EXPECT_EQ(listing.files, (std::vector<std::string>{"a.dat", "B.DAT", "REC_001", "PLAN_007"}));
    EXPECT_EQ(listing.fileCount, 4);
    EXPECT_TRUE(listing.folders.empty());

    Listing refused;
    List(refused, dir.path(), "*.dat", false, 500, false);
    EXPECT_EQ(refused.fileCount, 0);
}

TEST(OpenTestListing, AtMostTheLimitOverAllCallsOfAFilling) {
    testsupport::TempDir dir;
    for (int i = 0; i < 30; ++i) dir.WriteFile("s" + std::to_string(i) + ".dat", "");
    for (int i = 0; i < 5; ++i) dir.WriteFile("rec_" + std::to_string(i), "");
    Listing listing;
    List(listing, dir.path(), "*.dat", false, 20);
    EXPECT_EQ(listing.fileCount, 20);
    List(listing, dir.path(), "rec_*.", false, 20);
    EXPECT_EQ(listing.files.size(), 20u);
    List(listing, dir.path(), "*.*", true, 20);  // folders are not counted
    // Only ".." appears, because the temporary folder has no sub-folders.
    EXPECT_EQ(listing.folders, (std::vector<std::string>{".."}));
}

// A missing folder or an empty path gives no rows at all, not even "..".
TEST(OpenTestListing, AFolderThatCannotBeReadListsNothing) {
    Listing listing;
    List(listing, "/no/such/folder", "*", true);
    List(listing, "/no/such/folder", "*", false);
    List(listing, "", "*", true);
    EXPECT_TRUE(listing.folders.empty());
    EXPECT_TRUE(listing.files.empty());
}

// ".." drops the last component, a trailing slash included; the parent of "/data" is "/", and a
// name under "/" gets no doubled slash.
TEST(OpenTestNavigation, UpAndDown) {
    EXPECT_EQ(EnterFolderRow("/data/Tests", ".."), "/data");
    EXPECT_EQ(EnterFolderRow("/data/Tests/", ".."), "/data");
    EXPECT_EQ(EnterFolderRow("/data", ".."), "/");
    EXPECT_EQ(EnterFolderRow("/data/Tests", "Shots"), "/data/Tests/Shots");
    EXPECT_EQ(EnterFolderRow("/", "data"), "/data");
}

// Returns the index of the first name starting with the text, case ignored: "SH" hits "Shots" at 1
// before "shot 1.dat" at 2; -1 when no name matches.
TEST(OpenTestNavigation, PrefixSearchIgnoresCase) {
    const std::vector<std::string> names{"..", "Shots", "shot 1.dat", "Test.dat"};
    EXPECT_EQ(FindRowByPrefix(names, "shot "), 2);
    EXPECT_EQ(FindRowByPrefix(names, "SH"), 1);
    EXPECT_EQ(FindRowByPrefix(names, "x"), -1);
}

TEST(OpenTestOk, WhatOkDoesWithTheSelection) {
    using Action = hcOpenTestOkResult::Action;
    // Each row holds whether it is a folder, its shown name and its path; a folder row needs no
    // path.
    const hcOpenTestRow a{false, "a.dat", "/t/a.dat"}, b{false, "b.dat", "/t/b.dat"}, c{false, "c.dat", "/t/c.dat"};
    const hcOpenTestRow up{true, "..", ""};
    struct Case {
        const char* what;
        hcOpenTestOkInput input;
        Action action;
        std::string warningOrPath;
    };
    // The folder is "/t/sub", unlike the rows' "/t", so the expected paths show that a typed name
    // joins the listed folder: "new.dat" gives "/t/sub/new.dat".
    auto in = [](bool save, bool multiple, bool overlay, std::vector<hcOpenTestRow> rows, std::string typed = "") {
        return hcOpenTestOkInput{save, multiple, overlay, std::move(rows), std::move(typed), "/t/sub"};
    };
    const Case cases[] = {
        {"nothing selected", in(false, false, false, {}), Action::Warn, "Please make a selection first"},
        {"folder row", in(false, false, false, {up}), Action::EnterFolder, ".."},
        {"single", in(false, false, false, {b}), Action::Close, "/t/b.dat"},
        {"overlay of one", in(false, false, true, {a}), Action::Warn, "Please select two files to overlay"},
        {"overlay of three", in(false, false, true, {a, b, c}), Action::Warn, "Please select two files to overlay"},
        {"save, nothing", in(true, false, false, {}), Action::Warn, "Please enter a filename to save to"},
        {"save, typed", in(true, false, false, {a}, "new.dat"), Action::Close, "/t/sub/new.dat"},
        {"save, typed, nothing selected", in(true, false, false, {}, "new.dat"), Action::Close, "/t/sub/new.dat"},
        {"save, row only", in(true, false, false, {a}), Action::Close, "/t/a.dat"},
        {"save onto a folder row", in(true, false, false, {up}, "x"), Action::EnterFolder, ".."},
    };
    for (const Case& c : cases) {
        const hcOpenTestOkResult result = DecideOpenTestOk(c.input);
        EXPECT_EQ(result.action, c.action) << c.what;
        // Picks the result field that carries the expected text for the expected action.
        const std::string& got = c.action == Action::Warn          ? result.warning
                                 : c.action == Action::EnterFolder ? result.folderRow
                                                                   : result.chosenPath;
        EXPECT_EQ(got, c.warningOrPath) << c.what;
    }
    // Overlay takes exactly two files and keeps them in the given order, b then a.
    const hcOpenTestOkResult two = DecideOpenTestOk(in(false, false, true, {b, a}));
    EXPECT_EQ(two.action, Action::Close);
    EXPECT_EQ(two.selectedPaths, (std::vector<std::string>{"/t/b.dat", "/t/a.dat"}));
    // With multiple selection, all three rows become paths.
    const hcOpenTestOkResult many = DecideOpenTestOk(in(false, true, false, {a, b, c}));
    EXPECT_EQ(many.selectedPaths.size(), 3u);
}

// A name typed to save under that is blank before its first dot names no file
// of its own (it would be saved blank or hidden): every text of one to three
// dots, blanks and TABs, alone and before an extension, with or without a row
// selected, is refused and the dialog stays; a name with something before its
// dot is taken.
TEST(OpenTestOk, SavingRefusesANameBlankBeforeItsFirstDot) {
    using Action = hcOpenTestOkResult::Action;
    const hcOpenTestRow a{false, "a.dat", "/t/a.dat"};
    // Every string of one to three characters from dot, blank and TAB (3 + 9 + 27 = 39), plus CR,
    // LF and one mixed string: 42 cores.
    std::vector<std::string> cores;
    for (const char* x : {".", " ", "\t"}) {
        cores.push_back(x);
        for (const char* y : {".", " ", "\t"}) {
            cores.push_back(std::string(x) + y);
            for (const char* z : {".", " ", "\t"}) cores.push_back(std::string(x) + y + z);
        }
    }
    cores.insert(cores.end(), {"\r", "\n", " . \t. "});
    for (const std::string& core : cores) {
        for (const char* ending : {"", ".x", ".dat", ".DAT", ".set"}) {
            // Each text is also tried after a folder part, so "sub/" in front does not make a
            // blank name acceptable.
            for (const std::string& typed : {core + ending, "sub/" + core + ending}) {
                for (const bool rowSelected : {false, true}) {
                    hcOpenTestOkInput input{true, false, false, {}, typed, "/t"};
                    // A selected row does not rescue a blank typed name; the typed text is still
                    // judged and refused.
                    if (rowSelected) input.selected = {a};
                    const hcOpenTestOkResult result = DecideOpenTestOk(input);
                    EXPECT_EQ(result.action, Action::Warn) << "\"" << typed << "\" gave " << result.chosenPath;
                    EXPECT_EQ(result.warning, kFileNameEmpty) << "\"" << typed << "\"";
                }
            }
        }
    }
    // Anything before the first dot is enough, and the name is joined as typed: " x" gives "/t/
    // x", and "x." is kept with its dot.
    for (const char* name : {"x", " x", "x.", "x .dat", "a. .dat", "_.dat"}) {
        const hcOpenTestOkResult result = DecideOpenTestOk({true, false, false, {}, name, "/t"});
        EXPECT_EQ(result.action, Action::Close) << name;
        EXPECT_EQ(result.chosenPath, std::string("/t/") + name);
    }
}

}  // namespace
