#pragma once
// The shot-header grid beside the graph view's chart: a property grid that
// lists the open shot's header texts, contact and resistor times, travel
// results, V2/V3 transitions and recording parameters (ostaShotHeaderRows).
// It is a display: emptied and refilled from the document on every rebuild
// of the view, every row read-only.

#include <string>
#include <vector>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "ostaline/app/graphview/ostaShotHeaderRows.h"

class OstaDoc;

// A row whose value is drawn as tab-separated text columns laid out by its
// column layout; a shaded row (a heading) is painted grey with black text.
class ostaPropColor : public wxStringProperty {
public:
    ostaPropColor(bool shaded, const wxString& name, const wxString& value, const std::string& columnLayout);

    wxPGCellRenderer* GetCellRenderer(int column) const override;

    bool shaded;
    std::string columnLayout;
    std::vector<PropColumn> columns;
};

class ostaPropList : public wxPropertyGrid {
public:
    ostaPropList() = default;
    ~ostaPropList() override = default;

    // Creates the grid window in rect of parent and fills it; the document
    // must be set first.
    bool CreateGrid(const wxRect& rect, wxWindow* parent);
    // The name column takes 30 % of the client width, or what the longest
    // label needs where that is more.
    void FitNameColumn();
    // The width at which every label and value of the last fill shows whole.
    int WidthToFit() const;
    // The least width it takes: every label and number whole (a longer text
    // value ends in an ellipsis).
    int LeastWidth() const;
    // Empties the grid and adds every group from the document's current data.
    void FillShotHeader();

    OstaDoc* document = nullptr;  // not owned; set once, before CreateGrid

private:
    int labelsWidth_ = 0;  // what the longest label needs, margins included
    int valuesWidth_ = 0;  // what the widest number (a row of value columns) needs
    int textsWidth_ = 0;   // what the widest text value needs
};
