#pragma once
// The viewer's user-interface state (zoom and page layout), kept between runs
// in pdfControls.dat in the install folder (or the user's configuration
// folder when the install folder is not writable).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PdfZoomMode { FitPage, FitWidth, Percent };
enum class PdfPageLayout { SinglePage, Facing };

struct PdfViewState {
    PdfZoomMode zoom = PdfZoomMode::FitPage;
    int zoomPercent = 100;  // used when zoom is Percent
    PdfPageLayout layout = PdfPageLayout::SinglePage;

    static constexpr int kMinZoomPercent = 10;
    static constexpr int kMaxZoomPercent = 800;

    bool operator==(const PdfViewState&) const = default;
};

inline constexpr char kPdfViewStateFileName[] = "pdfControls.dat";

// The state file's path in the given install folder.
std::string PdfViewStatePath(const std::string& installDir);

// Writes the state file (through a temporary file in the same folder, renamed
// over the old one).
bool SavePdfViewState(const std::string& installDir, const PdfViewState& state);

// The saved state; empty when the file is missing or damaged.
std::optional<PdfViewState> LoadPdfViewState(const std::string& installDir);

// The state file's text, and the state a file's text holds (empty when it is
// damaged): what Save writes and Load reads.
std::string PdfViewStateText(const PdfViewState& state);
std::optional<PdfViewState> ParsePdfViewState(std::string_view content);

}  // namespace platform
