#pragma once
// The diagnostics that work on the shot in hand: the dump of one channel
// into a text file, and the pages of the shot dump dialog, ten samples a
// page, of six contacts, V1, V2, the coil current and three travel channels.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The channel code typed as the dump's "Channel ID": a whole number from 0
// to the largest code a shot's directory holds; empty for anything else.
inline constexpr long kMostChannelId = 32767;
std::optional<int> TypedChannelId(const std::string& typed);

// Writes the decoded channel of the typed ID to the file (a name without a
// folder lies in the shot folder). 1 when written; 0 after "ID is not in
// shot" (no ID, or none of the shot's), the channel reader's message or
// "Cannot open dump file".
int DumpChannel(const std::string& fileName, const std::string& typedId);

class ShotDumpPages {
public:
    static constexpr int kRows = 10;
    static constexpr int kLastPageStart = 19989;
    static constexpr int kLowRateLastPageStart = 9989;

    // The shot in hand (g_shotState, g_testPlan) from the first sample.
    ShotDumpPages();

    int First() const { return first_; }
    int ContactPage() const { return contactPage_; }
    int LastPageStart() const;

    void SetContactPage(int page);
    void Next();
    void Prev();
    void Home() { first_ = 0; }
    void End() { first_ = LastPageStart(); }
    // The "&Index" answer: an index, or a time in ms when it holds '.' or
    // 'M' (case ignored). False with "Not in range" when it lies outside the
    // shot; else the page of that index.
    bool GoTo(const std::string& answer);

    // Reads the page's samples from the shot's channels; false when a
    // channel could not be read (the rows read so far stay).
    bool Fill();
    std::string Heading() const;
    std::vector<std::string> Rows() const;
    // "Index:" and "Time:" of row r of the page.
    std::string IndexText(int row) const;
    std::string TimeText(int row) const;

private:
    struct Row {
        std::array<std::uint8_t, 24> contacts{};
        std::uint8_t v1 = 0, v2 = 0, i1 = 0;
        std::array<std::uint16_t, 6> travel{};
    };

    int first_ = 0;
    int contactPage_ = 0;
    std::array<Row, kRows> rows_{};
};
