// Tickwell's live exchanges with the timer over USB, the timer's answers taken
// from the input, one part for each report the computer writes: the
// identification line (model, revision, serial number), the ground-fault
// check, the contact count and contact test (two frames a contact), and the
// transducer read-out (five-byte records until the user closes it), the shot
// and plan listings read off the link line by line. Checks:
// the serial number stays within its field, at most twelve contacts are
// listed and each line reads "CT n is OPEN" or "CLOSED", the samples of a
// contact stay within their buffer, only the three transducer fields are
// written, each with a distance, the shot listing keeps to its rows and each
// text to its field, every plan line names its plan in figures first and the
// upload list every slot.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tw_fuzz_support.h"
#include "platform/hid/fake_hid.h"
#include "tickwell/records/protocol/twLiveReadings.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

// Every wait ends at once (as fuzz::RushingClock); in the transducer read-out
// a wait means that nothing more will come (the computer writes nothing
// there), and the user closes the dialog after a few.
class TimerClock final : public platform::Clock {
public:
    std::uint32_t TickMs() override { return ++now_; }
    void SleepMs(std::uint32_t ms) override {
        now_ += ms;
        if (readingTransducers && ++idle_ > 20) g_abort = 1;
    }
    void StartReadOut() {
        readingTransducers = true;
        idle_ = 0;
    }
    bool readingTransducers = false;

private:
    std::uint32_t now_ = 0;
    int idle_ = 0;
};

struct ContactLines final : TimerListBox {
    void AddString(const std::string& line) override {
        if (++count > kMaxTestedContacts) fuzz::Fail("more than twelve contacts listed");
        char expected[32];
        std::snprintf(expected, sizeof expected, "CT %2d is ", count);
        const std::string state = line.substr(std::strlen(expected));
        if (line.compare(0, std::strlen(expected), expected) != 0 || (state != "OPEN" && state != "CLOSED"))
            fuzz::Fail("a contact line of another form");
    }
    int count = 0;
};

struct Fields final : TransducerFields {
    void SetField(int transducer, const std::string& text) override {
        if (transducer < 1 || transducer > 3) fuzz::Fail("a transducer field that is not there");
        char* end = nullptr;
        const double distance = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !(distance >= 0)) fuzz::Fail("a transducer field without a distance");
    }
};

struct PlanSlots final : TimerListBox {
    void AddString(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    static TimerClock clock;
    static platform::ScopedClock rushing(clock);
    clock.readingTransducers = false;
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    g_abort = 0;
    g_timerModel.clear();
    std::memset(g_timerSerial, 0, sizeof g_timerSerial);

    platform::FakeHidBackend bus;
    platform::FakeHidDevice& device = bus.AddDevice(CHidCom::kDefaultVendorId, CHidCom::kFirstProductId);
    fuzz::AnswerChunks answers(data, size);
    device.onWrite = [&](const std::vector<std::uint8_t>& report) {
        const std::string_view sent(reinterpret_cast<const char*>(report.data()), report.size());
        if (sent.find("TRV\r") != std::string_view::npos) clock.StartReadOut();
        device.QueueInput(answers.Next());
    };
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);

    if (EnsureTimerAvailable()) {
        if (std::memchr(g_timerSerial, 0, sizeof g_timerSerial) == nullptr) fuzz::Fail("the serial number overran its field");
        CheckGroundFault();
        ContactLines lines;
        TestContacts(lines);
        if (g_shotState.sampleCount < 0 || static_cast<std::size_t>(g_shotState.sampleCount) > sizeof g_samples)
            fuzz::Fail("more contact samples than the buffer holds");
        Fields fields;
        TestTransducer(fields);
        clock.readingTransducers = false;
        static auto directory = std::make_unique<DeviceShotDirectory>();
        ReadShotDirectory(*directory);
        fuzz::CheckShotDirectory(*directory);
        PlanSlots slots;
        if (ReadPlanDirectory(slots, 1)) fuzz::CheckPlanLines(slots.lines, true);
    }
    g_hidPort.Close();
    g_hidPort.SetBackend(nullptr);
    return 0;
}
