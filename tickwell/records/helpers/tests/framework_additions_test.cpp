/*
 * Tests the hex text conversions, the whole-file text writer, the little-endian number reads and
 * writes of the file helpers, and the nesting of the display lock's guards. Each test uses its own
 * buffers or temporary folder; only the last touches the global g_displayLock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "tickwell/records/helpers/NamedLock.h"
#include "tickwell/records/files/twFileIo.h"
#include "tickwell/records/helpers/twHex.h"

namespace {

TEST(HexText, BytesToHexWritesUpperCasePairsWithoutTerminator) {
    const std::uint8_t bytes[] = {0x0A, 0xFF, 0x00, 0x7E};
    char out[10];
    // The '#' fill shows that BytesToHex writes exactly 2 x count characters and no terminating
    // zero: after two bytes the fifth character is still '#'.
    std::memset(out, '#', sizeof out);
    BytesToHex(bytes, 2, out);
    EXPECT_EQ(std::string(out, 5), "0AFF#");
    BytesToHex(bytes, 4, out);
    EXPECT_EQ(std::string(out, 8), "0AFF007E");
}

TEST(HexText, HexToBytesReadsPairsAsScanfHexDoes) {
    struct Case {
        const char* hex;
        std::size_t length;
        std::vector<std::uint8_t> bytes;
    };
    // Traced: "zz1g 7" of length 6 is read as the pairs "zz", "1g" and " 7"; the first has no
    // digit (0), the second stops at 'g' (1), the third skips its blank (7).
    const Case cases[] = {
        {"0aff", 4, {0x0A, 0xFF}},
        {"0aff7", 5, {0x0A, 0xFF}},        // an odd last character is ignored
        {"zz1g 7", 6, {0x00, 0x01, 0x07}},  // no digit gives 0; a digit then a non-digit; a blank first
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        // One extra byte holds 0xEE as a sentinel, so a write past length / 2 bytes would show up
        // in the last check.
        std::vector<std::uint8_t> out(c.bytes.size() + 1, 0xEE);
        HexToBytes(c.hex, out.data(), c.length);
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 1), c.bytes) << c.hex;
        EXPECT_EQ(out.back(), 0xEE) << c.hex;  // nothing written past length / 2 bytes
    }
}

TEST(TextFile, WriteTextFileReplacesTheWholeContent) {
    testsupport::TempDir dir;
    const std::string path = dir.WriteFile("report.xml", "an older and longer report");
    // WriteTextFile returns 1 on success and 0 when the file cannot be created (a missing folder
    // below); the shorter text replacing a longer file checks that the old tail is gone.
    EXPECT_EQ(WriteTextFile(path, "<halcyrareport/>"), 1);
    EXPECT_EQ(testsupport::ReadFile(path), "<halcyrareport/>");
    EXPECT_EQ(WriteTextFile(dir / "empty.xml", ""), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "empty.xml"));
    EXPECT_EQ(testsupport::ReadFile(dir / "empty.xml"), "");
    EXPECT_EQ(WriteTextFile(dir / "missing/x.xml", "x"), 0);
}

TEST(TextFile, LittleEndianNumbersRoundTrip) {
    testsupport::TempDir dir;
    const std::string path = dir / "n.bin";
    std::FILE* file = FileOpen(path, "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(WriteU16(file, 0xAB04), 1);
    EXPECT_EQ(WriteU32(file, 0x01020304), 1);
    FileClose(file);
    // Little-endian: 0xAB04 is stored as 04 AB and 0x01020304 as 04 03 02 01.
    EXPECT_EQ(testsupport::ReadFile(path), std::string("\x04\xAB\x04\x03\x02\x01", 6));

    file = FileOpen(path, "rb");
    std::uint16_t word = 0;
    std::uint32_t number = 0;
    EXPECT_EQ(ReadU16(file, &word), 1);
    EXPECT_EQ(ReadU32(file, &number), 1);
    EXPECT_EQ(word, 0xAB04);
    EXPECT_EQ(number, 0x01020304u);
    EXPECT_EQ(ReadU16(file, &word), 0);  // at the end
    // FileSeek returns 1 on success; offset 1 is the high byte of the 16-bit word, 0xAB.
    EXPECT_EQ(FileSeek(file, 1, SEEK_SET), 1);
    char byte = 0;
    EXPECT_EQ(FileRead(file, &byte, 1), 1);
    EXPECT_EQ(byte, '\xAB');
    FileClose(file);
}

TEST(DisplayLock, GuardsNestOnOneThread) {
    NamedLock lock("display");
    {
        NamedLockGuard outer(lock, "display");
        // The second guard re-enters on the same thread, which the recursive mutex allows without
        // blocking.
        NamedLockGuard inner(lock, "display");  // a redraw started inside a redraw
        EXPECT_EQ(inner.Label(), "display");
    }
    // The label belongs to the guard only: the global lock's name is expected to stay empty while
    // its guards call it "display".
    NamedLockGuard again(g_displayLock, "display");
    EXPECT_EQ(g_displayLock.Name(), "");
}

}  // namespace
