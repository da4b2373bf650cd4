// The timer protocol's pure pieces: the identification line and the shot
// and plan listings.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"

namespace {

struct IdentificationCase {
    const char* line;
    const char* model;
    double revision;
    const char* serial;
};

TEST(TimerIdentification, ModelRevisionAndSerialComeFromTheLine) {
    const IdentificationCase cases[] = {
        {"Chronatic R 3.10 SN:A1234", "Chronatic", 3.10, "A1234"},
        {"Chronatic R3.2", "Chronatic", 3.2, ""},
        {"Timer 100", "Timer 100", 0.0, ""},                  // no 'R': the whole line
        {"KR5100 R 2.15 SN:77", "KR5100", 2.15, "77"},        // the model's own 'R' is passed over
        {"Chronatic G2 R 4.0", "Chronatic G2", 4.0, ""},
        {"KR5100", "", 5100.0, ""},                           // no 'R' after a blank: cut before the first
        {"Chronatic R x SN:9", "Chronatic", 0.0, "9"},        // no number after the 'R'
        {"KR5100 R +2.5", "KR5100", 2.5, ""},                 // the number as "%lf" reads it: a sign,
        {"KR5100 R 0x1A", "KR5100", 26.0, ""},                // or a hexadecimal form
        {"R 1.5", "", 1.5, ""},                               // nothing before the 'R'
        {"Chronatic R 3.1 SN:", "Chronatic", 3.1, ""},
    };
    for (const IdentificationCase& c : cases) {
        const TimerIdentification id = ParseTimerIdentification(c.line);
        EXPECT_EQ(id.model, c.model) << c.line;
        EXPECT_DOUBLE_EQ(id.revision, c.revision) << c.line;
        EXPECT_EQ(id.serial, c.serial) << c.line;
    }
}

// One shot of a DIR listing as the timer writes it (LF already dropped).
std::string ShotRows(int number, const std::string& type, const std::string& station = "SUB1",
                     const std::string& model = "VCB-15") {
    return "SHOT NUMBER=" + std::to_string(number) + "\rTEST=" + type + "\rDATE=03/14/26\rTIME=10:20:30\r" +
           "STATION=" + station + "\rCIRCUIT=C 2\rMFR=\rMODEL=" + model + "\r";
}

class ShotListing : public ::testing::Test {
protected:
    ShotListing() : directory(std::make_unique<DeviceShotDirectory>()) { std::memset(directory.get(), 0, sizeof *directory); }
    std::unique_ptr<DeviceShotDirectory> directory;
};

TEST_F(ShotListing, RowsTakeOneWordAFieldAndShortTypeNames) {
    const std::string listing = ShotRows(7, "open-close") + ShotRows(12, "CLOSE-OPEN", " ") +
                                ShotRows(13, "OPEN-CLOSE-OPEN") + ShotRows(14, "SLOW-C") + "\r";
    ParseShotDirectory(listing, *directory);
    ASSERT_EQ(+directory->count, 4u);
    EXPECT_EQ(directory->shotNumber[0], 7u);
    EXPECT_STREQ(directory->testType[0], "O-C");
    EXPECT_STREQ(directory->testType[1], "C-O");
    EXPECT_STREQ(directory->testType[2], "O-C-O");
    EXPECT_STREQ(directory->testType[3], "SLOW-C");  // kept as the timer sends it
    EXPECT_STREQ(directory->date[0], "03/14/26");
    EXPECT_STREQ(directory->time[0], "10:20:30");
    EXPECT_STREQ(directory->station[0], "SUB1");
    EXPECT_STREQ(directory->station[1], "");      // a text starting with a blank is empty
    EXPECT_STREQ(directory->circuit[0], "C");     // one word
    EXPECT_STREQ(directory->manufacturer[0], "");
    EXPECT_STREQ(directory->model[3], "VCB-15");
    EXPECT_EQ(directory->shotNumber[3], 14u);
}

TEST_F(ShotListing, LongWordsAreCutAndAFiveHundredAndFirstShotIsLeftOut) {
    std::string listing;
    for (int n = 1; n <= 501; ++n) listing += ShotRows(n, std::string(120, 'T'), std::string(70, 'S'));
    listing += "SHOT NUMBER=99999999999999999999\rTEST";  // cut short: no further '='
    ParseShotDirectory(listing, *directory);
    ASSERT_EQ(+directory->count, 500u);
    EXPECT_EQ(directory->shotNumber[499], 500u);
    EXPECT_EQ(std::strlen(directory->testType[0]), kShotTypeTextSize - 1);
    EXPECT_EQ(std::strlen(directory->station[0]), kShotDirTextSize - 1);
}

TEST_F(ShotListing, AListingCutShortKeepsTheWholeRows) {
    ParseShotDirectory(ShotRows(3, "OPEN") + "SHOT NUMBER=4\rTEST=OPEN\rDATE=", *directory);
    EXPECT_EQ(+directory->count, 1u);
    ParseShotDirectory("", *directory);
    EXPECT_EQ(+directory->count, 1u);
}

std::string PlanRows(int number) {
    return "TEST PLAN NUMBER=" + std::to_string(number) + "\rTYPE=O-C\rMANUFACTURER=ACME\rCOMMENT=Bay " +
           std::to_string(number) + "\r";
}

TEST(PlanListing, ListsEachPlanAndInUploadModeEveryFreeSlot) {
    const std::string listing = PlanRows(3) + PlanRows(7) + "\r";
    EXPECT_EQ(ParsePlanDirectory(listing, 0),
              (std::vector<std::string>{"3 - O-C ACME Bay 3", "7 - O-C ACME Bay 7"}));

    const std::vector<std::string> upload = ParsePlanDirectory(listing, 1);
    ASSERT_EQ(upload.size(), 99u);
    EXPECT_EQ(upload[0], "01 - EMPTY");
    EXPECT_EQ(upload[1], "02 - EMPTY");
    EXPECT_EQ(upload[2], "3 - O-C ACME Bay 3");
    EXPECT_EQ(upload[3], "04 - EMPTY");
    EXPECT_EQ(upload[5], "06 - EMPTY");
    EXPECT_EQ(upload[6], "7 - O-C ACME Bay 7");
    EXPECT_EQ(upload[98], "99 - EMPTY");
}

TEST(PlanListing, APlanCutShortEndsTheListAndHugeNumbersStayBounded) {
    EXPECT_EQ(ParsePlanDirectory(PlanRows(2) + "TEST PLAN NUMBER=5\rTYPE=O\r", 0),
              (std::vector<std::string>{"2 - O-C ACME Bay 2"}));
    // Numbers no slot command can address, up to the largest ten figures give.
    for (const char* number : {"123456789012", "9999999999", "2147483647"}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> upload =
            ParsePlanDirectory(std::string("N=") + number + "\rA=a\rB=b\rC=c\r", 1);
        ASSERT_EQ(upload.size(), 100u);  // 99 free slots before it, none after it
        EXPECT_EQ(upload[99], std::string(number).substr(0, 10) + " - a b c");
    }
}

}  // namespace
