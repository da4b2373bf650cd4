// The model driver: the model check and its compact-plan flag, the test and
// plan listings, and the plan transfers, against the instrument simulator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/link/plugged_instrument.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/simulator/frame_builder.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::ShownTexts;
using testsupport::SimulatedLink;

const char* TransportName(const testing::TestParamInfo<LinkTransport>& info) {
    return info.param == LinkTransport::Usb ? "Usb" : "Serial";
}

class ModelDriver : public testing::TestWithParam<LinkTransport> {};

TEST_P(ModelDriver, EachModelIsAcceptedOrRefusedAndOnlyG3ModelsUseTheCompactPlan) {
    SimulatedLink link(GetParam());
    ostaDevice device;
    link.Attach(device);
    struct Model {
        std::string identification;
        int accepted;
        int compact;
    };
    std::vector<Model> models;
    for (const char* name : testsupport::kSimModels) {
        const std::string text = name;
        const bool supported = text.find("KR-3500") != std::string::npos || text.find("KR-3100") != std::string::npos ||
                               text.find("KR-5100") != std::string::npos || text.find("Chro") != std::string::npos;
        models.push_back({text, supported ? 1 : 0, text.find(" G3") != std::string::npos ? 1 : 0});
    }
    models.push_back({testsupport::kSimUnsupportedModel, 0, 0});
    models.push_back({"KR-5100 G3", 1, 1});
    models.push_back({"kr-5100", 0, 0});  // the model texts are matched with their case

    for (const Model& model : models) {
        SCOPED_TRACE(model.identification);
        link.With([&](InstrumentSimulator& s) { return s.identification = model.identification; });
        EXPECT_EQ(device.Connect(0), model.accepted);
        // Each identification sets the flag anew: a G3 does not mark the next instrument's shots.
        EXPECT_EQ(device.GetCompactPlan(), model.compact);
    }
}

TEST_P(ModelDriver, ListingsParseIntoRows) {
    InstrumentSimulator sim;
    sim.shots.push_back(testsupport::MakeSampleShot(3, testsupport::kOpen));
    sim.shots.push_back(testsupport::MakeSampleShot(12, testsupport::kCloseOpen));
    testsupport::SimPlan plan;
    plan.number = 4;
    plan.SetTexts("O-C", "Sample Breakers", "Yard plan");
    sim.plans.push_back(plan);
    SimulatedLink link(GetParam(), sim);
    ostaDevice device;
    link.Attach(device);

    ASSERT_EQ(device.GetRecordList(0), 1);
    ASSERT_EQ(device.GetRecordCount(), 2);
    const DeviceDirEntry& test = device.RecordList()[1];
    EXPECT_EQ(test.recordNumber, 12);
    EXPECT_EQ(test.texts[DeviceDirEntry::kType], "CLOSE-OPEN");  // as the listing names it
    EXPECT_EQ(test.texts[DeviceDirEntry::kDate], "03/14/26");
    EXPECT_EQ(test.texts[DeviceDirEntry::kTime], "10:25:12");
    EXPECT_EQ(test.texts[DeviceDirEntry::kCircuit], "Bay 12");
    EXPECT_EQ(test.texts[DeviceDirEntry::kModel], "SB-145");

    ASSERT_EQ(device.GetRecordList(1), 1);
    ASSERT_EQ(device.GetRecordCount(), 1);
    const DeviceDirEntry& row = device.RecordList()[0];
    EXPECT_EQ(row.recordNumber, 4);
    EXPECT_EQ(row.texts[DeviceDirEntry::kType], "O-C");
    EXPECT_EQ(row.texts[DeviceDirEntry::kManufacturer], "Sample Breakers");
    EXPECT_EQ(row.texts[DeviceDirEntry::kComment], "Yard plan");
    EXPECT_TRUE(link.ui->shown.empty());

    // A listing that gets no answer leaves no rows of the one before.
    link.With([](testsupport::InstrumentSimulator& s) { return s.faults.silent = true; });
    EXPECT_EQ(device.GetRecordList(1), 0);
    EXPECT_TRUE(device.RecordList().empty());
    EXPECT_EQ(device.GetRecordCount(), 0);
}

// How a listing breaks off: cut some bytes into it, or silent from a row on.
struct ListingFault {
    const char* name;
    long cutAfterBytes;
    int rowsThenSilence;
};
constexpr ListingFault kListingFaults[] = {
    {"cut 50 bytes in", 50, -1},
    {"silent after the first row", -1, 1},
    {"silent at once", -1, 0},
};

// Each listing that does not end as the protocol ends one (its empty line):
// one message that it failed, and no rows.
TEST_P(ModelDriver, AListingThatBreaksOffIsToldOnceAndGivesNoRows) {
    for (const int plans : {0, 1}) {
        for (const ListingFault& fault : kListingFaults) {
            SCOPED_TRACE(std::string(plans ? "plans, " : "tests, ") + fault.name);
            InstrumentSimulator sim;
            for (int n : {3, 12}) sim.shots.push_back(testsupport::MakeSampleShot(n));
            for (int n : {4, 7}) {
                testsupport::SimPlan plan;
                plan.number = n;
                sim.plans.push_back(plan);
            }
            sim.faults.listingCutAfterBytes = fault.cutAfterBytes;
            sim.faults.listingRowsThenSilence = fault.rowsThenSilence;
            SimulatedLink link(GetParam(), sim);
            ostaDevice device;
            link.Attach(device);
            EXPECT_EQ(device.GetRecordList(plans), 0);
            EXPECT_TRUE(device.RecordList().empty());
            EXPECT_EQ(ShownTexts(*link.ui),
                      std::vector<std::string>{ListingFailedText(plans ? "test plans" : "tests", "device")});
        }
    }
}

// The serial instrument ends and another is plugged in at the same number:
// under a new device path, then under one that stays the same (a link), once
// after the listing was cut part-way. Each time the next listing, with no
// Settings, lists the instrument plugged in now, after at most the one
// message of the cut listing, and the title names that instrument.
TEST(InstrumentReplugged, TheNextCommandFindsTheInstrumentNowAtItsNumber) {
    testsupport::ScopedRuntimeFolder runtime;
    platform::MemorySettingsStore store;
    platform::ScopedSettings useStore{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usb;  // no instrument on USB
    platform::ScopedHid useUsb{usb};
    testsupport::TitledApp app;
    app.USBEnabled = 0;
    app.DeviceAutoDetect = 0;
    ostaDevice device;  // with the system's port list and the announced ports
    testsupport::TempDir dir;
    const std::string samePath = runtime.folder() / "ttyInstrument";
    int number = -1;
    for (const testsupport::Plugging& plugging : testsupport::kPluggings) {
        SCOPED_TRACE(plugging.model);
        InstrumentSimulator sim;
        sim.identification = plugging.model;
        sim.shots.push_back(testsupport::MakeSampleShot(plugging.shot));
        if (plugging.listingCut) sim.faults.listingCutAfterBytes = 50;
        testsupport::PluggedInstrument<InstrumentSimulator> instrument(sim, plugging.underSamePath ? samePath : "");
        ASSERT_TRUE(instrument.ok());
        if (number < 0) number = testsupport::ListedPortNumber(instrument.Path());
        ASSERT_GE(number, 0);
        ASSERT_EQ(testsupport::ListedPortNumber(instrument.Path()), number) << "plugged in at the same number";
        app.ComPort = number;

        ui->shown.clear();
        if (plugging.listingCut) {
            EXPECT_EQ(device.GetRecordList(0), 0);
            EXPECT_EQ(ShownTexts(*ui), std::vector<std::string>{ListingFailedText("tests", "device")});
            continue;  // the instrument ends with its link cut
        }
        ASSERT_EQ(device.GetRecordList(0), 1);
        ASSERT_EQ(device.RecordList().size(), 1u);
        EXPECT_EQ(device.RecordList()[0].recordNumber, plugging.shot);
        EXPECT_EQ(app.title, std::string("Ostaline        [Connected Device: ") + plugging.model + "]");
        EXPECT_EQ(device.DownloadTest(dir / "Test.dat", plugging.shot), 1);
        EXPECT_TRUE(ui->shown.empty()) << ShownTexts(*ui).front();
    }
}

// A device plan whose every field converts to the full plan and back unchanged.
std::vector<std::uint8_t> RoundTripPlan() {
    testsupport::DevicePlanBuilder plan;
    for (int word = 1; word <= 32; ++word) plan.Word(word, static_cast<std::uint16_t>(100 + 7 * word));
    plan.Point(0, kRefPercentOfStroke, 40).Point(1, kRefDistanceFromClose, 125);
    plan.Point(2, kRefContactPlusTime, 30).Point(3, kRefContactPoint, 250);
    plan.VelocityMethod(kVelocityCodeConstantTime).Model("SB-145").Manufacturer("Sample Breakers").Comment1("Yard");
    plan.Word(66, 125).U8(134, 128);
    for (int word = 68; word <= 75; ++word) plan.Word(word, static_cast<std::uint16_t>(word * 3));
    return std::vector<std::uint8_t>(plan.bytes().begin(), plan.bytes().end());
}

// The plan the instrument holds at the position; empty when none.
std::vector<std::uint8_t> StoredPlan(SimulatedLink& link, int number) {
    return link.With([number](InstrumentSimulator& s) {
        for (const auto& p : s.plans) {
            if (p.number == number) return p.record;
        }
        return std::vector<std::uint8_t>();
    });
}

TEST_P(ModelDriver, PlanDownloadAndUploadRoundTrip) {
    InstrumentSimulator sim;
    testsupport::SimPlan plan;
    plan.number = 3;
    plan.record = RoundTripPlan();
    sim.plans.push_back(plan);
    SimulatedLink link(GetParam(), sim);
    ostaDevice device;
    link.Attach(device);
    testsupport::TempDir dir;
    const std::string path = dir / "from device.set";

    ASSERT_EQ(device.DownloadPlan(path, 3), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(device.PlanBuffer().begin(), device.PlanBuffer().begin() + 256),
              plan.record);
    auto saved = std::make_unique<ostaGlobals>();
    ASSERT_EQ(saved->LoadPlan(path), 1);
    EXPECT_STREQ(saved->plan.model, "SB-145");
    EXPECT_DOUBLE_EQ(+saved->plan.ctOpenLow, 10.7);

    ASSERT_EQ(device.UploadPlan(path, 5), 1);
    EXPECT_TRUE(link.ui->shown.empty());
    EXPECT_EQ(StoredPlan(link, 5), plan.record);
    EXPECT_EQ(link.With([](InstrumentSimulator& s) { return s.commands; }),
              (std::vector<std::string>{"B", "W", "U03", "B", "W", "D05"}));
}

TEST_P(ModelDriver, AnInstrumentPlanFileIsUploadedAsItsOwnBytes) {
    SimulatedLink link(GetParam());
    ostaDevice device;
    link.Attach(device);
    testsupport::TempDir dir;
    // Bytes no plan conversion keeps: every one of them must reach the instrument.
    testsupport::DevicePlanBuilder plan;
    for (int i = 0; i < 256; ++i) plan.U8(i, static_cast<std::uint8_t>(i * 37 + 11));
    const std::string path = plan.WriteSet(dir / "instrument.set");

    ASSERT_EQ(device.UploadPlan(path, 6), 1);
    EXPECT_TRUE(link.ui->shown.empty());
    EXPECT_EQ(StoredPlan(link, 6), std::vector<std::uint8_t>(plan.bytes().begin(), plan.bytes().end()));
}

INSTANTIATE_TEST_SUITE_P(Link, ModelDriver, testing::Values(LinkTransport::Serial, LinkTransport::Usb), TransportName);

class PlanUploadFailure : public testing::Test {
protected:
    void SetUp() override {
        link_.Attach(device_);
        planPath_ = testsupport::DevicePlanBuilder().Model("SB-145").WriteSet(dir_ / "plan.set");
    }
    SimulatedLink link_{LinkTransport::Usb};
    ostaDevice device_;
    testsupport::TempDir dir_;
    std::string planPath_;
};

TEST_F(PlanUploadFailure, SilenceAfterTheUploadCommandIsAnErrorResponse) {
    // The instrument hears the command and says nothing.
    platform::FakeHidDevice& usb = *link_.UsbDevice();
    auto answer = usb.onWrite;
    usb.onWrite = [answer](const std::vector<std::uint8_t>& report) {
        if (platform::HidReportData(report).rfind("D", 0) != 0) answer(report);
    };
    EXPECT_EQ(device_.UploadPlan(planPath_, 2), 0);
    EXPECT_EQ(ShownTexts(*link_.ui), std::vector<std::string>{"Error response from Device"});
}

TEST_F(PlanUploadFailure, RefusalAndAMissingFinalAnswerAreFailures) {
    link_.With([](InstrumentSimulator& s) { return s.faults.refusePlanUpload = true; });
    EXPECT_EQ(device_.UploadPlan(planPath_, 2), 0);
    link_.With([](InstrumentSimulator& s) { return s.faults.refusePlanUpload = false; });

    // The plan is taken but its confirmation is lost: the last chunk of the
    // 512 hex characters (480 in eight reports of 60, then 32) gets no answer.
    platform::FakeHidDevice& usb = *link_.UsbDevice();
    auto answer = usb.onWrite;
    usb.onWrite = [answer, &usb](const std::vector<std::uint8_t>& report) {
        answer(report);
        if (platform::HidReportData(report).size() == 32) usb.inputReports.clear();
    };
    EXPECT_EQ(device_.UploadPlan(planPath_, 2), 0);
    EXPECT_EQ(device_.UploadPlan(dir_ / "missing.set", 2), 0);
    EXPECT_EQ(ShownTexts(*link_.ui),
              (std::vector<std::string>{"Error response from Device", "No response from device",
                                        "Error reading test plan " + dir_ / "missing.set"}));
}

TEST_F(PlanUploadFailure, BytesLeftFromTheFetchedPlanAreNotTakenForTheStoreAnswer) {
    // The fetched plan's last report carries a stray "G" after the hex text:
    // it must not pass for the instrument's answer to the store command.
    platform::FakeHidDevice& usb = *link_.UsbDevice();
    const std::vector<std::uint8_t> plan = RoundTripPlan();
    auto answer = usb.onWrite;
    usb.onWrite = [answer, &usb, &plan](const std::vector<std::uint8_t>& report) {
        if (platform::HidReportData(report) != "U01\r") return answer(report);
        usb.QueueInput(testsupport::ToHexText(plan) + "G\r", CHidCom::kReportDataBytes);
    };
    const std::string path = dir_ / "fetched.set";
    ASSERT_EQ(device_.DownloadPlan(path, 1), 1);

    ASSERT_EQ(device_.UploadPlan(path, 2), 1);
    EXPECT_TRUE(link_.ui->shown.empty());
    EXPECT_EQ(StoredPlan(link_, 2), plan);
}

TEST(DeviceListingLines, KeysAreExactAndRowsStartAtTheirNumber) {
    DeviceListing tests(false);
    const std::vector<std::string> lines = {"DATE=before any row", "SHOT NUMBER=12\r\n", "DATE=06/01/26",
                                            "COMMENT=not in test rows", "date=lower case", "MFR", "SHOT NUMBER=x",
                                            "STATION==a=b "};
    for (const std::string& line : lines) EXPECT_FALSE(tests.AddLine(line));
    EXPECT_EQ(tests.Rows().size(), 1u);  // the row being read is not yet stored
    EXPECT_TRUE(tests.AddLine("\r"));
    const auto& rows = tests.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].recordNumber, 12);
    EXPECT_EQ(rows[0].texts[DeviceDirEntry::kDate], "06/01/26");
    EXPECT_EQ(rows[0].texts[DeviceDirEntry::kManufacturer], "");
    EXPECT_EQ(rows[0].texts[DeviceDirEntry::kComment], "");
    EXPECT_EQ(rows[1].recordNumber, 0);
    EXPECT_EQ(rows[1].texts[DeviceDirEntry::kStation], "=a=b ");

    DeviceListing plans(true);
    plans.AddLine("TEST PLAN NUMBER=07");
    plans.AddLine("DATE=not in plan rows");
    plans.AddLine("COMMENT=kept");
    plans.AddLine("");
    ASSERT_EQ(plans.Rows().size(), 1u);
    EXPECT_EQ(plans.Rows()[0].recordNumber, 7);
    EXPECT_EQ(plans.Rows()[0].texts[DeviceDirEntry::kDate], "");
    EXPECT_EQ(plans.Rows()[0].texts[DeviceDirEntry::kComment], "kept");
}

}  // namespace
