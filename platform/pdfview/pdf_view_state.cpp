/*
 * Reads and writes the viewer's zoom and layout as the small text file described below.
 * PdfViewStateText writes that text and ParsePdfViewState takes it back; Save and Load add the
 * file's path and the disk. The enums go to and from their names through the two name tables.
 */
#include "platform/pdfview/pdf_view_state.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/image/image_file.h"

namespace platform {

// The file is a few text lines: a header naming the format and its version,
// then one "key=value" line for each field, every field present once:
//
//   hc-pdf-view-state 1
//   zoom=fit-page|fit-width|percent
//   percent=<10..800>
//   layout=single|facing

namespace {

constexpr std::string_view kHeader = "hc-pdf-view-state 1";
// A larger file is taken as damaged and not parsed.
constexpr std::size_t kMaxFileSize = 4096;

constexpr std::array<std::pair<PdfZoomMode, std::string_view>, 3> kZoomNames{{
    {PdfZoomMode::FitPage, "fit-page"},
    {PdfZoomMode::FitWidth, "fit-width"},
    {PdfZoomMode::Percent, "percent"},
}};
constexpr std::array<std::pair<PdfPageLayout, std::string_view>, 2> kLayoutNames{{
    {PdfPageLayout::SinglePage, "single"},
    {PdfPageLayout::Facing, "facing"},
}};

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [v, name] : names) {
        if (v == value) return name;
    }
    // A value missing from the table is written as its first name, so the text still parses back.
    return names.front().second;
}

template <typename Enum, std::size_t N>
bool ValueOf(const std::array<std::pair<Enum, std::string_view>, N>& names, std::string_view name, Enum& value) {
    for (const auto& [v, n] : names) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

bool ParsePercent(std::string_view text, int& percent) {
    // Signs, spaces or trailing text fail: "120" parses, but "120 " and "+120" do not, and "900"
    // is out of range.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    return error == std::errc() && end == text.data() + text.size() &&
           percent >= PdfViewState::kMinZoomPercent && percent <= PdfViewState::kMaxZoomPercent;
}

}  // namespace

std::optional<PdfViewState> ParsePdfViewState(std::string_view content) {
    std::istringstream lines{std::string(content)};
    std::string line;
    // The header line must match exactly, version included; a line ended by CR LF keeps the CR and
    // fails.
    if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
    PdfViewState state;
    bool haveZoom = false, havePercent = false, haveLayout = false;
    while (std::getline(lines, line)) {
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        std::string_view key(line.data(), equals);
        std::string_view value(line.data() + equals + 1, line.size() - equals - 1);
        bool* seen = nullptr;
        bool good = false;
        if (key == "zoom") {
            seen = &haveZoom;
            good = ValueOf(kZoomNames, value, state.zoom);
        } else if (key == "percent") {
            seen = &havePercent;
            good = ParsePercent(value, state.zoomPercent);
        } else if (key == "layout") {
            seen = &haveLayout;
            good = ValueOf(kLayoutNames, value, state.layout);
        }
        // An unknown key, a key seen twice or a bad value makes the whole file damaged, not just
        // that field.
        if (!seen || *seen || !good) return std::nullopt;
        *seen = true;
    }
    // A file missing a field is damaged too, so a loaded state never mixes saved fields with
    // defaults.
    if (!haveZoom || !havePercent || !haveLayout) return std::nullopt;
    return state;
}

std::string PdfViewStateText(const PdfViewState& state) {
    return std::string(kHeader) + "\nzoom=" + std::string(NameOf(kZoomNames, state.zoom)) +
           "\npercent=" + std::to_string(state.zoomPercent) +
           "\nlayout=" + std::string(NameOf(kLayoutNames, state.layout)) + "\n";
}

std::string PdfViewStatePath(const std::string& installDir) {
    // An empty folder gives the bare file name, so the working folder; a folder already ending in
    // either slash gets none added.
    if (installDir.empty()) return kPdfViewStateFileName;
    char last = installDir.back();
    return installDir + (last == '/' || last == '\\' ? "" : "/") + kPdfViewStateFileName;
}

bool SavePdfViewState(const std::string& installDir, const PdfViewState& state) {
    const std::string text = PdfViewStateText(state);
    return image::WriteFileReplacing(PdfViewStatePath(installDir),
                                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<PdfViewState> LoadPdfViewState(const std::string& installDir) {
    std::ifstream in(PdfViewStatePath(installDir), std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit is read, so a longer file shows itself by filling the buffer.
    std::string content(kMaxFileSize + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.gcount() > static_cast<std::streamsize>(kMaxFileSize)) return std::nullopt;
    content.resize(static_cast<std::size_t>(in.gcount()));
    return ParsePdfViewState(content);
}

}  // namespace platform
