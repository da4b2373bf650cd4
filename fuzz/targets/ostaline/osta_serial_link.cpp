// Ostaline's instrument protocol over the serial transport, the instrument's
// answers taken from the input once the simulated instrument has answered
// the connection: one part of the input for each batch of bytes the computer
// writes (serial_answers.h). The first byte chooses the exchange: a stored
// test's shot fetched by its number, or a plan fetched as hexadecimal text
// into a .set file. Checks: a download or fetch reported complete leaves a
// file that opens again (a shot's channel rows in order, each readable); a
// failed one leaves no file and has told the user why. Every read is bounded
// by its time-out, on a clock on which each wait ends at once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/osta_download_checks.h"
#include "fuzz/serial_answers.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/link/simulated_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::RushingClock clock(1000);
    static platform::ScopedClock rushing(clock);
    // One line for the whole run (a pseudo-terminal and its serving thread
    // cost more than an exchange); each input connects anew through the
    // simulator, which then gives the line to the input.
    static const auto link = std::make_unique<testsupport::SimulatedLink>(testsupport::LinkTransport::Serial);
    static const auto device = [] {
        auto made = std::make_unique<ostaDevice>();
        link->Attach(*made);
        return made;
    }();
    if (size < 1) return 0;
    const bool plan = data[0] & 1;
    fuzz::AnswerChunks answers(data + 1, size - 1);
    testsupport::PtyInstrument& far = *link->SerialInstrument();
    device->Disconnect();
    far.AnswerWith(nullptr);
    // On a busy machine the simulator's answer may come after a wait that
    // this clock counts as a time-out: then the input is not tried.
    if (!device->EnsureConnected(0)) return 0;
    fuzz::AnswerSerialFrom(far, answers);
    link->ui->shown.clear();
    link->ui->prompts.clear();

    const std::string path = fuzz::ScratchFolder() + (plan ? "/FUZZ.SET" : "/FUZZ.DAT");
    std::remove(path.c_str());
    int done = 0;
    if (plan) {
        done = device->DownloadPlan(path, 1);
        if (done && !fuzz::Fresh<ostaGlobals>().LoadPlan(path)) fuzz::Fail("a plan reported fetched does not open");
        if (!done && fuzz::FileExists(path)) fuzz::Fail("a failed plan fetch left a file");
    } else {
        done = fuzz::Fresh<ostaGlobals>().DownloadShot(1, path, 0, *device);
        fuzz::CheckDownloadedShot(done, path);
    }
    // The answers end with this input: what the line takes from here on
    // goes unanswered.
    far.AnswerWith([](std::string_view) { return std::string(); });
    if (!done && link->ui->shown.empty()) fuzz::Fail("a failed exchange told the user nothing");
    return 0;
}
