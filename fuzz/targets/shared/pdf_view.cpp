// A PDF file through the viewer's own opening and drawing: the bytes read by
// poppler as the viewer reads them, each page's shown size, the spread laid
// out for a window, and the picture of each page placed drawn at the spread's
// scale, as much of it as the window shows. Checks: every page of the
// document is placed, and a page's picture is refused or has the size of the
// part of its place asked for: never larger, and never a refused page's scrap
// to be scaled.
// The run's time-out and memory limit bound what one drawing may cost.
// Input: a zoom byte, a percent byte, two window sides (as the layout target
// reads them), then the PDF file.

#include <poppler-document.h>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/pdf_view_input.h"
#include "platform/pdfview/pdf_page_image.h"
#include "platform/pdfview/pdf_spread_layout.h"

namespace {

// Pages drawn from one input: enough to reach a facing spread and a page
// after it, few enough that a document of many pages stays quick.
constexpr int kPagesDrawn = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    if (size <= fuzz::PdfViewInput::kSize) return 0;
    const fuzz::PdfViewInput view = fuzz::ReadPdfViewInput(data);

    poppler::byte_array bytes(data + fuzz::PdfViewInput::kSize, data + size);
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&bytes));
    if (!document || document->is_locked()) return 0;
    std::vector<PdfPageSize> sizes;
    for (int i = 0; i < document->pages(); ++i) sizes.push_back(PdfShownPageSize(*document, i));

    for (int page = 0; page < std::min(static_cast<int>(sizes.size()), kPagesDrawn);
         page = PdfSpreadStart(page, view.state.layout) + PdfSpreadLength(view.state.layout)) {
        const PdfSpread spread = LayOutPdfSpread(sizes, page, view.state, view.clientWidth, view.clientHeight);
        if (spread.pages.empty()) fuzz::Fail("a page of the document was not placed");
        for (const PdfPlacedPage& placed : spread.pages) {
            // As the viewer draws: the part of the placed page a window shows.
            const int width = std::min(placed.width, std::max(1, view.clientWidth));
            const int height = std::min(placed.height, std::max(1, view.clientHeight));
            const wxImage picture = RenderPdfPagePart(*document, placed.index, placed.width, placed.height, 0, 0,
                                                      width, height);
            if (picture.IsOk() && (picture.GetWidth() != width || picture.GetHeight() != height)) {
                std::fprintf(stderr, "page %d (%g x %g points) placed at %d x %d, part %d x %d drawn at %d x %d\n",
                             placed.index, sizes[placed.index].width, sizes[placed.index].height, placed.width,
                             placed.height, width, height, picture.GetWidth(), picture.GetHeight());
                fuzz::Fail("a page is drawn at another size than its place");
            }
        }
    }
    return 0;
}
