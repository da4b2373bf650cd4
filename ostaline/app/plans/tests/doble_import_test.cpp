/*
 * Checks the conversion of .pln and .tdrx sources into .set plans: the chooser's patterns, the
 * target name, which reader each source goes to, the per-file outcomes and summary, the overwrite
 * question and the closing message. Each test writes its sources with the builders into one
 * temporary folder and converts them into another. ScopedScriptedUi records every message shown
 * and feeds the scripted answers in order, so the tests read what was asked without a real dialog.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ostaline/app/plans/OstaDobleImport.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/chooser_wildcard.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/doble/tdrx_builder.h"

namespace {

// The chooser lists a plan whatever the case of its extension, as the
// desktop's chooser matches each pattern (fnmatch rules); "All files" lists
// any file.
TEST(DobleImportTest, TheChooserListsExtensionsInAnyCaseAndOffersAllFiles) {
    // The wildcard is description and pattern pairs joined by '|'. Three filters give six parts,
    // and the pattern of filter n is part 2n+1.
    std::vector<std::string> parts;  // description, pattern, description, ...
    std::istringstream wildcard(platform::CaseBlindWildcard(kDoblePlanFilter));
    for (std::string part; std::getline(wildcard, part, '|');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 6u);
    // fnmatch with no flags is case-sensitive, so matching upper, lower and mixed-case names shows
    // that CaseBlindWildcard made each extension case-blind.
    auto lists = [&](int filter, const char* name) { return fnmatch(parts[filter * 2 + 1].c_str(), name, 0) == 0; };
    for (const char* name : {"X.TDRX", "x.tdrx", "B.Tdrx"}) EXPECT_TRUE(lists(0, name)) << name;
    for (const char* name : {"Y.PLN", "y.pln"}) EXPECT_TRUE(lists(1, name)) << name;
    // X.TDR lacks the final X, and a .tdrx is not listed under the .pln filter, so each pattern
    // matches its whole extension only.
    EXPECT_FALSE(lists(0, "X.TDR"));
    EXPECT_FALSE(lists(1, "X.TDRX"));
    // The third filter is All files, so a name with no extension is listed.
    EXPECT_TRUE(lists(2, "notes"));
}

TEST(DobleImportTest, ThePlanIsNamedAfterTheSourceUpToItsFirstPoint) {
    // The name stops at the first point, so a.b.pln gives a.set. A backslash also separates
    // folders, so the drive-letter path gives x.set, and a trailing slash on the plan folder is
    // not doubled.
    EXPECT_EQ(DobleImportTarget("/doble/a.b.pln", "/plans"), "/plans/a.set");
    EXPECT_EQ(DobleImportTarget("C:\\doble\\x.TDRX", "/plans"), "/plans/x.set");
    EXPECT_EQ(DobleImportTarget("/doble/plain", "/plans/"), "/plans/plain.set");
}

// The reader is chosen by the name's extension in any case, and each file's
// result is reported: a converted plan, a file that is no plan. A binary plan
// of a few bytes is read as far as it goes.
TEST(DobleImportTest, EachSourceGoesToItsConverterByItsExtensionAndIsReported) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir sources;
    testsupport::TempDir plans;
    const std::string pln = testsupport::DoblePlnBuilder(testsupport::DoblePlnBuilder::Layout::Earlier)
                                .Model("PLN-1")
                                .WriteFile(sources / "a.b.pln");
    const std::string xml = testsupport::TdrxBuilder().Nameplate("ModelNumber", "M-100").Build();
    const std::string tdrx = sources.WriteFile("c.tdrx", xml);
    const std::string upperCase = sources.WriteFile("x.TDRX", xml);
    const std::string garbage = sources.WriteFile("junk.TdRx", "this is no test plan");
    const std::string shortPln = sources.WriteFile("short.pln", "a plan of a few bytes");
    // A folder named like an XML plan does not make a binary plan XML.
    std::filesystem::create_directory(sources / "old.tdrx.d");
    const std::string inFolder = testsupport::DoblePlnBuilder(testsupport::DoblePlnBuilder::Layout::Earlier)
                                     .WriteFile(sources / "old.tdrx.d/p.pln");

    using Outcome = DobleImportResult::Outcome;
    const std::vector<DobleImportResult> results =
        ConvertDoblePlans({pln, tdrx, upperCase, garbage, inFolder, shortPln}, plans.path());
    ASSERT_EQ(results.size(), 6u);
    // junk.TdRx has an XML extension but holds no plan, so it alone fails. short.pln is still
    // converted, read as far as its bytes go.
    const Outcome expected[] = {Outcome::Converted, Outcome::Converted, Outcome::Converted, Outcome::Failed,
                                Outcome::Converted, Outcome::Converted};
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].outcome, expected[i]) << i;

    auto model = [&](const char* name) {
        auto record = std::make_unique<ostaGlobals>();
        EXPECT_EQ(record->LoadPlan(plans / name), 1) << name;
        return FieldText(record->plan.model);
    };
    EXPECT_EQ(model("a.set"), "PLN-1");
    EXPECT_EQ(model("c.set"), "M-100");
    EXPECT_EQ(model("x.set"), "M-100");
    EXPECT_FALSE(std::filesystem::exists(plans / "junk.set"));
    EXPECT_EQ(model("short.set"), "");

    const std::string summary = DobleImportSummary(results, plans.path());
    // The first line counts the converted files against all the files given, five of six here.
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "5 of 6 test plans converted and imported to " + plans.path());
    EXPECT_NE(summary.find("\na.b.pln: converted to a.set"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\njunk.TdRx: not converted"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\nshort.pln: converted to short.set"), std::string::npos) << summary;
    // With a single converted file, the first line drops the count. 37 is the length of the fixed
    // text before the folder.
    EXPECT_EQ(DobleImportSummary({results[0]}, plans.path()).substr(0, 37 + plans.path().size()),
              "Test plans converted and imported to " + plans.path());
}

// An existing plan (the default plan too) is overwritten only when the user
// says so; No keeps it byte for byte, Cancel stops before the next file.
TEST(DobleImportTest, AnExistingPlanIsOverwrittenOnlyAfterAsking) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir sources;
    testsupport::TempDir plans;
    const std::string xml = testsupport::TdrxBuilder().Nameplate("ModelNumber", "M-200").Build();
    const std::string first = sources.WriteFile("DEFAULT.tdrx", xml);
    const std::string second = sources.WriteFile("kept.tdrx", xml);
    const std::string third = sources.WriteFile("later.tdrx", xml);
    const std::string defaultPlan = plans.WriteFile("DEFAULT.set", "the default plan");
    const std::string keptPlan = plans.WriteFile("kept.set", "a plan of the user's");
    plans.WriteFile("later.set", "another plan");

    // The answers are used one per question, in order: Yes overwrites DEFAULT.set, No keeps
    // kept.set, and Cancel at later.set ends the run before that file is converted.
    ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No, platform::MsgAnswer::Cancel};
    const std::vector<DobleImportResult> results = ConvertDoblePlans({first, second, third}, plans.path());
    ASSERT_EQ(ui->shown.size(), 3u);
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNoCancel);
    // The cancelled file gets no result, so only two come back, and the kept one is marked Kept
    // rather than Failed.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, DobleImportResult::Outcome::Converted);
    EXPECT_EQ(results[1].outcome, DobleImportResult::Outcome::Kept);
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->LoadPlan(defaultPlan), 1);
    EXPECT_EQ(FieldText(record->plan.model), "M-200");
    EXPECT_EQ(testsupport::ReadFile(keptPlan), "a plan of the user's");
    EXPECT_EQ(testsupport::ReadFile(plans / "later.set"), "another plan");
    EXPECT_NE(DobleImportSummary(results, plans.path()).find("kept.tdrx: not converted, the existing kept.set kept"),
              std::string::npos);
}

// The closing message warns unless every file was converted; a conversion
// cancelled at its first question ends without one.
TEST(DobleImportTest, TheClosingMessageWarnsOfAFileNotConverted) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir sources;
    testsupport::TempDir plans;
    const std::string good = sources.WriteFile("good.tdrx", testsupport::TdrxBuilder().Build());
    const std::string junk = sources.WriteFile("junk.tdrx", "this is no test plan");
    struct Case {
        std::vector<std::string> sources;
        platform::MsgIcon icon;
        std::string firstLine;
    };
    const Case cases[] = {{{good}, platform::MsgIcon::Information, "Test plans converted"},
                          {{good, junk}, platform::MsgIcon::Warning, "1 of 2 test plans converted"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        // Removing good.set before each case means no overwrite question is asked, so only the
        // closing message appears.
        std::filesystem::remove(plans / "good.set");
        ui->shown.clear();
        ConvertAndReportDoblePlans(c.sources, plans.path());
        ASSERT_FALSE(ui->shown.empty());
        EXPECT_EQ(ui->shown.back().icon, c.icon);
        // rfind from position 0 tests that the text starts with firstLine.
        EXPECT_EQ(ui->shown.back().text.rfind(c.firstLine, 0), 0u) << ui->shown.back().text;
    }

    ui->shown.clear();
    // good.set now exists from the last case, so the conversion asks before overwriting it.
    // Cancelling at that first question leaves it as the only message, with no closing report.
    ui->answers = {platform::MsgAnswer::Cancel};  // good.set exists: overwrite it?
    ConvertAndReportDoblePlans({good}, plans.path());
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNoCancel);
}

}  // namespace
