// A PDF file through the viewer's own opening and drawing: the bytes read by
// poppler as the viewer reads them, each page's shown size, the spread laid
// out for a window, and the viewer's page painter asked what to draw for a
// few windows and scroll positions, as the viewer asks it when it paints.
// Checks: every page of the document is placed; the painter gives exactly the
// pages in sight, each with the part of it the window shows; each part is
// copied from inside the picture last drawn of that page, which was drawn at
// the page's place for a part holding it; a page is refused only when its
// drawing failed, and a refused page is never copied; asked again for the
// same window, the painter draws nothing anew and gives the same pictures.
// The run's time-out and memory limit bound what one drawing may cost.
// Input: a zoom byte, a percent byte, two window sides (as the layout target
// reads them, here at most 1600 x 1200), then the PDF file.

#include <poppler-document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/pdf_view_input.h"
#include "platform/pdfview/pdf_page_image.h"
#include "platform/pdfview/pdf_page_painter.h"
#include "platform/pdfview/pdf_spread_layout.h"

namespace {

using namespace platform;

// Pages drawn from one input: enough to reach a facing spread and a page
// after it, few enough that a document of many pages stays quick.
constexpr int kPagesDrawn = 4;

// The largest window drawn: the painter decides alike at any size, while a
// part of the input's largest window (4095 pixels a side) takes seconds to
// draw under the sanitizers and an input draws sixteen parts.
constexpr int kMostWindowWidth = 1600;
constexpr int kMostWindowHeight = 1200;

// The last drawing asked of each page: where it was placed, the part and the
// picture (not IsOk() when poppler refused).
struct Drawing {
    PdfPlacedPage placed;
    wxRect part;
    wxImage picture;
};

[[noreturn]] void Fail(const PdfPagePaint<wxImage>& paint, const wxRect& visible, const char* what) {
    const PdfPlacedPage& p = paint.placed;
    std::fprintf(stderr, "page %d placed %d,%d %dx%d, window %d,%d %dx%d, part %d,%d %dx%d, source %d,%d\n", p.index,
                 p.x, p.y, p.width, p.height, visible.x, visible.y, visible.width, visible.height, paint.part.x,
                 paint.part.y, paint.part.width, paint.part.height, paint.source.x, paint.source.y);
    fuzz::Fail(what);
}

// What the painter gives for the window visible over the spread, checked
// against the spread and the drawings asked of the page renderer.
void CheckPaints(const std::vector<PdfPagePaint<wxImage>>& paints, const PdfSpread& spread, const wxRect& visible,
                 const std::map<int, Drawing>& drawings) {
    std::size_t inSight = 0;
    for (const PdfPlacedPage& placed : spread.pages) {
        if (!visible.Intersects(wxRect(placed.x, placed.y, placed.width, placed.height))) continue;
        if (inSight >= paints.size() || paints[inSight].placed.index != placed.index) {
            fuzz::Fail("a page in sight is not drawn, or one out of sight is");
        }
        ++inSight;
    }
    if (inSight != paints.size()) fuzz::Fail("a page out of sight is drawn");
    for (const PdfPagePaint<wxImage>& paint : paints) {
        const PdfPlacedPage& placed = paint.placed;
        wxRect shown = visible.Intersect(wxRect(placed.x, placed.y, placed.width, placed.height));
        shown.Offset(-placed.x, -placed.y);
        if (paint.part != shown) Fail(paint, visible, "the part drawn is not the part of the page in sight");
        const auto drawing = drawings.find(placed.index);
        if (drawing == drawings.end()) Fail(paint, visible, "a page is drawn that was never rendered");
        const Drawing& last = drawing->second;
        if (!paint.picture) {
            if (last.picture.IsOk()) Fail(paint, visible, "a page is refused whose drawing succeeded");
            continue;
        }
        if (!last.picture.IsOk()) Fail(paint, visible, "a refused page is copied");
        if (!paint.picture->IsSameAs(last.picture)) Fail(paint, visible, "a page is copied from a stale picture");
        if (last.placed.width != placed.width || last.placed.height != placed.height) {
            Fail(paint, visible, "a page is copied from a picture drawn at another size");
        }
        if (!last.part.Contains(paint.part)) Fail(paint, visible, "a picture does not hold the part copied from it");
        if (paint.source != paint.part.GetPosition() - last.part.GetPosition()) {
            Fail(paint, visible, "a part is copied from another place of its picture");
        }
        if (!wxRect(paint.picture->GetSize()).Contains(wxRect(paint.source, paint.part.GetSize()))) {
            Fail(paint, visible, "a copy reaches outside its picture");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size <= fuzz::PdfViewInput::kSize) return 0;
    const fuzz::PdfViewInput view = fuzz::ReadPdfViewInput(data);

    poppler::byte_array bytes(data + fuzz::PdfViewInput::kSize, data + size);
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&bytes));
    if (!document || document->is_locked()) return 0;
    std::vector<PdfPageSize> sizes;
    for (int i = 0; i < document->pages(); ++i) sizes.push_back(PdfShownPageSize(*document, i));

    std::map<int, Drawing> drawings;
    int renders = 0;
    PdfPagePainter<wxImage> painter([&](const PdfPlacedPage& placed, const wxRect& part) {
        ++renders;
        wxImage picture = RenderPdfPagePart(*document, placed.index, placed.width, placed.height, part.x, part.y,
                                            part.width, part.height);
        if (picture.IsOk() && picture.GetSize() != part.GetSize()) fuzz::Fail("a part is drawn at another size");
        drawings.insert_or_assign(placed.index, Drawing{placed, part, picture});
        return picture;
    });

    // The window the input asks for, then a smaller one (another scale when
    // the page is fitted), each scrolled to its corners and its middle.
    const wxSize largest(std::min(view.clientWidth, kMostWindowWidth), std::min(view.clientHeight, kMostWindowHeight));
    const wxSize windows[] = {largest, {largest.x / 2 + 1, largest.y / 3 + 1}};
    for (int page = 0; page < std::min(static_cast<int>(sizes.size()), kPagesDrawn);
         page = PdfSpreadStart(page, view.state.layout) + PdfSpreadLength(view.state.layout)) {
        for (const wxSize& window : windows) {
            const PdfSpread spread = LayOutPdfSpread(sizes, page, view.state, window.x, window.y);
            if (spread.pages.empty()) fuzz::Fail("a page of the document was not placed");
            painter.Keep(spread);
            const int right = std::max(0, spread.canvasWidth - window.x);
            const int bottom = std::max(0, spread.canvasHeight - window.y);
            for (const wxPoint& scrolled : {wxPoint(0, 0), wxPoint(right / 2, bottom / 2), wxPoint(right, bottom),
                                            wxPoint(right / 3, 0)}) {
                const wxRect visible(scrolled, window);
                CheckPaints(painter.Paint(spread, visible), spread, visible, drawings);
                // Again: nothing drawn anew, the same pictures.
                const int rendersBefore = renders;
                const auto again = painter.Paint(spread, visible);
                if (renders != rendersBefore) fuzz::Fail("the same window is drawn anew");
                CheckPaints(again, spread, visible, drawings);
            }
        }
    }
    return 0;
}
