// The PDF viewer's layout over the page sizes a file declares (poppler passes
// any number through) and any zoom the viewer's state allows: every page of
// the spread is placed inside the canvas at a positive size no larger than a
// drawing surface. Input: a zoom byte, a percent byte, two window sides, then
// page sizes as pairs of doubles.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/pdf_view_input.h"
#include "platform/pdfview/pdf_spread_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    if (size < fuzz::PdfViewInput::kSize) return 0;
    const fuzz::PdfViewInput view = fuzz::ReadPdfViewInput(data);
    std::vector<PdfPageSize> pages;
    for (std::size_t at = fuzz::PdfViewInput::kSize; size - at >= 2 * sizeof(double); at += 2 * sizeof(double)) {
        PdfPageSize page;
        std::memcpy(&page.width, data + at, sizeof(double));
        std::memcpy(&page.height, data + at + sizeof(double), sizeof(double));
        pages.push_back(page);
    }
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        const PdfSpread spread = LayOutPdfSpread(pages, page, view.state, view.clientWidth, view.clientHeight);
        if (spread.pages.empty()) fuzz::Fail("a page of the document was not placed");
        for (const PdfPlacedPage& placed : spread.pages) {
            if (placed.width < 1 || placed.height < 1 || placed.width > kPdfMaxPagePixels ||
                placed.height > kPdfMaxPagePixels)
                fuzz::Fail("a page placed at a size out of range");
            if (placed.x < 0 || placed.y < 0 || placed.x + placed.width > spread.canvasWidth ||
                placed.y + placed.height > spread.canvasHeight)
                fuzz::Fail("a page placed outside the canvas");
        }
    }
    return 0;
}
