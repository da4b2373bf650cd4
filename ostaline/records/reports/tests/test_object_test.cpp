// The test object: instrument-native shots (model field, appended plan,
// header, stored frames), loading and saving plans and shots, and the Open
// Test browser's rows.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/files/ostaNativeShot.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/compact_plan_file.h"
#include "testsupport/records/native_shot_builder.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::ByteImage;
using testsupport::DevicePlanBuilder;
using testsupport::NativeShotBuilder;
using testsupport::PlanBuilder;
using testsupport::ReadFile;
using testsupport::ShotFileBuilder;
using testsupport::SimChannel;
using testsupport::TempDir;

// A native shot: dated 03/14/26 10:25:07, six texts, delays 500 and 300,
// rate flags 0x81 (resistor), header flags 0, contacts 1 and 2, a travel channel.
NativeShotBuilder SampleNative(std::uint8_t testType = 0) {
    // Each call returns a new builder, so a test can change the model, the plan frame or the
    // channels of its copy without touching any other test's shot.
    NativeShotBuilder builder;
    testsupport::SimShot& shot = builder.shot();
    shot.header.month = 0x03;
    shot.header.day = 14;
    shot.header.year = 26;
    shot.header.hour = 10;
    shot.header.minute = 25;
    shot.header.second = 7;
    // The header test reads these texts back in order as company, station, circuit, operator,
    // manufacturer and model. The summary-row test finds "North Yard" in the station column.
    shot.header.texts = {"Utility", "North Yard", "Bay 4", "J. Operator", "Maker", "SB-145", "SN1"};
    shot.header.delay1 = 500;
    shot.header.delay2 = 300;
    shot.header.rateFlags = 0x81;
    shot.header.testType = testType;
    // Contacts 1 and 2 switch at samples 120 and 124 of 400, and channel 28 ramps over samples 100
    // to 200. The long-path test relies on sample 150 of the first channel reading 255, after
    // contact 1 has switched.
    shot.channels = {SimChannel{1, testsupport::ContactTrace(400, {120})},
                     SimChannel{2, testsupport::ContactTrace(400, {124})},
                     SimChannel{28, testsupport::TravelRamp(400, 100, 200, 32768, 33768)}};
    return builder;
}

// Each test gets a fresh temporary directory, a scripted UI whose shown list records every message
// the object reports, and a new test object. Tests that loop over cases make another object per
// case, so one case's state cannot carry into the next.
class TestObjectTest : public ::testing::Test {
protected:
    TempDir dir;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<ostaTest> test = std::make_unique<ostaTest>();
};

// The first family of model names is accepted in any letter case but refused with an extra word.
// The second is accepted with leading spaces and a trailing word, but only in capitals. Only some
// accepted models set the series flag, and the last column gives which.
TEST_F(TestObjectTest, NativeModelFieldDecidesTheFileAndTheSeriesFlag) {
    const struct {
        const char* model;
        int accepted;
        std::uint32_t series;
    } cases[] = {
        {"Chronatic G2    ", 1, 0}, {"CHRONATIC g2    ", 1, 0}, {"KR-3100 G3      ", 1, 1},
        {"  KR-3100 G3 v2 ", 1, 1}, {"KR-5100 G3      ", 1, 0}, {"KR-5100 G2      ", 0, 0},
        {"Chronatic G2 X  ", 0, 0}, {"kr-3100 g3      ", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Every case overwrites the same native.dat and imports it into a new object, so a flag
        // left by an earlier accepted case cannot pass for this one's.
        const std::string path = SampleNative().Model(c.model).Write(dir / "native.dat");
        auto object = std::make_unique<ostaTest>();
        EXPECT_EQ(object->ImportDeviceShot(path), c.accepted);
        if (c.accepted) {
            // Unary plus turns the field into a plain integer value, which EXPECT_EQ can take by
            // reference and prints as a number rather than as a character.
            EXPECT_EQ(+object->plan.deviceSeriesShot, c.series);
            EXPECT_EQ(object->devicePlanMode, 1u);
        }
    }
    // A .dat file begins with its directory offset: not a native shot.
    EXPECT_EQ(test->ImportDeviceShot(ShotFileBuilder().Channel(1, {0, 255}).Write(dir / "shot.dat")), 0);
    // A path that does not exist is refused the same way, with 0.
    EXPECT_EQ(test->ImportDeviceShot(dir / "missing.dat"), 0);
}

TEST_F(TestObjectTest, NativeHeaderGivesDateTimeTextsFlagsAndType) {
    // Type 4 is imported because it is the type expected to start closed and be named O-C-O. One
    // import then covers the date, the texts, the delays, the flags and the type name.
    ASSERT_EQ(test->ImportDeviceShot(SampleNative(4).Write(dir / "native.dat")), 1);
    EXPECT_EQ(FieldText(test->shot.date), "03/14/26");
    EXPECT_EQ(FieldText(test->shot.time), "10:25:07");
    EXPECT_EQ(FieldText(test->plan.company), "Utility");
    EXPECT_EQ(FieldText(test->plan.station), "North Yard");
    EXPECT_EQ(FieldText(test->plan.circuit), "Bay 4");
    EXPECT_EQ(FieldText(test->plan.operatorName), "J. Operator");
    EXPECT_EQ(FieldText(test->plan.manufacturer), "Maker");
    EXPECT_EQ(FieldText(test->plan.model), "SB-145");
    EXPECT_EQ(+test->plan.delay1, 500);
    EXPECT_EQ(+test->plan.delay2, 300);
    EXPECT_EQ(+test->plan.rateFlags, 0x81);
    EXPECT_EQ(+test->plan.testType, 4);
    EXPECT_EQ(test->shot.resistorFlag, 1u);
    EXPECT_EQ(test->shot.shotType, 4u);
    EXPECT_EQ(test->shot.initiallyClosed, 1u);
    EXPECT_EQ(test->GetTestTypeName(), "O-C-O");

    // SCR (6) is a test type like the others.
    ASSERT_EQ(test->ImportDeviceShot(SampleNative(6).Write(dir / "scr.dat")), 1);
    EXPECT_EQ(test->shot.shotType, 6u);
    EXPECT_EQ(test->GetTestTypeName(), "SCR");
}

// A type byte the program does not know is refused with its number, loaded
// or imported, and no report is made of it; the browser lists the file with
// no type name.
TEST_F(TestObjectTest, ANativeShotOfAnUnknownTypeIsRefused) {
    // Type 6 is accepted above, so 7 is the first byte past the known types; 255 is the largest a
    // byte can hold.
    for (const std::uint8_t type : {7, 255}) {
        SCOPED_TRACE(+type);
        const std::string path = SampleNative(type).Write(dir / "odd.dat");
        const std::string bytes = ReadFile(path);
        // The shown list is cleared per case, so the two messages counted below belong only to
        // this case's Load and ImportDeviceShot.
        ui->shown.clear();
        auto object = std::make_unique<ostaTest>();
        EXPECT_EQ(object->Load(path), 0);
        EXPECT_EQ(object->ImportDeviceShot(path), 0);
        ASSERT_EQ(ui->shown.size(), 2u);
        EXPECT_EQ(ui->shown[0].text,
                  "Shot file " + path + " has shot type " + std::to_string(type) + ", which this program does not know");
        // The refused file keeps every byte, and the directory still holds only that file, so
        // refusing it wrote no report or converted copy beside it.
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
        std::string row;
        // The browser still gets a row: the name without its extension, the date, a five-space
        // type column where a known type's name would stand, and then the station.
        ASSERT_EQ(object->GetShotSummary(path, row), 1);
        EXPECT_EQ(row.substr(0, row.find("North Yard")), "odd\t03/14/26\t     \t");
    }
}

// The native plan frame holds a device plan with another model and velocity method. It is tried
// with appended plans of both PlanBuilder sizes, and the appended plan's texts and fields win each
// time.
TEST_F(TestObjectTest, AppendedPlanIsKeptWhateverTheHeaderAndPlanFrameSay) {
    PlanBuilder appended;
    appended.Manufacturer("Kept Maker").Model("Kept Model").PassFailCheck(1).Comment1("note");
    DevicePlanBuilder device;
    device.Model("Device Model").VelocityMethod(kVelocityCodeConstantTime);
    for (std::size_t size : {PlanBuilder::kSize, PlanBuilder::kTickwellSize}) {
        SCOPED_TRACE(size);
        NativeShotBuilder builder = SampleNative();
        // The device plan's bytes fill the native plan frame, so any value read from that frame
        // would show up as a different model or velocityMode.
        builder.shot().plan.assign(device.bytes().begin(), device.bytes().end());
        const std::string path = builder.AppendedPlan(appended, size).Write(dir / "osta.dat");
        auto object = std::make_unique<ostaTest>();
        ASSERT_EQ(object->ImportDeviceShot(path), 1);
        EXPECT_EQ(FieldText(object->plan.manufacturer), "Kept Maker");
        EXPECT_EQ(FieldText(object->plan.model), "Kept Model");
        EXPECT_EQ(FieldText(object->plan.company), "");
        EXPECT_EQ(+object->plan.velocityMode, 0);  // the plan frame does not replace it
        // Pass/fail checking comes through only from the full-size plan; the shorter record leaves
        // it 0.
        EXPECT_EQ(+object->plan.passFailCheck, size == PlanBuilder::kSize ? 1u : 0u);
        EXPECT_EQ(+object->plan.delay1, 500);  // header values apply in every case
        // Three channels plus the end mark's row make 4, so the appended plan's bytes were not
        // read as further channel frames.
        EXPECT_EQ(object->shot.channelCount, 4);  // the frames end before the plan
    }
    // Without the mark the plan frame is taken, without its texts.
    NativeShotBuilder builder = SampleNative();
    builder.shot().plan.assign(device.bytes().begin(), device.bytes().end());
    ASSERT_EQ(test->ImportDeviceShot(builder.Write(dir / "plain.dat")), 1);
    EXPECT_EQ(+test->plan.velocityMode, 1);
    EXPECT_EQ(FieldText(test->plan.model), "SB-145");
}

TEST_F(TestObjectTest, NativeChannelsSpreadOverSeveralFramesLoadWhole) {
    // A contact toggling every third sample codes to far more than one frame's 1024 bytes.
    std::vector<int> edges;
    // Edges at 3, 6, …, 8997 give 2999 toggles in 9000 samples.
    for (int i = 3; i < 9000; i += 3) edges.push_back(i);
    const std::vector<std::uint16_t> contact = testsupport::ContactTrace(9000, edges);
    const std::vector<std::uint16_t> travel = testsupport::TravelRamp(9000, 1000, 5000, 32768, 34768);
    NativeShotBuilder builder = SampleNative();
    // Codes 3 and 29 replace SampleNative's channels, so the codes checked below cannot come from
    // the sample's own list.
    builder.shot().channels = {SimChannel{3, contact}, SimChannel{29, travel}};
    const std::string path = builder.Write(dir / "long.dat");

    ASSERT_EQ(test->Load(path), 1);
    ASSERT_EQ(test->shot.channelCount, 3);  // with the end mark's row
    EXPECT_EQ(test->shot.channels[0].code, 3);
    // The channel's offset is its first data frame. A length above 2000 bytes is more than one
    // 1024-byte frame holds, so the data runs over at least two frames.
    EXPECT_EQ(test->shot.channels[0].offset, builder.FirstDataFrameOffset(3));
    EXPECT_GT(test->shot.channels[0].length, 2000);
    // The end mark's row carries code 255.
    EXPECT_EQ(test->shot.channels[2].code, 255);

    // LoadChannel fills the shared samples buffer and sets sampleCount for the channel it loads.
    // The contact is compared element by element, while the travel channel is read back with
    // GetSample16.
    ASSERT_EQ(test->LoadChannel(0, test->samples.data()), 1);
    ASSERT_EQ(test->shot.sampleCount, 9000);
    for (int i = 0; i < 9000; ++i) ASSERT_EQ(test->samples[i], contact[i]) << i;
    ASSERT_EQ(test->LoadChannel(1, test->samples.data()), 1);
    ASSERT_EQ(test->shot.sampleCount, 9000);
    for (int i = 0; i < 9000; ++i) ASSERT_EQ(GetSample16(test->samples.data(), i), travel[i]) << i;
}

TEST_F(TestObjectTest, ANativeShotCutAtAnyLengthIsRefused) {
    const std::string whole = SampleNative().Build().bytes();
    // The whole file must load first, so a refused prefix cannot be blamed on the sample itself.
    ASSERT_EQ(test->Load(dir.WriteFile("whole.dat", whole)), 1);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        ui->shown.clear();
        const std::string path = dir.WriteFile("cut.dat", whole.substr(0, cut));
        auto object = std::make_unique<ostaTest>();
        EXPECT_EQ(object->Load(path), 0);
        // Once its model field is whole the file is a native shot that lost
        // its end: damaged, never a shot with channels missing or empty.
        if (cut >= kNativeModelSize) {
            // Shorter prefixes only have to be refused; the message is checked once the model
            // field is complete.
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].text, "Shot file " + path + " is incomplete or damaged");
        }
    }
    // An appended plan cut short is damaged too; Tickwell's shorter plan is whole.
    for (const std::size_t size : {testsupport::PlanBuilder::kSize, std::size_t{kTickwellPlanSize}}) {
        const std::string withPlan = SampleNative().AppendedPlan(PlanBuilder(), size).Build().bytes();
        EXPECT_EQ(test->Load(dir.WriteFile("plan.dat", withPlan)), 1);
        EXPECT_EQ(test->Load(dir.WriteFile("plan.dat", withPlan.substr(0, withPlan.size() - size + 5000))), 0);
    }
    // Ostaline's plan cut by 10 bytes, or by 1, 24 and 25 (one longer than
    // Tickwell's record, and Tickwell's exactly, which is whole).
    const std::string ostalinePlan = SampleNative().AppendedPlan(PlanBuilder(), PlanBuilder::kSize).Build().bytes();
    for (const std::size_t cut : {1, 10, 24, 25}) {
        SCOPED_TRACE(cut);
        ui->shown.clear();
        const std::string path = dir.WriteFile("short.dat", ostalinePlan.substr(0, ostalinePlan.size() - cut));
        EXPECT_EQ(test->Load(path), cut == PlanBuilder::kSize - kTickwellPlanSize ? 1 : 0);
        if (cut != PlanBuilder::kSize - kTickwellPlanSize) {
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].text, "Shot file " + path + " is incomplete or damaged");
        }
    }
    // An appended plan whose offset lies outside the file: damaged, told once.
    ui->shown.clear();
    // Patching the built image in place leaves every frame as built, so only the mark and the
    // out-of-range offset can cause the refusal.
    ByteImage image = SampleNative().Build();
    image.Bytes(16, "OSTA").U32(20, 1000000);
    EXPECT_EQ(test->Load(image.WriteFile(dir / "bad.dat")), 0);
    // One message, not one per failed read of the plan.
    EXPECT_EQ(ui->shown.size(), 1u);
}

TEST_F(TestObjectTest, AShotWhosePathPassesTheRecordsFieldLoadsAndReadsItsChannels) {
    // The folder name is grown by whole segments until the path is at least 300 characters long.
    std::string folder = dir.path();
    while (folder.size() < 300) folder += "/a-folder-of-the-yard-archive";
    std::filesystem::create_directories(folder);
    const std::string paths[] = {
        ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(400, {100})).Write(folder + "/SHOT1.DAT"),
        SampleNative().Write(folder + "/NATIVE.DAT"),
    };
    // Both a .dat shot and a native shot must load with no message, report at least one contact,
    // and read a 400-sample channel whose sample 150 is 255.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_EQ(test->Load(path), 1);
        EXPECT_TRUE(ui->shown.empty());
        EXPECT_GE(test->results.contactCount, 1);
        ASSERT_EQ(test->LoadChannel(0, test->samples.data()), 1);
        EXPECT_EQ(test->shot.sampleCount, 400);
        EXPECT_EQ(test->samples[150], 255);
    }
}

// Header flag 0x02 maps code 98 to contact 1 and code 100 to contact 3, a shift of 97. Travel code
// 28 is left as it is.
TEST_F(TestObjectTest, HeaderFlagTwoShowsCodes98To100AsContacts) {
    NativeShotBuilder builder = SampleNative();
    builder.shot().header.headerFlags = 0x02;
    builder.shot().channels = {SimChannel{98, testsupport::ContactTrace(400, {100})},
                               SimChannel{100, testsupport::ContactTrace(400, {110})},
                               SimChannel{28, testsupport::TravelRamp(400, 100, 200, 32768, 33768)}};
    ASSERT_EQ(test->Load(builder.Write(dir / "coded.dat")), 1);
    EXPECT_EQ(test->shot.channels[0].code, 1);
    EXPECT_EQ(test->shot.channels[1].code, 3);
    EXPECT_EQ(test->shot.channels[2].code, 28);
}

TEST_F(TestObjectTest, PlansLoadInTheirSizeAndSaveInIt) {
    // With planMode set to 1, the 256-byte device .set loads, devicePlanMode becomes 1, and Save
    // with true writes 256 bytes again.
    test->planMode = 1;
    const std::string device = DevicePlanBuilder().Model("G3 plan").WriteSet(dir / "g3.set");
    ASSERT_EQ(test->Load(device), 1);
    EXPECT_EQ(test->devicePlanMode, 1u);
    EXPECT_EQ(FieldText(test->plan.model), "G3 plan");
    ASSERT_EQ(test->Save(dir / "g3copy.set", true), 1);
    EXPECT_EQ(ReadFile(dir / "g3copy.set").size(), 256u);

    const std::string full = PlanBuilder().Model("Full plan").WriteSet(dir / "full.set");
    // Loading a full plan next resets devicePlanMode to 0 and sets fileName to the name without
    // its folder.
    ASSERT_EQ(test->Load(full), 1);
    EXPECT_EQ(test->devicePlanMode, 0u);  // every load decides the mode afresh
    EXPECT_EQ(FieldText(test->plan.model), "Full plan");
    EXPECT_EQ(test->fileName, "full.set");

    // SetTestHost installs a process-wide host, which is told of each loaded plan through
    // PlanLoaded. It is cleared straight after, so later tests do not call into this local object
    // once it is gone.
    struct Host : ostaTestHost {
        void PlanLoaded(const TestPlanRecord& plan) override { model = FieldText(plan.model); }
        std::string model;
    } host;
    SetTestHost(&host);
    test->Load(full);
    SetTestHost(nullptr);
    EXPECT_EQ(host.model, "Full plan");
}

// A compact plan is saved only where the program's check agrees, with the
// plan and path it is about; saved, the plan holds what its file holds
// (Contact Low (Open) 12.34 ms is kept in tenths, the Company has no place).
TEST_F(TestObjectTest, ACompactPlanIsSavedOnlyWhereTheCheckAgreesAndThenHoldsWhatItsFileHolds) {
    test->planMode = 1;
    ASSERT_EQ(test->Load(DevicePlanBuilder().Model("VCB-15").WriteSet(dir / "g3.set")), 1);
    test->plan.ctOpenLow = 12.34;
    // snprintf bounds the copy by the field's size and always ends it with a terminator.
    std::snprintf(test->plan.company, sizeof test->plan.company, "%s", "ACME");
    // A file that cannot be written leaves the plan as it was.
    test->mayWriteCompactPlan = [](const TestPlanRecord&, const std::string&) { return true; };
    EXPECT_EQ(test->Save(dir / "no-such-folder/x.set", true), 0);
    EXPECT_DOUBLE_EQ(+test->plan.ctOpenLow, 12.34);
    EXPECT_EQ(FieldText(test->plan.company), "ACME");
    // The failed save's messages are cleared, so the final check sees only the two saves below.
    ui->shown.clear();

    const std::string target = dir / "written.set";
    // Refusing first means the target does not exist yet. Each time, the check is asked exactly
    // once, with the target's path, and sees the plan before any rounding.
    for (const bool agrees : {false, true}) {
        SCOPED_TRACE(agrees ? "agrees" : "refuses");
        std::vector<std::string> asked;
        test->mayWriteCompactPlan = [&](const TestPlanRecord& plan, const std::string& path) {
            asked.push_back(path);
            EXPECT_DOUBLE_EQ(+plan.ctOpenLow, 12.34) << "the plan as the window shows it";
            return agrees;
        };
        EXPECT_EQ(test->Save(target, true), agrees ? 1 : 0);
        EXPECT_EQ(asked, std::vector<std::string>{target});
        EXPECT_EQ(std::filesystem::exists(target), agrees);
    }
    const testsupport::CompactPlanFile file{ReadFile(target)};
    ASSERT_EQ(file.bytes.size(), 256u);
    // 12.34 ms is 123.4 tenths, and the file keeps 123.
    EXPECT_EQ(file.Word(1), 123u) << "Contact Low (Open) in tenths of a ms";
    EXPECT_EQ(file.Text(72), "VCB-15");
    // After the save the plan in memory matches the file: 123 tenths reads back as 12.3, and
    // company is empty.
    EXPECT_DOUBLE_EQ(+test->plan.ctOpenLow, 12.3);
    EXPECT_EQ(FieldText(test->plan.company), "");
    EXPECT_TRUE(ui->shown.empty());
}

// Save with false rewrites the loaded shot in place. Save with true copies it to the new path
// first, and that path and its file name become the object's own.
TEST_F(TestObjectTest, ShotSaveWritesThePlanAndSaveAsCopiesFirst) {
    const std::string path = ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(400, {100})).Write(
        dir / "SHOT1.DAT");
    ASSERT_EQ(test->Load(path), 1);
    EXPECT_EQ(FieldText(test->shot.filePath), path);
    SetFieldText(test->plan.station, "Edited");
    ASSERT_EQ(test->Save(path, false), 1);
    ASSERT_EQ(test->Save(dir / "copy.dat", true), 1);
    EXPECT_EQ(test->hcTest::path, dir / "copy.dat");
    EXPECT_EQ(test->fileName, "copy.dat");
    // The original and the copy are each reloaded into a new object, and both must carry the
    // edited station and type 1.
    for (const std::string& saved : {path, dir / "copy.dat"}) {
        auto reloaded = std::make_unique<ostaTest>();
        ASSERT_EQ(reloaded->Load(saved), 1);
        EXPECT_EQ(FieldText(reloaded->plan.station), "Edited");
        EXPECT_EQ(reloaded->shot.shotType, 1u);
    }

    // A copy that cannot be made is told with the system's reason; a plan that cannot be rewritten fails the save.
    EXPECT_EQ(test->Save(dir / "no-such-folder/x.dat", true), 0);
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text, "Error saving new file to " + (dir / "no-such-folder/x.dat") + ": No such file or directory");
    // Since the save-as, copy.dat is the object's path. Removing it leaves nothing to rewrite, so
    // the in-place save returns 0.
    std::filesystem::remove(dir / "copy.dat");
    EXPECT_EQ(test->Save(dir / "copy.dat", false), 0);
}

// Two in-place saves grow the file by one plan record only. The second save replaces the plan the
// first one appended, and a reload shows the second comment with the same channel count.
TEST_F(TestObjectTest, NativeShotSaveAppendsThePlanOnce) {
    const std::string path = SampleNative().Write(dir / "native.dat");
    const std::size_t size = ReadFile(path).size();
    ASSERT_EQ(test->Load(path), 1);
    SetFieldText(test->plan.comment2, "first");
    ASSERT_EQ(test->Save(path, false), 1);
    SetFieldText(test->plan.comment2, "second");
    ASSERT_EQ(test->Save(path, false), 1);
    EXPECT_EQ(ReadFile(path).size(), size + kTestPlanSize);

    auto reloaded = std::make_unique<ostaTest>();
    ASSERT_EQ(reloaded->Load(path), 1);
    EXPECT_EQ(FieldText(reloaded->plan.comment2), "second");
    EXPECT_EQ(reloaded->shot.channelCount, test->shot.channelCount);
}

// A row is the name, the date, a five-wide type, and then station, circuit, manufacturer and
// model, each cut or padded to 18 characters. "Shot.dat.DAT" shows as "Shot".
TEST_F(TestObjectTest, ShotSummaryRows) {
    PlanBuilder plan;
    plan.Manufacturer("Manufacturer Name Long").Model("Model").Text(1390, "Station Name Is Long", 30)
        .Text(1420, "Circuit", 30);
    const std::string dat = ShotFileBuilder().Type(4).DateTime("12/31/25", "23:59:59").Plan(plan).Channel(1, {0, 255})
                                .Write(dir / "Shot.dat.DAT");
    std::string row;
    ASSERT_EQ(test->GetShotSummary(dat, row), 1);
    EXPECT_EQ(row, "Shot\t12/31/25\tO-C-O\tStation Name Is Lo\tCircuit           \tManufacturer Name \t"
                   "Model             ");

    // A date that is no date is left out; the time is never shown.
    const std::string badDate = ShotFileBuilder().Type(0).DateTime("13/01/25", "10:00:00").Write(dir / "b.dat");
    ASSERT_EQ(test->GetShotSummary(badDate, row), 1);
    EXPECT_EQ(row.substr(0, 16), "b\t        \tOPEN ");

    ASSERT_EQ(test->GetShotSummary(SampleNative(3).Write(dir / "n.dat"), row), 1);
    EXPECT_EQ(row, "n\t03/14/26\tC-O  \tNorth Yard        \tBay 4             \tMaker             \t"
                   "SB-145            ");

    // An unknown identifier and a missing file both give 0.
    EXPECT_EQ(test->GetShotSummary(ShotFileBuilder().Identifier(0x1234).Write(dir / "x.dat"), row), 0);
    EXPECT_EQ(test->GetShotSummary(dir / "missing.dat", row), 0);
    // A damaged native shot gets no row, and the browser shows no message.
    const std::string damaged = dir.WriteFile("damaged.dat", SampleNative().Build().bytes().substr(0, 300));
    EXPECT_EQ(test->GetShotSummary(damaged, row), 0);
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
