/*
 * Renders COXStatic controls on a panel of a known colour and checks the pixels, the control's
 * minimum size in a sizer, and how fitToText moves its edges when the label changes. It also
 * checks how the tooltip and the font copy follow the label and the type. Each test gets a fresh
 * frame and panel, and controls made on the panel go with the frame when TearDown destroys it.
 * Rendered draws through the control's own Render into a memory bitmap, so the checks never need
 * the frame to be shown.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>

#include "framework/controls/COXStatic.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

class StaticTest : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame_ = new wxFrame(nullptr, wxID_ANY, "static", wxDefaultPosition, wxSize(500, 300));
        panel_ = new wxPanel(frame_);
        // An unusual panel colour lets a background left to the parent be told apart from anything
        // the control paints.
        panel_->SetBackgroundColour(wxColour(12, 34, 56));
    }
    void TearDown() override {
        // Destroying the frame takes its child panel and every control made on it.
        if (frame_) frame_->Destroy();
    }
    COXStatic* MakeStatic(const wxString& text, int type, wxPoint pos = wxPoint(100, 50),
                          wxSize size = wxSize(256, 20)) {
        // The default size gives a 256-pixel-wide control, the width the geometry test's fade
        // points are worked for.
        return new COXStatic(panel_, wxID_ANY, text, pos, size, type);
    }
    // The control painted into an image of its size.
    static wxImage Rendered(COXStatic& control) {
        wxBitmap bitmap(control.GetClientSize());
        wxMemoryDC dc(bitmap);
        control.Render(dc);
        // The bitmap has to be released from the DC before it is converted to an image.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour PixelAt(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
};

TEST_F(StaticTest, BackgroundIsPaintedSolidFadedOrLeftToTheParent) {
    COXStatic* label = MakeStatic("", COXStatic::kLeft);
    label->backgroundColour = MakeColour(200, 100, 52);

    label->backgroundMode = kBackgroundSolid;
    EXPECT_EQ(PixelAt(Rendered(*label), 0, 10), wxColour(200, 100, 52));

    label->backgroundMode = kFadeDarkLeft;
    wxImage faded = Rendered(*label);
    // These are the same three points as in the 256-pixel geometry test; rows 10, 19 and 0 show
    // that the fade does not change down the height.
    EXPECT_EQ(PixelAt(faded, 0, 10), *wxBLACK);
    EXPECT_EQ(PixelAt(faded, 128, 19), wxColour(150, 75, 39));
    EXPECT_EQ(PixelAt(faded, 255, 0), wxColour(200, 100, 52));

    label->backgroundColour = kNoBackgroundColour;
    // With no background colour the panel's colour shows through, whatever the mode.
    EXPECT_EQ(PixelAt(Rendered(*label), 128, 10), wxColour(12, 34, 56));
    label->backgroundColour = MakeColour(1, 2, 3);
    label->backgroundMode = 7;  // an unknown mode paints nothing of its own either
    EXPECT_EQ(PixelAt(Rendered(*label), 128, 10), wxColour(12, 34, 56));
}

// A heading in a bolder, larger font than its window's gets the room its
// whole text needs in a sizer; a side the creator fixed stays as given.
TEST_F(StaticTest, ASizerGivesTheWholeTextInTheControlsOwnFont) {
    COXStatic* heading = new COXStatic(panel_, wxID_ANY, "C-O (LIVE) (ms)");
    // Only the width is fixed, at 30; the height of -1 is left to the control.
    COXStatic* fixed = new COXStatic(panel_, wxID_ANY, "Resistor", wxDefaultPosition, wxSize(30, -1));
    wxFont big = panel_->GetFont();
    big.MakeBold();
    big.SetPointSize(big.GetPointSize() * 2);
    for (COXStatic* label : {heading, fixed}) label->SetTextFont(big);
    auto textSize = [&](COXStatic* label) {
        int width = 0, height = 0;
        // Measures the label in the big font directly, independent of the font the window itself
        // reports.
        label->GetTextExtent(label->GetLabelText(), &width, &height, nullptr, nullptr, &big);
        return wxSize(width, height);
    };
    EXPECT_GE(heading->GetMinSize().x, textSize(heading).x);
    EXPECT_GE(heading->GetMinSize().y, textSize(heading).y);
    // The width the creator fixed stays 30 whatever the text needs.
    EXPECT_EQ(fixed->GetMinSize().x, 30);

    heading->SetLabel("A longer heading than before");
    // Changing the label recomputes the minimum size for the new, longer text.
    EXPECT_GE(heading->GetMinSize().x, textSize(heading).x);
}

// Inside a group box, which has no background of its own, the window the box
// stands on shows through.
TEST_F(StaticTest, InAGroupBoxTheWindowBehindTheBoxShowsThrough) {
    wxPanel* plain = new wxPanel(frame_);  // the theme's colour
    auto* box = new wxStaticBox(plain, wxID_ANY, "Group");
    auto* label = new COXStatic(box, wxID_ANY, "Open", wxPoint(10, 20), wxSize(60, 20));
    label->backgroundColour = kNoBackgroundColour;
    // The box stands on a plain panel left in the theme's colour, so the pixel must match that
    // panel and not the test panel's colour.
    EXPECT_EQ(PixelAt(Rendered(*label), 50, 10), plain->GetBackgroundColour());
}

TEST_F(StaticTest, TextIsDrawnInTheTextColourOverTheBackground) {
    COXStatic* label = MakeStatic("WWWWWWWW", COXStatic::kLeft);
    label->backgroundColour = MakeColour(255, 255, 255);
    label->textColour = MakeColour(255, 0, 0);
    wxImage image = Rendered(*label);
    bool redFound = false;
    // The loop stops at the first clearly red pixel; the loose thresholds allow for edge pixels
    // mixed with white.
    for (int x = 0; x < image.GetWidth() && !redFound; ++x) {
        for (int y = 0; y < image.GetHeight() && !redFound; ++y) {
            wxColour pixel = PixelAt(image, x, y);
            redFound = pixel.Red() > 200 && pixel.Green() < 60 && pixel.Blue() < 60;
        }
    }
    EXPECT_TRUE(redFound);
}

TEST_F(StaticTest, FitToTextKeepsTheEdgeOfItsAlignment) {
    COXStatic* right = MakeStatic("Ready", COXStatic::kRight, wxPoint(100, 50), wxSize(200, 40));
    // fitToText is set after creation, so the first resize comes with the next SetLabel.
    right->fitToText = true;
    const int rightEdge = right->GetRect().GetRight();
    right->SetLabel("Armed and waiting for the trip");
    EXPECT_EQ(right->GetRect().GetRight(), rightEdge);
    const int longWidth = right->GetSize().x;
    right->SetLabel("Ok");
    // The right edge holds both when the text grows and when it shrinks.
    EXPECT_EQ(right->GetRect().GetRight(), rightEdge);
    EXPECT_LT(right->GetSize().x, longWidth);

    COXStatic* centred = MakeStatic("x", COXStatic::kCentre, wxPoint(100, 120), wxSize(200, 40));
    const wxRect before = centred->GetRect();
    centred->fitToText = true;
    centred->SetLabel("Ready");
    const wxRect after = centred->GetRect();
    EXPECT_LT(after.width, before.width);
    // Both sides move in by the same amount, allowing one pixel when the difference is odd.
    EXPECT_NEAR(after.x - before.x, (before.x + before.width) - (after.x + after.width), 1);
}

TEST_F(StaticTest, TooltipFollowsTheTextOfTextTypesOnly) {
    COXStatic* label = MakeStatic("first", COXStatic::kLeft);
    label->toolTipOn = true;
    label->SetLabel("second");
    // With toolTipOn set, the tooltip copies each new label.
    EXPECT_EQ(label->toolTipText, "second");

    label->ownToolTipText = true;
    label->toolTipText = "the owner's";
    label->SetLabel("third");
    // Once ownToolTipText is set, a new label no longer overwrites the tooltip.
    EXPECT_EQ(label->toolTipText, "the owner's");

    COXStatic* frameStyle = MakeStatic("framed", COXStatic::kOtherType);
    frameStyle->toolTipOn = true;
    frameStyle->SetLabel("still framed");
    // A control of another type keeps no tooltip text when its label changes.
    EXPECT_TRUE(frameStyle->toolTipText.empty());
    EXPECT_FALSE(frameStyle->font.IsOk());  // no copy of a font for other types
}

TEST_F(StaticTest, SetTextFontCopiesTheFontAndTakesItsOwnAsANoOp) {
    COXStatic* label = MakeStatic("text", COXStatic::kLeft);
    EXPECT_TRUE(label->font.IsOk());  // copied from the window when created
    wxFont big(wxFontInfo(24).Bold());
    EXPECT_TRUE(label->SetTextFont(big));
    EXPECT_EQ(label->font.GetPointSize(), 24);
    // Passing the control's own font returns true and leaves the font unchanged.
    EXPECT_TRUE(label->SetTextFont(label->font));
    EXPECT_EQ(label->font.GetPointSize(), 24);
    EXPECT_FALSE(label->SetTextFont(wxNullFont));
    // An invalid font makes the call return false, and the stored font is then not OK either.
    EXPECT_FALSE(label->font.IsOk());
}

}  // namespace
