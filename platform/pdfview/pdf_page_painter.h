#pragma once
// What the viewer draws of a spread for the canvas rectangle in sight: for
// each placed page in sight, the part of it shown, the picture that part is
// copied from and where in that picture it starts, or that the page is
// refused. The pictures drawn are kept, so scrolling within a part drawn
// before draws nothing anew. Without a window, so the drawing decisions are
// tested and fuzzed as the viewer makes them; Picture is the toolkit's
// bitmap on screen, an image elsewhere.

#include <wx/gdicmn.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/pdfview/pdf_spread_layout.h"

namespace platform {

template <typename Picture>
struct PdfPagePaint {
    PdfPlacedPage placed;
    wxRect part;                       // in sight, in the placed page's pixels
    const Picture* picture = nullptr;  // none when the page is refused
    wxPoint source;                    // where the part starts in the picture
};

template <typename Picture>
class PdfPagePainter {
public:
    // Draws the part (in the placed page's pixels) of the placed page; a
    // picture that is not IsOk() when the page cannot be drawn.
    using Render = std::function<Picture(const PdfPlacedPage& placed, const wxRect& part)>;

    explicit PdfPagePainter(Render render) : render_(std::move(render)) {}

    // Keeps of the parts drawn only those of the spread's pages at its scale.
    void Keep(const PdfSpread& spread) {
        if (spread.pixelsPerPoint != scale_) {
            drawn_.clear();
            scale_ = spread.pixelsPerPoint;
        }
        std::erase_if(drawn_, [&](const auto& entry) {
            return std::none_of(spread.pages.begin(), spread.pages.end(),
                                [&](const PdfPlacedPage& p) { return p.index == entry.first; });
        });
    }
    void Clear() { drawn_.clear(); }

    // The pages of the spread in sight of the canvas rectangle visible, in the
    // spread's order. The pictures stay valid until the next call.
    std::vector<PdfPagePaint<Picture>> Paint(const PdfSpread& spread, const wxRect& visible) {
        std::vector<PdfPagePaint<Picture>> paints;
        for (const PdfPlacedPage& placed : spread.pages) {
            const wxRect pageRect(placed.x, placed.y, placed.width, placed.height);
            if (!visible.Intersects(pageRect)) continue;
            PdfPagePaint<Picture> paint;
            paint.placed = placed;
            paint.part = visible.Intersect(pageRect);
            paint.part.Offset(-placed.x, -placed.y);
            const Drawn& drawn = PartShown(placed, paint.part);
            if (!drawn.refused) {
                paint.picture = &drawn.picture;
                paint.source = paint.part.GetPosition() - drawn.part.GetPosition();
            }
            paints.push_back(paint);
        }
        return paints;
    }

private:
    // A drawn part of a page: the part asked for, or a wider one drawn before.
    // A refused page stays refused until the scale changes.
    struct Drawn {
        wxRect part;
        Picture picture;
        bool refused = false;
    };

    const Drawn& PartShown(const PdfPlacedPage& placed, const wxRect& part) {
        auto found = drawn_.find(placed.index);
        if (found != drawn_.end() && (found->second.refused || found->second.part.Contains(part))) {
            return found->second;
        }
        // Only the part in sight is drawn: a page at a large zoom would make a
        // picture of hundreds of megabytes.
        Drawn drawn{part, render_(placed, part)};
        drawn.refused = !drawn.picture.IsOk();
        return drawn_.insert_or_assign(placed.index, std::move(drawn)).first->second;
    }

    Render render_;
    std::map<int, Drawn> drawn_;  // by page index, at scale_
    double scale_ = 0;
};

}  // namespace platform
