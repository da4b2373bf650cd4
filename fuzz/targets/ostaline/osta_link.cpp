// Ostaline's instrument link over USB with the instrument's answers taken from
// the input, one part for each report the computer writes: the identify and
// version exchange with the model check, then a plan fetched as hexadecimal
// text and stored as a .set file, then that plan stored back in the
// instrument. Checks: a connection stands only on an identification the
// model check accepts, the title names one device, a plan reported fetched
// opens, a failed fetch leaves no file, and a plan reported stored went out
// whole as hexadecimal text that reads back as the plan fetched.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The device plan in the hexadecimal text written after the store command,
// or false when the text is not all there.
bool SentDevicePlan(const std::string& written, const std::string& command, DevicePlanRecord& plan) {
    const std::size_t at = written.find(command);
    if (at == std::string::npos || written.size() - at - command.size() < 2 * kDevicePlanSize) return false;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&plan);
    for (std::size_t i = 0; i < kDevicePlanSize; ++i) {
        const std::string digits = written.substr(at + command.size() + 2 * i, 2);
        char* end = nullptr;
        bytes[i] = static_cast<std::uint8_t>(std::strtoul(digits.c_str(), &end, 16));
        if (end != digits.c_str() + 2) return false;
    }
    return true;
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
    if (!device.DownloadPlan(path, 1)) {
        if (fuzz::FileExists(path)) fuzz::Fail("a failed plan fetch left a file");
        return 0;
    }
    ostaGlobals& fetched = fuzz::Fresh<ostaGlobals>();
    if (!fetched.LoadPlan(path)) fuzz::Fail("a plan reported fetched does not open");
    const std::size_t before = usb.writtenReports.size();
    if (!device.UploadPlan(path, 2)) return 0;
    std::string written;
    for (std::size_t i = before; i < usb.writtenReports.size(); ++i)
        written += platform::HidReportData(usb.writtenReports[i]);
    DevicePlanRecord sent{};
    if (!SentDevicePlan(written, "D02\r", sent)) fuzz::Fail("a plan reported stored was not sent whole");
    // Read back as the fetch reads a device plan; fields a device plan does
    // not carry keep the fetched plan's values.
    static TestPlanRecord uploaded;
    uploaded = fetched.plan;
    ostaGlobals::ConvertDevicePlan(sent, uploaded, 1);
    if (std::memcmp(&uploaded, &fetched.plan, sizeof uploaded) != 0)
        fuzz::Fail("the plan stored differs from the plan fetched");
    return 0;
}
