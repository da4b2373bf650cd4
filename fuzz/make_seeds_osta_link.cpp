// Seeds of Ostaline's link target: what the instrument simulator answers to
// each report the computer writes, while the link identifies the instrument,
// fetches plan 1 and stores it back as plan 2.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/answer_chunks.h"
#include "fuzz/make_seeds.h"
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
    plan.type = "O-C";
    plan.manufacturer = "Maker";
    const std::string record = DevicePlanBuilder().Model("M").Manufacturer("Maker").Metric().bytes();
    plan.record.assign(record.begin(), record.begin() + DevicePlanBuilder::kSize);
    instrument.plans = {plan};
    SimulatedLink link(LinkTransport::Usb, instrument);
    ostaDevice device;
    link.Attach(device);
    platform::FakeHidDevice& usb = *link.UsbDevice();
    const auto answer = usb.onWrite;
    std::string answers;
    bool first = true;
    usb.onWrite = [&](const std::vector<std::uint8_t>& report) {
        const std::size_t before = usb.inputReports.size();
        answer(report);
        if (!first) answers += fuzz::kAnswerSeparator;
        first = false;
        for (std::size_t i = before; i < usb.inputReports.size(); ++i) {
            std::string data(usb.inputReports[i].begin() + 1, usb.inputReports[i].end());
            if (i + 1 == usb.inputReports.size()) data.erase(data.find_last_not_of('\0') + 1);
            answers += data;
        }
    };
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
