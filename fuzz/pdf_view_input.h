#pragma once
// The viewer's state and window as the PDF viewer targets read them from the
// first bytes of an input: a byte of zoom mode (its value modulo 3) and page
// layout (its top bit: facing pages), a byte of zoom percent, and the
// window's two sides in twelve bits each.

#include <cstddef>
#include <cstdint>

#include "platform/pdfview/pdf_view_state.h"

namespace fuzz {

struct PdfViewInput {
    static constexpr std::size_t kSize = 6;
    platform::PdfViewState state;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The state and window of the first kSize bytes of data.
inline PdfViewInput ReadPdfViewInput(const std::uint8_t* data) {
    using platform::PdfViewState;
    PdfViewInput input;
    input.state.zoom = static_cast<platform::PdfZoomMode>(data[0] % 3);
    input.state.layout = data[0] & 0x80 ? platform::PdfPageLayout::Facing : platform::PdfPageLayout::SinglePage;
    input.state.zoomPercent = PdfViewState::kMinZoomPercent +
                              data[1] * (PdfViewState::kMaxZoomPercent - PdfViewState::kMinZoomPercent) / 255;
    input.clientWidth = data[2] << 4 | data[3] >> 4;
    input.clientHeight = data[4] << 4 | data[5] >> 4;
    return input;
}

}  // namespace fuzz
