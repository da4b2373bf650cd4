// Seeds of Ostaline's download, merge, plan update and typed number targets
// (apart from make_seeds.cpp, whose Tickwell records cannot share a file with
// Ostaline's).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/make_seeds.h"
#include "fuzz/serial_answers.h"
#include "fuzz/usb_answers.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/native_shot_builder.h"
#include "testsupport/records/plan_builder.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// What the instrument simulator answers to Ostaline's download of the shot as
// stored test 1, captured on the fake USB bus (each report's data, the zero
// padding of the last one dropped).
std::string OstalineDownloadAnswers(const SimShot& shot) {
    InstrumentSimulator instrument;
    instrument.shots = {shot};
    instrument.shots[0].number = 1;
    SimulatedLink link(LinkTransport::Usb, instrument);
    ostaDevice device;
    link.Attach(device);
    if (!device.EnsureConnected(0)) std::fprintf(stderr, "make_seeds: the instrument does not connect\n");
    platform::FakeHidDevice& usb = *link.UsbDevice();
    std::string answers;
    fuzz::RecordUsbAnswers(usb, answers, false);
    const fs::path folder = fs::temp_directory_path() / "hc-make-seeds-osta";
    fs::create_directories(folder);
    auto record = std::make_unique<ostaGlobals>();
    if (!record->DownloadShot(1, (folder / "SEED.DAT").string(), 0, device))
        std::fprintf(stderr, "make_seeds: the Ostaline download seed did not download\n");
    fs::remove_all(folder);
    return answers;
}

// What the instrument simulator answers on the serial line, once connected,
// to Ostaline's download of the shot as stored test 1 (plan: false) or its
// fetch of plan 1, with the exchange's byte first.
std::string OstalineSerialAnswers(const SimShot& shot, bool plan) {
    InstrumentSimulator instrument;
    instrument.shots = {shot};
    instrument.shots[0].number = 1;
    SimPlan stored;
    stored.number = 1;
    instrument.plans = {stored};
    std::string answers;
    InstrumentSimulator answering = instrument;  // the line's own is behind its lock
    const fs::path folder = fs::temp_directory_path() / "hc-make-seeds-osta-serial";
    fs::create_directories(folder);
    {
        SimulatedLink link(LinkTransport::Serial, instrument);
        ostaDevice device;
        link.Attach(device);
        if (!device.EnsureConnected(0)) std::fprintf(stderr, "make_seeds: the instrument does not connect\n");
        fuzz::RecordSerialAnswers(
            *link.SerialInstrument(), [&answering](std::string_view batch) { return answering.Receive(batch); },
            answers);
        const bool done = plan ? device.DownloadPlan((folder / "SEED.SET").string(), 1)
                               : std::make_unique<ostaGlobals>()->DownloadShot(1, (folder / "SEED.DAT").string(), 0,
                                                                               device);
        if (!done) std::fprintf(stderr, "make_seeds: the Ostaline serial seed did not download\n");
        device.Disconnect();
    }
    fs::remove_all(folder);
    return std::string(1, plan ? '\1' : '\0') + answers;
}

// The mode first: a stored test, then the same frames after an operation
// (whose answer brought the first character) and sent again.
void DownloadSeeds(const SeedSink& seed) {
    const std::string answers = OstalineDownloadAnswers(SmallShot(kOpenCloseOpen));
    seed("osta_download", "shot", std::string(1, '\0') + answers);
    seed("osta_download", "live-shot", std::string(1, '\1') + answers.substr(1));
    seed("osta_download", "resent-shot", std::string(1, '\2') + answers);
    seed("osta_serial_link", "shot", OstalineSerialAnswers(SmallShot(kOpenCloseOpen), false));
    seed("osta_serial_link", "plan", OstalineSerialAnswers(SmallShot(kOpenCloseOpen), true));
}

std::string OstalineDat(bool raw) { return SmallDat(ShotFileBuilder::Form::Ostaline, raw).Build().bytes(); }

void MergeSeeds(const SeedSink& seed) {
    const std::string file = "#FILE#";
    seed("osta_merge", "two", OstalineDat(false) + file + OstalineDat(false));
    seed("osta_merge", "coded-and-raw", OstalineDat(false) + file + OstalineDat(true));
    seed("osta_merge", "tickwell-and-ostaline",
         SmallDat(ShotFileBuilder::Form::Tickwell, false).Build().bytes() + file + OstalineDat(false));
    seed("osta_merge", "four", OstalineDat(false) + file + OstalineDat(true) + file + OstalineDat(false) + file +
                                   OstalineDat(false));
}

void PlanUpdateSeeds(const SeedSink& seed) {
    const std::string plan =
        "#PLAN#" + PlanBuilder().Model("New").Manufacturer("Maker").Units(1).bytes().substr(0, PlanBuilder::kSize);
    seed("osta_plan_update", "dat", OstalineDat(false) + plan);
    seed("osta_plan_update", "raw-dat", OstalineDat(true) + plan);
    seed("osta_plan_update", "tickwell-dat", SmallDat(ShotFileBuilder::Form::Tickwell, false).Build().bytes() + plan);
    NativeShotBuilder native;
    native.Shot(SmallShot(kOpenClose));
    seed("osta_plan_update", "native", native.Build().bytes() + plan);
    native.Model("KR-3100 G3").AppendedPlan(PlanBuilder().Model("Appended"));
    seed("osta_plan_update", "native-plan", native.Build().bytes() + plan);
}

void OverrideSeeds(const SeedSink& seed) {
    seed("osta_override", "times", std::string(1, '\3') + "12.5\n+3\n 7 \n1e3\n-0.25\n0\n4.5");
    seed("osta_override", "refused", std::string(1, '\27') + "nan\ninf\n1e999\n12,5\n\n0x10\n-");
}

// The first byte: unit system, encoder and velocity method; then the texts typed.
void PlanFormSeeds(const SeedSink& seed) {
    seed("osta_plan_form", "english", std::string(1, '\0') + "25.5\n+3\n 7\n1e3\n-0.25\n0\n4.5\n12,5\n");
    seed("osta_plan_form", "metric-encoder", std::string(1, '\x05') + "1e308\n-1e308\nnan\ninf\n1e999\n0.001\n");
    seed("osta_plan_form", "degrees-constant", std::string(1, '\x1a') + "90\n45.5\n3\n2.5\n");
}

}  // namespace

void OstalineSeeds(const SeedSink& seed) {
    DownloadSeeds(seed);
    MergeSeeds(seed);
    PlanUpdateSeeds(seed);
    OverrideSeeds(seed);
    PlanFormSeeds(seed);
}
