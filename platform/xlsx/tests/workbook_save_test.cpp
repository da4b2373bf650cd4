/*
 * Saves workbooks through Workbook::SaveAs into a temporary folder and reads them back with the
 * test reader. The tests check cell texts, number formats, picture anchors and media, and how the
 * target file is replaced. Leftovers checks that a save leaves no working files beside the target.
 * Further cases cover escape-like texts, pictures whose files change after insertion, targets that
 * cannot be replaced, a missing TMPDIR, permissions and symbolic links, and the
 * read-only-recommended flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/xlsx/testing/picture_fixtures.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "platform/xlsx/workbook.h"
#include "testsupport/common/temp_dir.h"

namespace {

using namespace platform::xlsx;
namespace fs = std::filesystem;

// At 96 dpi a pixel is 914400 / 96 = 9525 EMU.
constexpr std::int64_t kEmuPerPixel = 9525;

template <class Bytes>
std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Names in the folder other than the ones given: what a save left behind.
std::vector<std::string> Leftovers(const std::string& folder, std::initializer_list<std::string> expected) {
    std::vector<std::string> names;
    // Only the folder's own entries are listed, not the contents of its subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) names.push_back(name);
    }
    return names;
}

TEST(WorkbookSave, SavedFileHoldsTextsFormatsAndAnchoredPictures) {
    testsupport::TempDir dir;
    std::string bmp = dir.WriteFile("page.bmp", AsText(xlsx_testing::MakeBmp(40, 30)));
    std::string png = dir.WriteFile("logo.png", AsText(xlsx_testing::MakePng(16, 8)));

    Workbook book;
    Worksheet& sheet = *book.GetWorksheet(1);
    sheet.SetNumberFormat(1, 1, kTextFormat);
    sheet.SetValue(1, 1, "FILENAME");
    sheet.SetNumberFormat(1, 2, kTextFormat);
    // UTF-8 text with XML special characters and a number-like tail; with the text format it must
    // read back as the same string.
    sheet.SetValue(1, 2, "M\xC3\xBCller <&> 2.500000");
    sheet.SetNumberFormat(2, 2, kTextFormat);  // a format, no value
    sheet.SetValue(3, 28, "general");          // column AB
    Picture* page = sheet.InsertPicture(bmp, 10, 1);
    ASSERT_NE(page, nullptr);
    // The 40 x 30 picture scaled by 1.5 shows at 60 x 45 pixels, which AnchoredAt checks below.
    page->ScaleWidth(1.5);
    page->ScaleHeight(1.5);
    Picture* logo = sheet.InsertPicture(png, 3, 3);
    ASSERT_NE(logo, nullptr);
    logo->IncrementLeft(7.5);  // 10 pixels
    logo->IncrementTop(30.0);  // 40 pixels: two rows down
    book.AddWorksheet().SetValue(1, 1, "second");

    std::string path = dir / "report.xlsx";
    std::string reason;
    ASSERT_TRUE(book.SaveAs(path, {}, &reason)) << reason;
    // Only the two picture files and the workbook remain, so no working file is left behind.
    EXPECT_TRUE(Leftovers(dir.path(), {"page.bmp", "logo.png", "report.xlsx"}).empty());

    auto saved = xlsx_testing::ReadXlsx(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->sheets.size(), 2u);
    const xlsx_testing::SavedSheet& first = saved->sheets[0];
    EXPECT_EQ(first.name, "Sheet1");
    EXPECT_EQ(first.Text(1, 1), "FILENAME");
    EXPECT_EQ(first.Text(1, 2), "M\xC3\xBCller <&> 2.500000");
    EXPECT_EQ(first.Find(1, 2)->numberFormat, "@");
    ASSERT_NE(first.Find(2, 2), nullptr);
    // The cell that has a format but no value is still written, so it is found, without a value.
    EXPECT_FALSE(first.Find(2, 2)->hasValue);
    EXPECT_EQ(first.Find(2, 2)->numberFormat, "@");
    EXPECT_EQ(first.Text(3, 28), "general");
    EXPECT_EQ(first.Find(3, 28)->numberFormat, "General");
    // Exactly the four cells set above: (1, 1), (1, 2), (2, 2) and (3, 28).
    EXPECT_EQ(first.cells.size(), 4u);
    EXPECT_EQ(saved->sheets[1].Text(1, 1), "second");

    ASSERT_EQ(first.pictures.size(), 2u);
    const xlsx_testing::SavedPicture& pagePicture = first.pictures[0];
    EXPECT_TRUE(xlsx_testing::AnchoredAt(pagePicture, 10, 1, 60, 45));
    // The bottom row recorded in the drawing must match what the picture itself reports.
    EXPECT_EQ(pagePicture.toRow, page->LastRow());
    ASSERT_TRUE(saved->entries.count(pagePicture.media)) << pagePicture.media;
    // The media part must hold exactly the bytes the picture was decoded into.
    EXPECT_EQ(saved->entries[pagePicture.media], AsText(page->image.bytes));
    EXPECT_EQ(fs::path(pagePicture.media).extension(), ".bmp");

    const xlsx_testing::SavedPicture& logoPicture = first.pictures[1];
    // From row 3 the 40-pixel move lands at row 5 with column 3 unchanged; the 10-pixel move stays
    // inside column 3 as an offset of 95250 EMU.
    EXPECT_EQ(logoPicture.fromRow, 5);
    EXPECT_EQ(logoPicture.fromColumn, 3);
    EXPECT_EQ(logoPicture.fromColumnOffset, 10 * kEmuPerPixel);
    EXPECT_EQ(logoPicture.widthEmu, 16 * kEmuPerPixel);
    EXPECT_EQ(fs::path(logoPicture.media).extension(), ".png");
}

// A spreadsheet reads "_xHHHH_" as an escaped character; texts that hold such
// runs literally, and control characters, read back as written.
TEST(WorkbookSave, TextsThatLookLikeEscapesReadBackAsWritten) {
    // By the reader's rule, "__x00e9__x005F_" holds the escape-shaped runs "_x00e9_" and "_x005F_"
    // among extra underscores; "_x004_", "_xABCG_" and "_X0041_" are not escapes, and "_x0041"
    // lacks its closing '_'.
    const std::string texts[] = {"_x0041_", "Test_x0041_.DAT", "__x00e9__x005F_", "_x004_ _xABCG_ _X0041_",
                                 "tab\tand\x01control", "_x0041"};
    testsupport::TempDir dir;
    Workbook book;
    Worksheet& sheet = *book.GetWorksheet(1);
    // row is declared in the range-for's init statement and advances with each text, so text i
    // goes to row i + 1.
    for (int row = 1; const std::string& text : texts) sheet.SetValue(row++, 1, text);
    std::string path = dir / "texts.xlsx";
    ASSERT_TRUE(book.SaveAs(path, {}, nullptr));

    auto saved = xlsx_testing::ReadXlsx(path);
    ASSERT_TRUE(saved);
    for (int row = 1; const std::string& text : texts) EXPECT_EQ(saved->sheets[0].Text(row++, 1), text);
    // Stored as the format asks: the literal underscore escaped, nothing else.
    const std::string& strings = saved->entries["xl/sharedStrings.xml"];
    // A text starting with "_x0041_" is stored with its underscore escaped as "_x005F_", so a
    // reader gets the literal run back.
    EXPECT_NE(strings.find("<t>_x005F_x0041_</t>"), std::string::npos) << strings;
    // Runs that are not escapes are stored as they are.
    EXPECT_NE(strings.find("<t>_x004_ _xABCG_ _X0041_</t>"), std::string::npos) << strings;
}

TEST(WorkbookSave, PicturesAreSavedAsReadWhetherTheirFilesStillHoldThemOrNot) {
    testsupport::TempDir dir;
    const std::string page = dir.WriteFile("page.bmp", AsText(xlsx_testing::MakeBmp(40, 30)));
    const std::string turned = dir.WriteFile("turned.bmp", AsText(xlsx_testing::MakeBmp(20, 10, 24, true)));
    const std::string logo = dir.WriteFile("logo.png", AsText(xlsx_testing::MakePng(16, 8)));
    // The saved parts but the one that carries the time of the save.
    auto save = [&](const std::string& name, bool changeFilesAfterReading) {
        Workbook book;
        Worksheet& sheet = *book.GetWorksheet(1);
        EXPECT_NE(sheet.InsertPicture(page, 1, 1), nullptr);
        EXPECT_NE(sheet.InsertPicture(turned, 20, 1), nullptr);  // turned bottom-up when read
        EXPECT_NE(sheet.InsertPicture(logo, 40, 1), nullptr);
        // The files are rewritten after InsertPicture; equal saves below show the pictures come
        // from the bytes read at insertion, not from the files at save time.
        if (changeFilesAfterReading) {
            dir.WriteFile("page.bmp", AsText(xlsx_testing::MakeBmp(41, 30)));
            dir.WriteFile("logo.png", AsText(xlsx_testing::MakePng(17, 8)));
        }
        std::string reason;
        EXPECT_TRUE(book.SaveAs(dir / name, {}, &reason)) << reason;
        auto parts = xlsx_testing::ReadZip(dir / name);
        EXPECT_TRUE(parts);
        if (parts) parts->erase("docProps/core.xml");
        return parts.value_or(std::map<std::string, std::string>{});
    };
    const auto fromFiles = save("from-files.xlsx", false);
    const auto fromBytesRead = save("from-bytes.xlsx", true);
    // Three pictures give three media parts.
    EXPECT_EQ(std::count_if(fromFiles.begin(), fromFiles.end(),
                            [](const auto& part) { return part.first.starts_with("xl/media/"); }),
              3);
    EXPECT_EQ(fromFiles, fromBytesRead);
}

TEST(WorkbookSave, ReplacesAnExistingFileOnlyWithAWholeWorkbook) {
    testsupport::TempDir dir;
    // A file that is not a workbook is still replaced by the save.
    std::string path = dir.WriteFile("report.xlsx", "an older report");
    Workbook book;
    book.GetWorksheet(1)->SetValue(1, 1, "new");
    ASSERT_TRUE(book.SaveAs(path, {}));
    auto saved = xlsx_testing::ReadXlsx(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sheets[0].Text(1, 1), "new");

    // A target that cannot be replaced (a folder) or a folder that does not
    // exist: refused, with nothing left behind.
    fs::create_directory(dir / "taken.xlsx");
    std::string reason;
    // Error messages are matched by substring.
    EXPECT_FALSE(book.SaveAs(dir / "taken.xlsx", {}, &reason));
    EXPECT_NE(reason.find("cannot replace"), std::string::npos) << reason;
    EXPECT_FALSE(book.SaveAs(dir / "no such folder/report.xlsx", {}, &reason));
    EXPECT_NE(reason.find("cannot create"), std::string::npos) << reason;
    // An empty path is refused too.
    EXPECT_FALSE(book.SaveAs("", {}, &reason));
    // The failed saves leave neither working files nor a partial workbook behind.
    EXPECT_TRUE(Leftovers(dir.path(), {"report.xlsx", "taken.xlsx"}).empty());
}

// TMPDIR naming a folder that does not exist: the working files go beside
// the target and are removed.
TEST(WorkbookSave, SavesWithoutTheSystemsTemporaryFolder) {
    testsupport::TempDir dir;
    const char* kept = std::getenv("TMPDIR");
    const std::string previous = kept ? kept : "";
    setenv("TMPDIR", (dir / "gone").c_str(), 1);
    Workbook book;
    book.GetWorksheet(1)->SetValue(1, 1, "saved");
    std::string reason;
    const bool saved = book.SaveAs(dir / "report.xlsx", {}, &reason);
    // TMPDIR is restored before any assertion can end the test, so later tests see the original
    // value, and a variable that was unset is unset again.
    kept ? setenv("TMPDIR", previous.c_str(), 1) : unsetenv("TMPDIR");
    ASSERT_TRUE(saved) << reason;
    auto read = xlsx_testing::ReadXlsx(dir / "report.xlsx");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sheets[0].Text(1, 1), "saved");
    EXPECT_TRUE(Leftovers(dir.path(), {"report.xlsx"}).empty());
}

TEST(WorkbookSave, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    testsupport::TempDir dir;
    const std::string kept = dir.WriteFile("reports/report.xlsx", "an older report");
    // The mode set here must survive the save unchanged.
    fs::permissions(kept, fs::perms(0640));
    fs::create_symlink(kept, dir / "link.xlsx");
    Workbook book;
    book.GetWorksheet(1)->SetValue(1, 1, "new");
    ASSERT_TRUE(book.SaveAs(dir / "link.xlsx", {}));
    // The link itself stays a link, and the file it points to holds the new workbook.
    EXPECT_TRUE(fs::is_symlink(dir / "link.xlsx"));
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0640));
    auto saved = xlsx_testing::ReadXlsx(kept);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sheets[0].Text(1, 1), "new");
}

TEST(WorkbookSave, ReadOnlyRecommendedIsRecorded) {
    testsupport::TempDir dir;
    Workbook book;
    // The options are given with a designated initializer that sets only this flag.
    ASSERT_TRUE(book.SaveAs(dir / "ro.xlsx", {.readOnlyRecommended = true}));
    auto saved = xlsx_testing::ReadXlsx(dir / "ro.xlsx");
    ASSERT_TRUE(saved);
    // The flag is checked in the workbook part's text as the attribute value 1.
    EXPECT_NE(saved->entries["xl/workbook.xml"].find("readOnlyRecommended=\"1\""), std::string::npos);
}

}  // namespace
