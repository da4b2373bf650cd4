// The PDF viewer's state file (zoom and page layout) as the view reads it: a
// state that reads is written back to the same text, which reads as the same
// state.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/pdfview/pdf_view_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto state = platform::ParsePdfViewState(content);
    if (!state) return 0;
    if (state->zoomPercent < platform::PdfViewState::kMinZoomPercent ||
        state->zoomPercent > platform::PdfViewState::kMaxZoomPercent)
        fuzz::Fail("a zoom out of range was read");
    if (platform::ParsePdfViewState(platform::PdfViewStateText(*state)) != state)
        fuzz::Fail("a state read and written back reads otherwise");
    return 0;
}
