/*
 * Checks that hcTest::Load keeps the full path and takes the file name after the last slash, and
 * pins the results Save and both exports give here.
 */
#include "framework/doc/hcTest.h"

#include <gtest/gtest.h>

namespace {

TEST(TestBase, LoadKeepsPathAndFileName) {
    hcTest test;
    EXPECT_EQ(test.Load("/data/Tests/Shot 1.dat"), 1);
    EXPECT_EQ(test.path, "/data/Tests/Shot 1.dat");
    EXPECT_EQ(test.fileName, "Shot 1.dat");
    test.Load("bare.dat");
    EXPECT_EQ(test.fileName, "bare.dat");
    EXPECT_EQ(test.Save("x", false), 0);
    EXPECT_EQ(test.ExportXml("x", nullptr), 1);
    EXPECT_EQ(test.ExportExcel("x", nullptr), 1);
}

}  // namespace
