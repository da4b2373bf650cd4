/*
 * Reads the timer's two memory listings over the link and turns them into data. ReadListing sends
 * a command and gathers CR-ended lines into one string, up to a byte capacity. ParseShotDirectory
 * walks that string by its '=' signs into the parallel arrays of DeviceShotDirectory.
 * ParsePlanDirectory turns it into display lines and, in upload mode, pads the free slots.
 * ReadShotDirectory and ReadPlanDirectory clear g_abort, check the timer with
 * EnsureTimerAvailable, and then run the listing and the parser in that order.
 */
#include "tickwell/records/protocol/twTimerDirectories.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "framework/link/hcDevice.h"
#include "framework/util/hcPaths.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/helpers/twMessages.h"

DeviceShotDirectory g_shotDirectory;
char (&g_shotFilePrefix)[kMaxPathSize] = g_shotDirectory.shotFilePrefix;

namespace {

constexpr int kListingLineCapacity = 1024;
constexpr int kListingByteTimeoutMs = 1000;
constexpr std::size_t kShotListingSize = 128 * 1024;
constexpr std::size_t kPlanListingSize = 16334;
constexpr std::size_t kMaxShotNumberFigures = 256;
constexpr std::size_t kMaxPlanNumberFigures = 10;

template <std::size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
    // The zero fill keeps the field NUL-terminated. With N of 10, the text "ABCDEFGHIJKL" is cut
    // to "ABCDEFGHI".
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The leading decimal figures of text, at most maxFigures of them.
std::string FiguresAt(const char* text, std::size_t maxFigures) {
    // Counting stops at the first non-digit or at maxFigures, so "12ab" gives "12" and text with
    // no leading digit gives "".
    std::size_t n = 0;
    while (n < maxFigures && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
    return std::string(text, n);
}

// A number text as an int; figures beyond what an int holds saturate.
int NumberOf(const std::string& figures) {
    long long value = 0;
    // Each step clamps to 2147483647, so the next multiplication cannot overflow a long long;
    // "99999999999" gives 2147483647, and "" gives 0.
    for (char c : figures) value = std::min<long long>(value * 10 + (c - '0'), 0x7FFFFFFF);
    return static_cast<int>(value);
}

// The word after '=' at eq: up to a blank, CR, LF or the end.
std::string WordAfter(const char* eq) {
    const char* end = eq + 1;
    while (*end && *end != ' ' && *end != '\r' && *end != '\n') ++end;
    return std::string(eq + 1, end);
}

std::string ShortTypeName(const std::string& word) {
    if (EqualsNoCase(word, "OPEN-CLOSE")) return "O-C";
    if (EqualsNoCase(word, "CLOSE-OPEN")) return "C-O";
    if (EqualsNoCase(word, "OPEN-CLOSE-OPEN")) return "O-C-O";
    // The names are matched without regard to case; any other word passes through unchanged.
    return word;
}

// Sends the command and gathers the listing's lines, each with its CR, until
// the empty line. Lines past capacity are read but not kept. A listing that
// breaks off before the empty line is told as failed, unless the user cancelled.
int ReadListing(const char* command, const char* records, std::size_t capacity, std::string& listing) {
    CommWrite(command, static_cast<int>(std::strlen(command)));
    char line[kListingLineCapacity];
    for (;;) {
        const int read = CommReadLine(line, kListingLineCapacity, kListingByteTimeoutMs);
        // A cancel is checked before the read result, so it is not reported as a failed listing.
        if (g_abort) return 0;
        if (!read) {
            ErrorBox("%s", ListingFailedText(records, "timer").c_str());
            return 0;
        }
        if (line[0] == '\0') return 1;
        const std::size_t length = std::strlen(line);
        // The +1 makes room for the CR that is appended. Lines that would reach capacity are
        // dropped, but reading goes on so the rest of the listing is drained from the link.
        if (listing.size() + length + 1 < capacity) listing.append(line, length).push_back('\r');
    }
}

}  // namespace

void ParseShotDirectory(const std::string& listing, DeviceShotDirectory& directory) {
    const char* p = listing.c_str();
    // Parsing stops at an empty line (a CR at the start of a line), at the end of the text, or
    // once the directory is full.
    while (*p != '\r' && *p != '\0' && directory.count < kMaxDirectoryShots) {
        const char* eq = std::strchr(p, '=');
        if (!eq) return;
        const std::string number = FiguresAt(eq + 1, kMaxShotNumberFigures);
        const char* fields[7];
        // The seven '=' signs after the number hold the test type, date, time, Station, Circuit,
        // Mfr and Model. If any is missing, parsing ends and this row is not counted.
        for (const char*& field : fields) {
            eq = std::strchr(eq + 1, '=');
            if (!eq) return;
            field = eq;
        }
        const std::uint32_t row = directory.count;
        directory.shotNumber[row] = static_cast<std::uint32_t>(NumberOf(number));
        CopyCut(directory.testType[row], ShortTypeName(WordAfter(fields[0])));
        CopyCut(directory.date[row], WordAfter(fields[1]));
        CopyCut(directory.time[row], WordAfter(fields[2]));
        char (*texts[4])[kShotDirTextSize] = {&directory.station[row], &directory.circuit[row],
                                               &directory.manufacturer[row], &directory.model[row]};
        for (int i = 0; i < 4; ++i) {
            const char next = fields[3 + i][1];
            // When '=' is followed by a CR or a blank, the text stays as the cleared field left
            // it.
            if (next != '\r' && next != ' ') CopyCut(*texts[i], WordAfter(fields[3 + i]));
        }
        ++directory.count;
        // On to the line after the Model field's.
        const char* cr = std::strchr(fields[6], '\r');
        if (!cr) return;
        p = cr + 1;
    }
}

std::vector<std::string> ParsePlanDirectory(const std::string& listing, int uploadMode) {
    std::vector<std::string> lines;
    // previous holds the highest slot listed so far. With plans 3 and 5 in upload mode, the lines
    // are "01 - EMPTY", "02 - EMPTY", plan 3, "04 - EMPTY", plan 5, then 06 to 99 as EMPTY.
    int previous = 0;
    auto listEmptyUpTo = [&](int last) {
        for (int slot = previous + 1; slot <= std::min(last, kMaxPlanSlot); ++slot) {
            char text[24];
            std::snprintf(text, sizeof text, "%02d - EMPTY", slot);
            lines.emplace_back(text);
        }
    };
    const char* p = listing.c_str();
    while (*p != '\r' && *p != '\0') {
        const char* eq = std::strchr(p, '=');
        const char* cr = eq ? std::strchr(eq, '\r') : nullptr;
        // A plan whose number line lacks '=' or a CR ends the parsing.
        if (!cr) break;
        const std::string number = FiguresAt(eq + 1, kMaxPlanNumberFigures);
        p = cr + 1;
        std::string texts[3];
        bool whole = true;
        for (std::string& text : texts) {
            eq = std::strchr(p, '=');
            cr = eq ? std::strchr(eq, '\r') : nullptr;
            if (!cr) {
                whole = false;
                break;
            }
            text.assign(eq + 1, cr);
            p = cr + 1;
        }
        if (!whole) break;
        // The slot commands address 1 to kMaxPlanSlot: a larger number stands for no slot.
        const int slot = std::min(NumberOf(number), kMaxPlanSlot + 1);
        if (uploadMode) listEmptyUpTo(slot - 1);
        // The number keeps its listed figures and is not zero padded.
        lines.push_back(number + " - " + texts[0] + " " + texts[1] + " " + texts[2]);
        // Taking the maximum means a plan listed out of order does not list earlier slots as empty
        // again; slot 100 (beyond 99) leaves nothing more to pad.
        previous = std::max(previous, slot);
    }
    if (uploadMode) listEmptyUpTo(kMaxPlanSlot);
    return lines;
}

int ReadShotDirectory(DeviceShotDirectory& directory) {
    std::memset(&directory, 0, sizeof directory);
    // A cancel left over from an earlier operation would otherwise end this listing at its first
    // line.
    g_abort = 0;
    std::string listing;
    // After a failure the directory stays cleared, with count 0.
    if (!EnsureTimerAvailable() || !ReadListing("DIR\r", "shots", kShotListingSize, listing)) return 0;
    ParseShotDirectory(listing, directory);
    return 1;
}

int ReadPlanDirectory(TimerListBox& list, int uploadMode) {
    g_abort = 0;
    if (!EnsureTimerAvailable()) return 0;
    std::string listing;
    if (!ReadListing("TPD\r", "test plans", kPlanListingSize, listing)) return 0;
    // The list is filled only after the whole listing has been read.
    for (const std::string& line : ParsePlanDirectory(listing, uploadMode)) list.AddString(line);
    return 1;
}
