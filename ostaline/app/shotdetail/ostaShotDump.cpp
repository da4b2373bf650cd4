/*
 * Shows a shot's decoded samples ten rows at a time. FillDumpRows decodes each wanted channel into
 * the record's sample buffer and copies the samples from firstIndex onward into the shared
 * g_dumpRows. HeaderText and RowText format those rows for one contact page, and IndexText and
 * TimeText label them from first. Next, Prev, Home, End and GoToSample change only first, so after
 * any of them returns true the caller must call FillDumpRows(first) again before showing the rows.
 */
#include "ostaline/app/shotdetail/ostaShotDump.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/text/hcTypedNumber.h"
#include "framework/util/hcMessages.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaReportValues.h"

DumpRow g_dumpRows[kDumpRowCount];

namespace {

constexpr int kLastPage = 19989;
constexpr int kLowRateLastPage = 9989;

// Any page outside 0-3 is clamped. This keeps 6 * p + 5 within contact[24]: page 3 reads contacts
// 18-23. FirstTravel gives 3 for every page except 0, so pages 1-3 all show T4-T6.
int ValidPage(int contactPage) { return std::clamp(contactPage, 0, kContactPages - 1); }
// The first of the three travels shown with a contact page.
int FirstTravel(int contactPage) { return contactPage == 0 ? 0 : 3; }

}  // namespace

int ostaShotDump::LastPage() const { return record_.shot.lowRate ? kLowRateLastPage : kLastPage; }

void ostaShotDump::FillDumpRows(int firstIndex) {
    // Starts from all zeros. Channels the shot lacks, indices outside the held samples, and
    // channels after a failed load all read 0.
    std::memset(g_dumpRows, 0, sizeof g_dumpRows);
    // A channel count outside 0..kMaxShotChannels in the header is clamped, so channels[j] stays
    // in bounds.
    const int channelCount = std::clamp(static_cast<int>(record_.shot.channelCount), 0, kMaxShotChannels);
    for (int j = 0; j < channelCount; ++j) {
        const int code = record_.shot.channels[j].code;
        const bool contact = code >= 1 && code <= 24;
        const bool travel = code >= 28 && code <= 33;
        // Only contact (1-24), V1 (25), V2 (26), travel (28-33) and probe (98) codes are decoded.
        // Every other code is skipped without loading.
        if (!contact && !travel && code != 25 && code != 26 && code != 98) continue;
        // A failed load stops the whole fill. Rows already filled by earlier channels keep their
        // values.
        if (!record_.LoadChannel(j, record_.samples.data())) return;
        // Only the samples the channel holds: past them the buffer keeps
        // whatever an earlier channel left there.
        const int held = std::clamp(static_cast<int>(record_.shot.sampleCount), 0, record_.SampleCap());
        for (int r = 0; r < kDumpRowCount; ++r) {
            const int index = firstIndex + r;
            // Row r shows index firstIndex + r. A row outside 0..held-1 keeps 0 from the memset.
            if (index < 0 || index >= held) continue;
            DumpRow& row = g_dumpRows[r];
            const std::uint8_t byte = record_.samples[index];
            // Each code selects a column. For example, code 8 goes to contact[7], which RowText
            // shows as the second column on page 1. Code 32 goes to travel[4], shown as T5 on page
            // 1. Travel values are read as 16-bit samples at the same index.
            if (contact) row.contact[code - 1] = byte;
            else if (code == 25) row.volt1 = byte;
            else if (code == 26) row.volt2 = byte;
            else if (code == 98) row.probe = byte;
            else row.travel[code - 28] = GetSample16(record_.samples.data(), index);
        }
    }
}

std::string ostaShotDump::HeaderText(int contactPage) {
    const int p = ValidPage(contactPage);
    const int t = FirstTravel(p);
    // C%-2d pads each heading to four characters, so "C1  " lines up above a three-digit column
    // plus its space.
    return ReportFormat("C%-2d C%-2d C%-2d C%-2d C%-2d C%-2d V1  V2  I1   T%d   T%d   T%d", 6 * p + 1, 6 * p + 2,
                        6 * p + 3, 6 * p + 4, 6 * p + 5, 6 * p + 6, t + 1, t + 2, t + 3);
}

std::string ostaShotDump::RowText(const DumpRow& row, int contactPage) {
    const int p = ValidPage(contactPage);
    const int t = FirstTravel(p);
    const std::uint8_t* c = row.contact + 6 * p;
    // Contacts, V1, V2 and the probe print as three decimal digits. Travels print as four hex
    // digits.
    return ReportFormat("%03d %03d %03d %03d %03d %03d %03d %03d %03d %04X %04X %04X", c[0], c[1], c[2], c[3], c[4],
                        c[5], row.volt1, row.volt2, row.probe, row.travel[t], row.travel[t + 1], row.travel[t + 2]);
}

// Shows the 1-based index of row offset. For example, first 2000 and offset 3 gives "2004".
std::string ostaShotDump::IndexText(int offset) const { return ReportFormat("%d", first + 1 + offset); }

std::string ostaShotDump::TimeText(int offset) const {
    // The time is taken for the same 1-based index that IndexText shows, printed with three
    // decimals.
    return ReportFormat("%3.3lf", record_.IndexToTime(first + 1 + offset));
}

bool ostaShotDump::Next() {
    // The check comes before the step. From 19980 Next moves to 19990, one past LastPage(), and
    // then refuses. End instead lands on 19989.
    if (first >= LastPage()) return false;
    first += kDumpRowCount;
    return true;
}

bool ostaShotDump::Prev() {
    // Steps back by ten without realigning. From 19989 this gives 19979.
    if (first <= 0) return false;
    first -= kDumpRowCount;
    return true;
}

bool ostaShotDump::Home() {
    if (first == 0) return false;
    first = 0;
    return true;
}

bool ostaShotDump::End() {
    if (first == LastPage()) return false;
    first = LastPage();
    return true;
}

bool ostaShotDump::GoToSample(const std::string& text) {
    std::string upper = text;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The 1-based index of the first row of the last page: 19990, or 9990 for a low-rate shot.
    const long lastIndex = LastPage() + 1;
    long index = 0;
    // Any '.' or 'M' selects the time path. "50 ms" and "50 MS" are therefore times, while "50" is
    // an index.
    if (upper.find('.') != std::string::npos || upper.find('M') != std::string::npos) {
        // A number at the start, read in the C locale; no number is time 0.
        const char* start = upper.c_str();
        while (std::isspace(static_cast<unsigned char>(*start))) ++start;
        // One leading '+' is skipped because from_chars does not take a plus sign. "-5 ms" parses
        // as negative and fails the range check.
        if (*start == '+') ++start;
        double ms = 0.0;
        if (std::from_chars(start, upper.c_str() + upper.size(), ms).ec == std::errc()) {
            // The time converts to an index in 16 bits, so a time past the
            // shot's end would wrap onto an early page: check it first.
            const double wholeIndex = std::trunc(ms / record_.SamplePeriod()) - 1;
            // Only an in-range time sets index. Otherwise index stays 0 and is refused below.
            if (wholeIndex >= 1 && wholeIndex <= static_cast<double>(lastIndex)) index = record_.TimeToIndex(ms);
        }
    } else {
        // An unparsable text or a number outside 1..lastIndex gives 0, which is refused. A typed
        // "0" is refused the same way.
        index = TypedWholeNumber(upper, 1, lastIndex).value_or(0);
    }
    if (index < 1 || index > lastIndex) {
        ShowWarning("Not in range");
        return false;
    }
    // Rounds down to a multiple of ten. For example, 15 gives first 10 and 2005 gives 2000, which
    // IndexText shows as "2001".
    first = static_cast<int>(index / kDumpRowCount * kDumpRowCount);
    return true;
}
