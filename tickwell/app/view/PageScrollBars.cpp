#include "tickwell/app/view/PageScrollBars.h"

#include <wx/event.h>
#include <wx/window.h>

#include <utility>

#include "tickwell/report/ReportFonts.h"

using tickwell::ScrollDirection;
using tickwell::ScrollStep;

namespace {

// A line step: one text line of the fixed page, whose fonts come out at the
// screen face's smallest size.
constexpr int kLineStep = tickwell::kSmallestScreenFont;

const wxEventTypeTag<wxScrollWinEvent> kScrollEvents[] = {
    wxEVT_SCROLLWIN_TOP,      wxEVT_SCROLLWIN_BOTTOM,   wxEVT_SCROLLWIN_LINEUP,     wxEVT_SCROLLWIN_LINEDOWN,
    wxEVT_SCROLLWIN_PAGEUP,   wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE};

ScrollStep StepOf(wxEventType type) {
    if (type == wxEVT_SCROLLWIN_TOP) return ScrollStep::Start;
    if (type == wxEVT_SCROLLWIN_BOTTOM) return ScrollStep::End;
    if (type == wxEVT_SCROLLWIN_LINEUP) return ScrollStep::LineBack;
    if (type == wxEVT_SCROLLWIN_LINEDOWN) return ScrollStep::LineForward;
    if (type == wxEVT_SCROLLWIN_PAGEUP) return ScrollStep::PageBack;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) return ScrollStep::PageForward;
    return ScrollStep::To;  // the thumb dragged or released
}

}  // namespace

PageScrollBars::PageScrollBars(wxWindow* window, std::function<void()> moved)
    : window_(window), moved_(std::move(moved)), scroll_(kLineStep) {
    for (const auto& type : kScrollEvents) window_->Bind(type, &PageScrollBars::OnScroll, this);
    window_->Bind(wxEVT_MOUSEWHEEL, &PageScrollBars::OnWheel, this);
    window_->Bind(wxEVT_SIZE, &PageScrollBars::OnSize, this);
    window_->Bind(wxEVT_CHILD_FOCUS, &PageScrollBars::OnChildFocus, this);
    const wxSize client = window_->GetClientSize();
    scroll_.SetWindow(client.x, client.y);
}

PageScrollBars::~PageScrollBars() {
    if (!window_) return;  // gone before its scroll bars
    for (const auto& type : kScrollEvents) window_->Unbind(type, &PageScrollBars::OnScroll, this);
    window_->Unbind(wxEVT_MOUSEWHEEL, &PageScrollBars::OnWheel, this);
    window_->Unbind(wxEVT_SIZE, &PageScrollBars::OnSize, this);
    window_->Unbind(wxEVT_CHILD_FOCUS, &PageScrollBars::OnChildFocus, this);
}

void PageScrollBars::SetPage(const wxSize& extent) { Update(scroll_.SetPage(extent.x, extent.y)); }

void PageScrollBars::ShowPageStart() {
    const bool across = scroll_.Scroll(ScrollDirection::Horizontal, ScrollStep::Start);
    const bool down = scroll_.Scroll(ScrollDirection::Vertical, ScrollStep::Start);
    Update(across || down);
}

wxPoint PageScrollBars::Origin() const {
    const tickwell::PagePoint origin = scroll_.PageToWindow({0, 0});
    return {origin.x, origin.y};
}

void PageScrollBars::Update(bool pageMoved) {
    for (const ScrollDirection direction : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const tickwell::ScrollAxis& axis = scroll_.Axis(direction);
        // A page that fits has no scroll bar in that direction.
        const Bar bar = axis.Needed() ? Bar{axis.position, axis.window, axis.page} : Bar{0, 0, 0};
        Bar& applied = applied_[static_cast<std::size_t>(direction)];
        if (bar == applied) continue;
        window_->SetScrollbar(direction == ScrollDirection::Horizontal ? wxHORIZONTAL : wxVERTICAL, bar.position,
                              bar.thumb, bar.range);
        applied = bar;
    }
    if (pageMoved && moved_) moved_();
}

void PageScrollBars::OnScroll(wxScrollWinEvent& event) {
    const ScrollDirection direction =
        event.GetOrientation() == wxHORIZONTAL ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
    // The toolkit may have moved the bar already: it is set to the page's
    // position, even when the page did not move.
    applied_[static_cast<std::size_t>(direction)] = Bar{};
    Update(scroll_.Scroll(direction, StepOf(event.GetEventType()), event.GetPosition()));
}

void PageScrollBars::OnWheel(wxMouseEvent& event) {
    const ScrollDirection direction =
        event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
    if (!scroll_.Axis(direction).Needed() || event.GetWheelDelta() == 0) {
        event.Skip();
        return;
    }
    // A notch moves the lines the system asks for; a turn away from the user
    // (positive rotation) shows the page's top, tilting right its right side.
    const int distance = event.GetWheelRotation() * event.GetLinesPerAction() * kLineStep / event.GetWheelDelta();
    Update(scroll_.ScrollBy(direction, direction == ScrollDirection::Vertical ? -distance : distance));
}

void PageScrollBars::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = window_->GetClientSize();
    Update(scroll_.SetWindow(client.x, client.y));
}

void PageScrollBars::OnChildFocus(wxChildFocusEvent& event) {
    event.Skip();
    // The child of the window that holds the focused control.
    wxWindow* child = event.GetWindow();
    while (child && child->GetParent() != window_) child = child->GetParent();
    if (!child) return;
    const wxRect rect = child->GetRect();
    Update(scroll_.Show(scroll_.WindowToPage({rect.x, rect.y}), rect.width, rect.height));
}
