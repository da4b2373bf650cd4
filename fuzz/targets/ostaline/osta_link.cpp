// Ostaline's instrument link over USB with the instrument's answers taken from
// the input, one part for each report the computer writes: the identify and
// version exchange with the model check, then a plan fetched as hexadecimal
// text and stored as a .set file, then that plan stored back in the
// instrument. Checks: a connection stands only on an identification the
// model check accepts, the title names one device, a plan reported fetched
// opens, a failed fetch leaves no file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/osta_usb_link.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts disconnected with nothing queued and the title as the
    // program starts.
    fuzz::OstaUsbLink& shared = fuzz::SharedOstaUsbLink();
    testsupport::SimulatedLink& link = shared.link;
    ostaDevice& device = shared.device;
    device.Disconnect();
    link.app.title = "Ostaline";
    platform::FakeHidDevice& usb = shared.Usb();
    usb.inputReports.clear();
    fuzz::AnswerChunks answers(data, size);
    usb.onWrite = [&](const std::vector<std::uint8_t>&) { usb.QueueInput(answers.Next()); };

    const int connected = device.Connect(0);
    const std::string id = device.GetDeviceId();
    if (!id.empty() && !device.IsCompatible(id)) fuzz::Fail("a device the model check refuses was named");
    // The mark may come again only inside the name the instrument gave.
    if (Count(link.app.title, "[Connected Device:") > 1 + Count(id, "[Connected Device:"))
        fuzz::Fail("the title names two devices");
    if (!connected) return 0;

    const std::string path = fuzz::ScratchFolder() + "/FUZZ.SET";
    std::remove(path.c_str());
    const int fetched = device.DownloadPlan(path, 1);
    if (!fetched) {
        if (fuzz::FileExists(path)) fuzz::Fail("a failed plan fetch left a file");
        return 0;
    }
    if (!fuzz::Fresh<ostaGlobals>().LoadPlan(path)) fuzz::Fail("a plan reported fetched does not open");
    device.UploadPlan(path, 2);
    return 0;
}
