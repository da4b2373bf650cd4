// The seed of the Ostaline download target (apart from make_seeds.cpp, whose
// Tickwell records cannot share a file with Ostaline's).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/usb_answers.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/link/simulated_link.h"

namespace fs = std::filesystem;
using namespace testsupport;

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
