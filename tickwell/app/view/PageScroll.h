#pragma once
// Scrolling of the results view over its page, without a window. The
// results and test-plan pages are laid out at a fixed size; a window smaller
// than that page shows part of it, and scroll bars move the page. The page,
// the panel's fields over it and points of the window all map through the
// one scroll position, so they move together. A page drawn to fit the window
// (Scale to fit) or a graph page has an empty extent: nothing scrolls and the
// page stands at the window's origin.

namespace tickwell {

enum class ScrollDirection { Horizontal, Vertical };

// What a scroll bar asks for.
enum class ScrollStep { LineBack, LineForward, PageBack, PageForward, Start, End, To };

struct PagePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PagePoint&) const = default;
};

// One direction of the scroll, in device units.
struct ScrollAxis {
    int page = 0;      // the page's extent
    int window = 0;    // the window's client extent
    int position = 0;  // the page coordinate shown at the window's near edge
    // A scroll bar is wanted: the page does not fit the window.
    bool Needed() const { return page > window; }
    // The furthest position: the page's far edge at the window's far edge.
    int Last() const { return Needed() ? page - window : 0; }
};

class PageScroll {
public:
    // lineStep: how far a line step moves the page.
    explicit PageScroll(int lineStep) : lineStep_(lineStep > 0 ? lineStep : 1) {}

    // Each returns true when the scroll position moved (kept inside the page).
    bool SetPage(int width, int height);
    bool SetWindow(int width, int height);
    // One step of a scroll bar; to is the position asked for by ScrollStep::To.
    bool Scroll(ScrollDirection direction, ScrollStep step, int to = 0);
    // Moves the page by distance units towards its end (back when negative): the wheel.
    bool ScrollBy(ScrollDirection direction, int distance);
    // Scrolls as little as it takes to show the page rectangle (its top left
    // corner first when the window is smaller than it).
    bool Show(PagePoint topLeft, int width, int height);

    const ScrollAxis& Axis(ScrollDirection direction) const {
        return direction == ScrollDirection::Horizontal ? horizontal_ : vertical_;
    }
    // Where a point of the page stands in the window, and back.
    PagePoint PageToWindow(PagePoint point) const;
    PagePoint WindowToPage(PagePoint point) const;

private:
    ScrollAxis& AxisOf(ScrollDirection direction) {
        return direction == ScrollDirection::Horizontal ? horizontal_ : vertical_;
    }
    // Keeps both positions inside their pages; true when one moved.
    bool KeepInside(PagePoint before);
    PagePoint Position() const { return {horizontal_.position, vertical_.position}; }

    int lineStep_;
    ScrollAxis horizontal_;
    ScrollAxis vertical_;
};

}  // namespace tickwell
