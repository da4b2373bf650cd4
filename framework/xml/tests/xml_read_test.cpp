/*
 * Tests the XPath readers on one small document loaded before each test. It covers first-match
 * selection, text of mixed content, paths relative to a child node and conversion from UTF-8 to
 * Windows-1252. It also checks the empty text returned in each listed case where selection or
 * reading fails.
 */
#include <gtest/gtest.h>

#include "framework/xml/hcXmlRead.h"

namespace {

class XmlRead : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.load_string(
            "<DataModel>"
            "  <plan name='first' empty=''><id>P1</id></plan>"
            "  <plan name='second'><id>P2</id></plan>"
            "  <nameplate>Breaker <b>Co</b> Ltd</nameplate>"
            "  <station>Gen\xC3\xA8ve</station>"
            "</DataModel>"));
    }
    pugi::xml_document doc;
};

TEST_F(XmlRead, TextOfTheFirstSelectedNodeWithItsDescendantsRunTogether) {
    // Two plans match the path; only the first one's id is read.
    EXPECT_EQ(GetNodeText(doc, "/DataModel/plan/id"), "P1");
    // Mixed content: the text inside <b> is joined in order with the text around it, blanks kept
    // as written.
    EXPECT_EQ(GetNodeText(doc, "/DataModel/nameplate"), "Breaker Co Ltd");
    EXPECT_EQ(GetNodeText(doc, "/DataModel/plan[2]/@name"), "second");
    EXPECT_EQ(GetNodeText(doc.child("DataModel"), "plan[2]/id"), "P2");
    // The two UTF-8 bytes C3 A8 become the single Windows-1252 byte E8.
    EXPECT_EQ(GetNodeText(doc, "/DataModel/station"), "Gen\xE8ve");  // Windows-1252
}

TEST_F(XmlRead, AttributesAtAPathAndOfANode) {
    EXPECT_EQ(GetNodeAttribute(doc, "/DataModel/plan", "name"), "first");
    EXPECT_EQ(GetNodeAttribute(doc, "/DataModel/plan[@name='second']", "name"), "second");
    EXPECT_EQ(GetNodeAttribute(doc.child("DataModel").child("plan"), "name"), "first");
}

TEST_F(XmlRead, WhatSelectsNothingGivesTheEmptyText) {
    struct Case {
        const char* what;
        std::string got;
    };
    const pugi::xml_node null;
    const Case cases[] = {
        {"missing element", GetNodeText(doc, "/DataModel/missing")},
        {"missing attribute", GetNodeAttribute(doc, "/DataModel/plan", "missing")},
        {"empty attribute", GetNodeAttribute(doc, "/DataModel/plan", "empty")},
        {"path selects nothing", GetNodeAttribute(doc, "/DataModel/none", "name")},
        {"null node", GetNodeText(null, "/DataModel")},
        {"null node attribute", GetNodeAttribute(null, "name")},
        {"selected node is an attribute", GetNodeAttribute(doc, "/DataModel/plan/@name", "name")},
        {"selected node is text", GetNodeAttribute(doc, "/DataModel/plan/id/text()", "name")},
        {"invalid XPath", GetNodeText(doc, "/DataModel/[")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, "") << c.what;
}

}  // namespace
