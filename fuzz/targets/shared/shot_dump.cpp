// The "Go To" field of the shot dump in both programs: the typed text is an
// index, or a time in ms when it holds '.' or 'M'. Checks: a text that reads
// as an index (a whole number at its start, as the C library reads one, of
// any size) moves the dump to that index's page when the index lies in the
// shot and is refused otherwise; whatever is taken, the dump shows rows of
// the shot. Input: a byte (bit 0: Tickwell, else Ostaline; bit 1: a
// low-rate shot), then the typed text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/tickwell_side.h"
#include "ostaline/app/shotdetail/ostaShotDump.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

constexpr int kRows = 10;

void CheckGoTo(const std::string& typed, const fuzz::DumpMove& moved) {
    const int lastPageStart = moved.lastPageStart;
    // The last page's rows end at the shot's last sample, lastPageStart + kRows.
    if (moved.accepted && (moved.first < 0 || moved.first > lastPageStart + 1))
        fuzz::Fail("the dump moved to no page of the shot");
    if (typed.find_first_of(".mM") != std::string::npos) return;
    // The index the text reads as, saturated at the long's range.
    const long index = std::strtol(typed.c_str(), nullptr, 10);
    const bool inShot = index >= 1 && index <= lastPageStart + 1;
    if (moved.accepted != inShot) fuzz::Fail(inShot ? "an index in the shot was refused" : "an index outside the shot was taken");
    if (inShot && moved.first != index / kRows * kRows) fuzz::Fail("the dump moved to another page than the index's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    if (size < 1) return 0;
    const bool tickwell = data[0] & 1;
    const bool lowRate = data[0] & 2;
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    if (typed.find('\0') != std::string::npos) return 0;  // a text field holds no zero character

    fuzz::DumpMove moved;
    if (tickwell) {
        moved = fuzz::TickwellDumpGoTo(typed, lowRate);
    } else {
        ostaGlobals& record = fuzz::Fresh<ostaGlobals>();
        record.shot.lowRate = lowRate;
        ostaShotDump dump(record);
        moved.accepted = dump.GoToSample(typed);
        moved.first = dump.first;
        moved.lastPageStart = dump.LastPage();
    }
    CheckGoTo(typed, moved);
    return 0;
}
