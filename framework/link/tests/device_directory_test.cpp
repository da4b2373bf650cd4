/*
 * Tests the directory-listing parser, the leading-digit reader ListingNumber, the connected-device
 * title mark, and hcDevice::ReadHex over a pseudo-terminal. Parse feeds lines to AddDirectoryLine
 * one at a time into a fixed-size entry array and stops at the first step other than More.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/link/hcDevice.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

std::vector<hcDirEntry> Parse(const std::vector<std::string>& lines, int capacity, int& count,
                              hcDirectoryStep& last) {
    std::vector<hcDirEntry> entries(static_cast<std::size_t>(capacity));
    count = 0;
    last = hcDirectoryStep::More;
    for (const std::string& line : lines) {
        last = AddDirectoryLine(line, entries.data(), capacity, count);
        if (last != hcDirectoryStep::More) break;
    }
    return entries;
}

TEST(DirectoryLines, RecordsDatesAndFieldsAreFilledAndCut) {
    int count = 0;
    hcDirectoryStep last;
    // Later key lines overwrite earlier ones whatever the key's case, an empty or unknown line is
    // skipped, "#8x" starts record 8 from its leading digits, text fields keep at most 79
    // characters, and "done" ends with Done.
    auto entries = Parse({"MODEL=early", "#7", "06/14/26 10:22:01", "COMPANY=Grid Co   ", "company=ignored case",
                          "", "SN=\xFF" "12", "OPERATOR=" + std::string(100, 'x'), "UNKNOWN=1", "#8x", "TESTS=4",
                          "done"},
                         5, count, last);
    EXPECT_EQ(last, hcDirectoryStep::Done);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(entries[0].model, "early");  // lines before the first '#' fill the first record
    EXPECT_EQ(entries[0].recordNumber, 7);
    EXPECT_STREQ(entries[0].date, "06/14/26 10:22:01");
    EXPECT_STREQ(entries[0].company, "ignored case");
    // The expected value shows the 0xFF byte coming back as a blank.
    EXPECT_STREQ(entries[0].serialNumber, " 12");
    EXPECT_EQ(std::string(entries[0].operatorName), std::string(79, 'x'));
    EXPECT_EQ(entries[1].recordNumber, 8);
    EXPECT_EQ(entries[1].tests, 4);
}

TEST(DirectoryLines, ListingNumbersAreTheirLeadingDigits) {
    const struct {
        const char* text;
        int number;
    } cases[] = {{"42", 42}, {"7x", 7}, {"", 0}, {" 5", 0}, {"+5", 0}, {"-5", 0}, {"99999999999", 2147483647}};
    // Only digits at the very start count: a sign or a leading blank gives 0, and a value past int
    // range clamps to 2147483647.
    for (const auto& c : cases) EXPECT_EQ(ListingNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(DirectoryLines, ARecordPastTheLimitEndsTheListing) {
    int count = 0;
    hcDirectoryStep last;
    // With capacity 2 and three records, the third record gives LimitExceeded and the count stays
    // at the capacity.
    Parse({"#1", "#2", "#3"}, 2, count, last);
    EXPECT_EQ(last, hcDirectoryStep::LimitExceeded);
    EXPECT_EQ(count, 2);
}

TEST(ConnectedDeviceMark, NamesTheDeviceInUseAndOnlyForAnId) {
    // The mark pads the title before the bracket. An empty ID adds nothing, the same ID is not
    // added twice, and a different ID replaces the old mark.
    EXPECT_EQ(AddConnectedDeviceMark("Ostaline", "KR-3500"), "Ostaline        [Connected Device: KR-3500]");
    EXPECT_EQ(AddConnectedDeviceMark("Ostaline", ""), "Ostaline");
    const std::string marked = AddConnectedDeviceMark("Ostaline", "KR-3500");
    EXPECT_EQ(AddConnectedDeviceMark(marked, "KR-3500"), marked);
    EXPECT_EQ(AddConnectedDeviceMark(marked, "KR-5100"), "Ostaline        [Connected Device: KR-5100]");
    EXPECT_EQ(AddConnectedDeviceMark("Doc.dat - Ostaline        [Connected Device: SIMA]", "SIMB", true),
              "Doc.dat - Ostaline        [Connected Device: SIMB]");
}

// ReadHex over a bare pseudo-terminal on which the test plays the instrument.
class ReadHexTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.ok());
        // With USB off, ReadHex reads from the serial port opened on the pty slave.
        app_.USBEnabled = 0;
        device_.SerialPort().SetDevicePath(pty_.SlavePath());
        device_.SerialPort().SetBaudRate(115200);
        ASSERT_EQ(device_.SerialPort().Open(1), 1);
    }
    platform::ScopedScriptedUi ui_;
    testsupport::TitledApp app_;
    testsupport::PtyPair pty_;
    hcDevice device_;
};

TEST_F(ReadHexTest, SkipsBlanksAndLineEndsAnywhereAndTakesEitherCase) {
    // Six hex digits with CR, LF and blanks between them make the bytes 01, FF and 7C.
    ASSERT_TRUE(pty_.Write("0\r1 f\nF\r\n7 c"));
    std::uint8_t out[3] = {};
    ASSERT_EQ(device_.ReadHex(out, 3, 2000), 1);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(out[2], 0x7C);
}

TEST_F(ReadHexTest, RefusesNonHexTextShortAnswersAndOversizedCounts) {
    std::uint8_t out[4] = {};
    ASSERT_TRUE(pty_.Write("01G2"));
    EXPECT_EQ(device_.ReadHex(out, 2, 2000), 0);
    ASSERT_TRUE(pty_.Write("AB"));
    EXPECT_EQ(device_.ReadHex(out, 2, 200), 0);  // two characters of four, then silence
    std::vector<std::uint8_t> big(hcDevice::kMaxHexBytes + 1);
    // A count one above kMaxHexBytes is refused, and the empty ui list shows that none of these
    // failures displays a message.
    EXPECT_EQ(device_.ReadHex(big.data(), hcDevice::kMaxHexBytes + 1, 10), 0);
    EXPECT_TRUE(ui_->shown.empty());
}

}  // namespace
