#include "framework/util/hcPaths.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* path;
    const char* folder;
    const char* folderWithSlash;
    const char* fileName;
    const char* extension;
};

TEST(Paths, SplitsAtEitherSeparator) {
    const SplitCase cases[] = {
        {"/a/b.dat", "/a", "/a/", "b.dat", ".dat"},
        {"name.dat", "name.dat", "name.dat", "name.dat", ".dat"},
        {"C:\\Tests\\Shot.DAT", "C:\\Tests", "C:\\Tests\\", "Shot.DAT", ".DAT"},  // stored Windows path
        {"/data/v1.2/README", "/data/v1.2", "/data/v1.2/", "README", ".2/README"},  // dot in a folder
        {"/a/b/", "/a/b", "/a/b/", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFolderOfPath(c.path), c.folder);
        EXPECT_EQ(GetFolderOfPathWithSlash(c.path), c.folderWithSlash);
        EXPECT_EQ(GetFileNameOfPath(c.path), c.fileName);
        EXPECT_EQ(GetExtension(c.path), c.extension);
    }
}

TEST(Paths, AFileNamePrefixIsANameNotAPath) {
    for (const char* prefix : {"", "Test_", "Plan_", "a.b_", "x-y z"}) EXPECT_TRUE(IsFileNamePrefix(prefix)) << prefix;
    for (const char* prefix : {"../x_", "..", "a/b_", "/tmp/x", "a\\b", "x..y"})
        EXPECT_FALSE(IsFileNamePrefix(prefix)) << prefix;
}

TEST(Paths, AppendPath) {
    const struct {
        const char* base;
        const char* part;
        const char* joined;
    } cases[] = {
        {"/Tests", "\\Xml", "/Tests/Xml"},       // one leading backslash of the part is skipped
        {"/Tests", "Xml", "/Tests/Xml"},
        {"/Tests", "/Other", "/Other"},          // an absolute part replaces the base
        {"/Tests", "D:\\Other", "D:\\Other"},    // so does a stored drive-letter path
        {"/Tests", "\\\\server\\share", "\\\\server\\share"},
        {"/Tests/", "x", "/Tests/x"},
        {"", "x", "/x"},
        {"/Tests", "", "/Tests"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.part);
        std::string base = c.base;
        AppendPath(base, c.part);
        EXPECT_EQ(base, c.joined);
        EXPECT_EQ(JoinPath(c.base, c.part), c.joined);
    }
}

TEST(Paths, SeparatorEditing) {
    std::string path = "";
    AddBackslash(path);
    EXPECT_EQ(path, "/");
    path = "/a\\";
    AddBackslash(path);
    EXPECT_EQ(path, "/a\\");
    path = "/a//";
    RemoveBackslash(path);
    EXPECT_EQ(path, "/a");
    path = "/";
    RemoveBackslash(path);
    EXPECT_EQ(path, "/");
    path = "/a/b.dat";
    StripFileName(path);
    EXPECT_EQ(path, "/a");
    path = "b.dat";
    StripFileName(path);
    EXPECT_EQ(path, "b.dat");
}

// A name that fits is kept; a longer one is cut to the limit, keeps its
// ending and beginning, never splits a UTF-8 character, and two stems that
// differ only past the cut still get names of their own.
TEST(Paths, FitFileNameKeepsNamesWithinTheSystemsLimit) {
    const std::string fits(251, 'a');
    EXPECT_EQ(FitFileName(fits, ".xml"), fits + ".xml");
    const std::string ending = " - with Graph.pdf";
    const std::string longStem = std::string(240, 'a') + "1";
    const std::string fitted = FitFileName(longStem, ending);
    EXPECT_EQ(fitted.size(), kMaxFileNameBytes);
    EXPECT_EQ(fitted.substr(0, 200), longStem.substr(0, 200));
    EXPECT_EQ(fitted.substr(fitted.size() - ending.size()), ending);
    EXPECT_NE(FitFileName(std::string(240, 'a') + "2", ending), fitted);

    // "\xC3\xA4" (a-umlaut) straddles the cut: it is left out whole.
    const std::string wide = std::string(228, 'b') + "\xC3\xA4" + std::string(20, 'x');
    EXPECT_EQ(FitFileName(wide, ending).substr(0, 229), std::string(228, 'b') + "~");
    EXPECT_EQ(FitFileName("x", std::string(255, 'e')), "");
}

TEST(Paths, EnsureSetExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"plan.SET", "plan.SET"}, {"plan", "plan.set"}, {"plan.txt", "plan.txt.set"}};
    for (auto [name, expected] : cases) {
        std::string fileName = name;
        EnsureSetExtension(fileName);
        EXPECT_EQ(fileName, expected);
    }
}

TEST(Paths, BcdToInt) {
    EXPECT_EQ(BcdToInt(0x59), 59);
    EXPECT_EQ(BcdToInt(0x00), 0);
    EXPECT_EQ(BcdToInt(0x5A), 5);   // a nibble above 9 ends the number
    EXPECT_EQ(BcdToInt(0xA5), 0);
}

}  // namespace
