// Seeds of Ostaline's link target: what the instrument simulator answers to
// each report the computer writes, while the link identifies the instrument,
// fetches plan 1 and stores it back as plan 2.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/make_seeds.h"
#include "fuzz/usb_answers.h"
#include "ostaline/records/device/ostaDevice.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/plan_builder.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

std::string LinkAnswers(const std::string& model) {
    InstrumentSimulator instrument;
    instrument.identification = model;
    SimPlan plan;
    const std::string record = DevicePlanBuilder().Model("M").Manufacturer("Maker").Metric().bytes();
    plan.record.assign(record.begin(), record.begin() + DevicePlanBuilder::kSize);
    instrument.plans = {plan};
    SimulatedLink link(LinkTransport::Usb, instrument);
    ostaDevice device;
    link.Attach(device);
    platform::FakeHidDevice& usb = *link.UsbDevice();
    std::string answers;
    fuzz::RecordUsbAnswers(usb, answers, true);
    const fs::path folder = fs::temp_directory_path() / "hc-make-seeds-link";
    fs::create_directories(folder);
    const std::string path = (folder / "PLAN.SET").string();
    if (!device.Connect(0) || !device.DownloadPlan(path, 1) || !device.UploadPlan(path, 2))
        std::fprintf(stderr, "make_seeds: the link seed of %s did not run through\n", model.c_str());
    fs::remove_all(folder);
    return answers;
}

}  // namespace

void OstalineLinkSeeds(const SeedSink& seed) {
    seed("osta_link", "kr5100-g3", LinkAnswers("KR-5100 G3"));
    seed("osta_link", "chronatic-g2", LinkAnswers("Chronatic G2"));
}
