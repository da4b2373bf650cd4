/*
 * Reads a loaded shot's channels from the global shot state. DumpChannel writes one channel whole
 * to a text file, and ShotDumpPages serves the dump dialog one page of rows at a time. Both call
 * ReadShotChannel to load one channel into the shared g_samples buffer, so each read replaces the
 * last one. The channel code decides the sample width: travel codes 28 to 33 take two bytes per
 * sample read with ReadU16, and the others take one. ShotDumpPages keeps first_, the zero-based
 * sample at the top of the page, and Fill builds rows_ from it; Heading and Rows then pick six
 * contacts and three travels by contactPage_.
 */
#include "tickwell/app/diagnostics/ShotDump.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "framework/text/hcTypedNumber.h"
#include "ostaline/records/record/ostaBytes.h"
#include "tickwell/records/files/twFileIo.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

// Travel channels, whose samples are two bytes each.
constexpr int kFirstTravelCode = 28;
constexpr int kLastTravelCode = 33;
constexpr int kV1Code = 25;
constexpr int kV2Code = 26;
constexpr int kCoilCurrentCode = 98;

bool IsTravel(int code) { return code >= kFirstTravelCode && code <= kLastTravelCode; }

// snprintf into 256 characters, so longer output is cut to 255.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

// Any text that is not a whole number from 0 to kMostChannelId gives no ID.
std::optional<int> TypedChannelId(const std::string& typed) {
    const std::optional<long> id = TypedWholeNumber(typed, 0, kMostChannelId);
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

// Returns 1 when the file is written and 0 otherwise. Text that is not an ID and an ID not in the
// shot get the same error. The channel is read into g_samples, then written as a title, its
// minimum and maximum in hex, and one line per sample.
int DumpChannel(const std::string& fileName, const std::string& typedId) {
    const std::optional<int> id = TypedChannelId(typedId);
    int index = 0;
    if (!id || !FindChannel(*id, &index)) {
        ErrorBox("ID is not in shot");
        return 0;
    }
    const int code = *id;
    if (!ReadShotChannel(index, g_samples)) return 0;
    const ChannelEntry& entry = g_shotState.channels[index];
    std::string text = Format(" Dump of Channel ID %d Index %d\n", code, index);
    text += Format(" Min Data %X Max Data %X\n\n", entry.minSample, entry.maxSample);
    text += " Index    Data\n-------  ------\n";
    // The sample count is held to 0 through kSampleCap.
    const int count = std::clamp<int>(static_cast<int>(g_shotState.sampleCount), 0, kSampleCap);
    for (int i = 0; i < count; ++i) {
        // The index column is 1-based, so sample 0 prints as 1. Travel samples print four hex
        // digits from bytes 2i and 2i+1; the others print two.
        text += IsTravel(code) ? Format("  %-4d    %04X\n", i + 1, ReadU16(g_samples + 2 * i))
                               : Format("  %-4d     %02X\n", i + 1, g_samples[i]);
    }
    // A bare name is kept with the shots rather than wherever the program was started.
    const std::string path = IsFullPath(fileName) ? fileName : PathJoin(g_shotFolder, fileName);
    if (!WriteTextFile(path, text)) {
        ErrorBox("Cannot open dump file");
        return 0;
    }
    return 1;
}

ShotDumpPages::ShotDumpPages() = default;

// Low-rate shots use their own last page start, so Next stops at a different place.
int ShotDumpPages::LastPageStart() const { return g_shotState.lowRate ? kLowRateLastPageStart : kLastPageStart; }

void ShotDumpPages::SetContactPage(int page) { contactPage_ = std::clamp(page, 0, 3); }

// Steps one page forward until first_ has reached LastPageStart.
void ShotDumpPages::Next() {
    if (first_ < LastPageStart()) first_ += kRows;
}

// Steps one page back, never below 0.
void ShotDumpPages::Prev() {
    if (first_ != 0) first_ = std::max(0, first_ - kRows);
}

// A '.' or 'M' anywhere, in either case, means a time in ms: "50.4 ms" parses through atof as
// 50.4. Any other text must be a whole index from 1 to LastPageStart + 1.
bool ShotDumpPages::GoTo(const std::string& answer) {
    std::string upper = answer;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int lastIndex = LastPageStart() + 1;
    int index = 0;
    if (upper.find_first_of(".M") != std::string::npos) {
        const double ms = std::atof(upper.c_str());
        // Checked before converting: the conversion keeps the index modulo
        // 65536, so a far time would land inside the shot.
        if (!(ms >= 0.0 && ms <= IndexToTime(lastIndex))) {
            ErrorBox("Not in range");
            return false;
        }
        index = TimeToIndex(ms);
    } else {
        // Text that is not a whole number in range becomes 0, so it fails the check below.
        index = static_cast<int>(TypedWholeNumber(upper, 1, lastIndex).value_or(0));
    }
    if (index < 1 || index > lastIndex) {
        ErrorBox("Not in range");
        return false;
    }
    // The page starts at the index rounded down to a multiple of kRows.
    first_ = index / kRows * kRows;
    return true;
}

// Zeroes the rows, then reads each shown channel into g_samples in turn and copies this page's
// samples into the rows. The shown channels are contacts 1 to 24, V1, V2, coil current and
// travels. A failed read returns false at once and leaves the rows partly filled.
bool ShotDumpPages::Fill() {
    rows_ = {};
    const int channels = std::clamp<int>(g_shotState.channelCount, 0, kMaxShotChannels);
    for (int index = 0; index < channels; ++index) {
        const int code = g_shotState.channels[index].code;
        const bool contact = code >= 1 && code <= 24;
        if (!contact && code != kV1Code && code != kV2Code && code != kCoilCurrentCode && !IsTravel(code)) continue;
        if (!ReadShotChannel(index, g_samples)) return false;
        const int count = static_cast<int>(g_shotState.sampleCount);
        for (int r = 0; r < kRows; ++r) {
            const int s = first_ + r;
            if (s >= count) break;  // past the channel's end the row stays 0
            Row& row = rows_[static_cast<std::size_t>(r)];
            // Contact code n goes to contacts[n - 1]; travel code 28 goes to travel[0] and 33 to
            // travel[5].
            if (contact) row.contacts[static_cast<std::size_t>(code - 1)] = g_samples[s];
            if (code == kV1Code) row.v1 = g_samples[s];
            if (code == kV2Code) row.v2 = g_samples[s];
            if (code == kCoilCurrentCode) row.i1 = g_samples[s];
            if (IsTravel(code)) row.travel[static_cast<std::size_t>(code - kFirstTravelCode)] = ReadU16(g_samples + 2 * s);
        }
    }
    return true;
}

// Page p heads contacts 6p+1 to 6p+6, so page 2 shows C13 to C18. Travels T1 to T3 appear on page
// 0 and T4 to T6 on the others.
std::string ShotDumpPages::Heading() const {
    const int c = contactPage_ * 6 + 1;
    const int t = contactPage_ == 0 ? 1 : 4;
    return Format("C%-2d C%-2d C%-2d C%-2d C%-2d C%-2d V1  V2  I1   T%d   T%d   T%d", c, c + 1, c + 2, c + 3, c + 4,
                  c + 5, t, t + 1, t + 2);
}

// The same columns as Heading, using zero-based offsets. Contacts, V1, V2 and I1 print as three
// decimal digits, and travels as four hex digits.
std::vector<std::string> ShotDumpPages::Rows() const {
    const std::size_t c = static_cast<std::size_t>(contactPage_) * 6;
    const std::size_t t = contactPage_ == 0 ? 0 : 3;
    std::vector<std::string> lines;
    for (const Row& row : rows_) {
        lines.push_back(Format("%03d %03d %03d %03d %03d %03d %03d %03d %03d %04X %04X %04X", row.contacts[c],
                               row.contacts[c + 1], row.contacts[c + 2], row.contacts[c + 3], row.contacts[c + 4],
                               row.contacts[c + 5], row.v1, row.v2, row.i1, row.travel[t], row.travel[t + 1],
                               row.travel[t + 2]));
    }
    return lines;
}

// One-based: the first row of the first page shows 1.
std::string ShotDumpPages::IndexText(int row) const { return Format("%d", first_ + row + 1); }

// The time of the same one-based index, with three decimals.
std::string ShotDumpPages::TimeText(int row) const { return Format("%3.3lf", IndexToTime(first_ + row + 1)); }
