#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ostaline/app/plans/OstaDobleImport.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/doble/tdrx_builder.h"

namespace {

TEST(DobleImportTest, ThePlanIsNamedAfterTheSourceUpToItsFirstPoint) {
    EXPECT_EQ(DobleImportTarget("/doble/a.b.pln", "/plans"), "/plans/a.set");
    EXPECT_EQ(DobleImportTarget("C:\\doble\\x.TDRX", "/plans"), "/plans/x.set");
    EXPECT_EQ(DobleImportTarget("/doble/plain", "/plans/"), "/plans/plain.set");
}

TEST(DobleImportTest, EachSourceGoesToItsConverterByALowerCaseTdrxInThePath) {
    platform::ScopedScriptedUi ui;
    testsupport::TempDir sources;
    testsupport::TempDir plans;
    const std::string pln = testsupport::DoblePlnBuilder(testsupport::DoblePlnBuilder::Layout::Earlier)
                                .Model("PLN-1")
                                .WriteFile(sources / "a.b.pln");
    const std::string xml = testsupport::TdrxBuilder().Nameplate("ModelNumber", "M-100").Build();
    const std::string tdrx = sources.WriteFile("c.tdrx", xml);
    const std::string upperCase = sources.WriteFile("x.TDRX", xml);

    EXPECT_EQ(ConvertDoblePlans({pln, tdrx, upperCase}, plans.path()),
              "Test plans converted and imported to " + plans.path());

    auto model = [&](const char* name) {
        auto record = std::make_unique<ostaGlobals>();
        EXPECT_EQ(record->LoadPlan(plans / name), 1) << name;
        return FieldText(record->plan.model);
    };
    EXPECT_EQ(model("a.set"), "PLN-1");
    EXPECT_EQ(model("c.set"), "M-100");
    // Upper case is not ".tdrx": the binary converter reads the XML text as a .pln.
    EXPECT_NE(model("x.set"), "M-100");
}

}  // namespace
