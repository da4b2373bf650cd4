// The "Go To" field of the shot dump in both programs, and the "Channel ID"
// field of Tickwell's channel dump. Go To: the typed text is an index, or a
// time in ms when it holds '.' or 'M'. Checks: a text that reads as an index
// (a whole number at its start, as the C library reads one, of any size)
// moves the dump to that index's page when the index lies in the shot and is
// refused otherwise; whatever is taken, the dump shows rows of the shot.
// Channel ID: a text is taken as the code it reads as when that lies within
// the codes a shot holds, and refused otherwise (no number, or one past the
// range, is no code). Input: a byte (bit 2: the channel ID, else Go To; bit
// 0: Tickwell, else Ostaline; bit 1: a low-rate shot), then the typed text.

#include <cctype>
#include <cerrno>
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

// The code the text reads as by the C library's reading, or -1 when it is
// none: no digit after the blanks and the sign, or a number past the range.
long ChannelIdModel(const std::string& typed) {
    const char* start = typed.c_str();
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    if (*start == '+' || *start == '-') ++start;
    if (!std::isdigit(static_cast<unsigned char>(*start))) return -1;
    errno = 0;
    const long id = std::strtol(typed.c_str(), nullptr, 10);
    return errno == 0 && id >= 0 && id <= fuzz::TickwellMostChannelId() ? id : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    if (size < 1) return 0;
    const bool tickwell = data[0] & 1;
    const bool lowRate = data[0] & 2;
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    if (typed.find('\0') != std::string::npos) return 0;  // a text field holds no zero character

    if (data[0] & 4) {
        if (fuzz::TickwellTypedChannelId(typed) != ChannelIdModel(typed))
            fuzz::Fail("the channel ID field took another code than the text names");
        return 0;
    }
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
