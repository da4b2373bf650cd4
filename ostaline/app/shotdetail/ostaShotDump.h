#pragma once
// The shot dump: the raw decoded samples of a shot, ten at a time, as the
// "Shot Dump" dialog (CDumpShot) shows them: six contacts of one contact page,
// V1, V2, the current probe and three travels per row. Paging, "Go To" and
// the texts of the heading, the rows, the index and the time are here; the
// dialog only moves them to its controls.

#include <cstdint>
#include <string>

class ostaGlobals;

// One row of samples at one index; zero where the shot has no such channel.
struct DumpRow {
    std::uint8_t contact[24];  // channel codes 1-24
    std::uint8_t volt1;        // 25
    std::uint8_t volt2;        // 26
    std::uint8_t probe;        // 98, the current probe
    std::uint16_t travel[6];   // 28-33
};

inline constexpr int kDumpRowCount = 10;
inline constexpr int kContactPages = 4;

// The rows shown last, shared by every dump of the program.
extern DumpRow g_dumpRows[kDumpRowCount];

class ostaShotDump {
public:
    // The record is the document's; decoding channels overwrites its sample
    // buffers and the shot's sampleCount.
    explicit ostaShotDump(ostaGlobals& record) : record_(record) {}

    // The first index of the last page: 19989, or 9989 for a low-rate shot.
    int LastPage() const;

    // Decodes every contact, V1, V2, probe and travel channel and copies the
    // samples at first .. first + 9 into g_dumpRows. A channel that cannot be
    // loaded ends the filling; the columns not filled stay 0.
    void FillDumpRows(int first);

    // The heading and the text of one row for contact page 0-3.
    static std::string HeaderText(int contactPage);
    static std::string RowText(const DumpRow& row, int contactPage);
    // The 1-based index and the time (ms) shown for sample index first + 1 + offset.
    std::string IndexText(int offset) const;
    std::string TimeText(int offset) const;

    // Paging; each returns true when first changed and the page must be shown again.
    bool Next();
    bool Prev();
    bool Home();
    bool End();
    // "Go To": a text with "." or "M" (any case) is a time in ms, else an
    // index. An index within 1 .. LastPage() + 1 moves first to its ten and
    // returns true; otherwise "Not in range" is shown and nothing changes.
    bool GoToSample(const std::string& text);

    int first = 0;  // 0-based sample index of the first row shown

private:
    ostaGlobals& record_;
};
