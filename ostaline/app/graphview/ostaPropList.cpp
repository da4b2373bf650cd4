#include "ostaline/app/graphview/ostaPropList.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ostaline/app/document/OstaDoc.h"
#include "platform/text/cp1252.h"

namespace {

const wxColour kShadedGrey(215, 215, 215);

int ToWxAlignment(int alignment) {
    switch (alignment) {
    case kAlignCentre:
        return wxALIGN_CENTER_HORIZONTAL;
    case kAlignRight:
        return wxALIGN_RIGHT;
    default:
        return wxALIGN_LEFT;
    }
}

// The grid's texts are UTF-8.
wxString GridText(const std::string& utf8) { return wxString::FromUTF8(utf8); }

// The width of a text in the DC's font.
std::function<int(const std::string&)> TextWidthIn(const wxDC& dc) {
    return [&dc](const std::string& text) { return dc.GetTextExtent(GridText(text)).x; };
}

// Draws ostaPropColor rows: the name whole, the value in its columns, both
// on grey with black text when the row is shaded.
class ostaPropColorRenderer : public wxPGDefaultRenderer {
public:
    bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property, int column,
                int item, int flags) const override {
        const auto* row = dynamic_cast<const ostaPropColor*>(property);
        if (!row || column > 1 || (column == 0 && !row->shaded)) {
            return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags);
        }
        const wxColour oldText = dc.GetTextForeground();
        const wxPGCell& cell = property->GetCell(column);
        if (row->shaded) {
            dc.SetBrush(wxBrush(kShadedGrey));
            dc.SetPen(wxPen(kShadedGrey));
            dc.DrawRectangle(rect);
            dc.SetTextForeground(*wxBLACK);
        } else {
            PreDrawCell(dc, rect, grid, cell, flags);
        }
        if (column == 0) {
            DrawText(dc, rect, 0, property->GetLabel());
        } else {
            const std::string value = property->GetValueAsString().utf8_string();
            for (const PlacedColumnText& text :
                 PlaceColumnTexts(value, row->columns, rect.GetLeft(), rect.GetRight(), TextWidthIn(dc))) {
                const wxRect columnRect(text.left, rect.y, text.right - text.left, rect.height);
                wxDCClipper clip(dc, wxRect(text.visibleLeft, rect.y, text.right - text.visibleLeft, rect.height));
                dc.DrawLabel(GridText(text.text), columnRect, ToWxAlignment(text.alignment) | wxALIGN_CENTER_VERTICAL);
            }
        }
        if (row->shaded) {
            dc.SetTextForeground(oldText);
        } else {
            PostDrawCell(dc, grid, cell, flags);
        }
        return true;
    }
};

}  // namespace

ostaPropColor::ostaPropColor(bool shaded, const wxString& name, const wxString& value, const std::string& columnLayout)
    : wxStringProperty(name, wxPG_LABEL, value), shaded(shaded), columnLayout(columnLayout),
      columns(ParseColumnLayout(columnLayout)) {}

wxPGCellRenderer* ostaPropColor::GetCellRenderer(int /*column*/) const {
    // Stateless and shared by every row; the grid does not take ownership.
    static ostaPropColorRenderer* const renderer = new ostaPropColorRenderer;
    return renderer;
}

bool ostaPropList::CreateGrid(const wxRect& rect, wxWindow* parent) {
    // Categorized order, no bold marking of modified rows; the grid has no
    // header or description area of its own.
    if (!Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                wxBORDER_SUNKEN | wxTAB_TRAVERSAL)) {
        return false;
    }
    FillShotHeader();
    return true;
}

void ostaPropList::FitNameColumn() {
    SetSplitterPosition(NameColumnWidth(GetClientSize().GetWidth(), labelsWidth_, valuesWidth_));
    Refresh();
}

int ostaPropList::WidthToFit() const { return LeastWidth() + std::max(0, textsWidth_ - valuesWidth_); }

int ostaPropList::LeastWidth() const {
    const int frame = GetSize().GetWidth() - GetClientSize().GetWidth();  // border and scroll bar
    return labelsWidth_ + valuesWidth_ + std::max(frame, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
}

void ostaPropList::FillShotHeader() {
    Clear();
    if (!document) return;
    const std::string title = document->GetUserReadableName().utf8_string();
    int serial = 0;  // property names must be unique; the labels repeat
    const auto uniqueName = [&serial] { return wxString::Format("row%d", ++serial); };
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const auto textWidth = TextWidthIn(dc);
    constexpr int kValueMargin = 12;  // the cell's inset on both sides of its text
    valuesWidth_ = 0;
    textsWidth_ = 0;
    // A plain text is one left column over the cell, so that a text longer
    // than the grid's room ends in an ellipsis.
    constexpr const char* kTextLayout = "0,100,L;";
    for (const ShotHeaderGroup& group : BuildShotHeaderRows(title, document->test, document->test.results)) {
        wxPGProperty* category = Append(new wxPropertyCategory(GridText(group.name), uniqueName()));
        for (const ShotHeaderRow& row : group.rows) {
            const bool text = row.columnLayout.empty();
            wxPGProperty* property = new ostaPropColor(row.shaded, GridText(row.name), GridText(row.value),
                                                       text ? kTextLayout : row.columnLayout);
            property->SetName(uniqueName());
            AppendIn(category, property);
            SetPropertyReadOnly(property, true);
            if (text) {
                textsWidth_ = std::max(textsWidth_, textWidth(row.value) + kValueMargin);
            } else {
                const int value = CellWidthToFit(row.value, ParseColumnLayout(row.columnLayout), textWidth);
                valuesWidth_ = std::max(valuesWidth_, value + kValueMargin);
            }
        }
        if (group.collapsed) Collapse(category);
    }
    // The splitter as far left as the labels let it go tells what they need.
    SetSplitterLeft(true);
    labelsWidth_ = GetSplitterPosition();
    FitNameColumn();
}
