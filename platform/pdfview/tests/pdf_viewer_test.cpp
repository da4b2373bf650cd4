/*
 * Tests PdfViewer in a real frame with a 400 x 500 client area, along with the page-part renderer
 * and the printout. Screen tests first open a document, then show the viewer and the frame and
 * wait until the window has its size. They then read the shown colour at points taken from the
 * placed pages in Spread(), waiting again, since painting happens later in the event loop. Key and
 * wheel tests send events straight to the viewer with ProcessWindowEvent and read CurrentPage and
 * the view state afterwards. The documents come from WriteColouredPdf, whose pages are red above
 * and blue below.
 */
#include "platform/pdfview/pdf_viewer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

#include "platform/pdf/tests/pdf_probe.h"
#include "platform/pdfview/pdf_page_image.h"
#include "platform/pdfview/pdf_printout.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace platform {
namespace {

using testsupport::TempDir;

// A letter page, its upper half red and its lower half blue.
std::string WriteColouredPdf(const TempDir& dir, int pages) {
    PdfDocument doc;
    PdfImage red = pdfprobe::SolidImage(0xFF0000);
    PdfImage blue = pdfprobe::SolidImage(0x0000FF);
    for (int i = 0; i < pages; ++i) {
        PdfPage* page = doc.AddPage(612, 792);
        // The y given is the image's top edge in points above the page's bottom. So red covers 792
        // down to 396 and blue 396 down to 0, which makes red the upper half.
        page->PlaceImage(red, 0, 792, 612, 396);
        page->PlaceImage(blue, 0, 396, 612, 396);
    }
    std::string path = dir / "coloured.pdf";
    // An empty path on a failed write, which callers test before or through OpenFile.
    return doc.Write(path) ? path : std::string();
}

using testsupport::ShownColour;
using testsupport::WaitFor;

class PdfViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame = new wxFrame(nullptr, wxID_ANY, "viewer", wxPoint(0, 0), wxDefaultSize);
        // The viewer is a child of the frame, so the frame's Destroy in TearDown destroys it as
        // well.
        viewer = new PdfViewer(frame, 100);
        frame->SetClientSize(400, 500);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
    }
    wxFrame* frame = nullptr;
    PdfViewer* viewer = nullptr;
};

TEST_F(PdfViewerTest, ShowsTheFirstPageOfTheOpenDocument) {
    TempDir dir;
    std::string path = WriteColouredPdf(dir, 1);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(viewer->IsShown());  // created hidden
    ASSERT_TRUE(viewer->OpenFile(path));
    EXPECT_NE(viewer->DocumentId(), 0u);
    viewer->SetViewState({PdfZoomMode::FitPage, 100, PdfPageLayout::Facing});
    viewer->Show();
    frame->Show();
    // The size arrives through the event loop; Spread is read only after the viewer has reached
    // the 400 x 500 it is laid out for.
    ASSERT_TRUE(WaitFor([&] { return viewer->GetClientSize() == wxSize(400, 500); }));

    const PdfSpread& spread = viewer->Spread();
    ASSERT_EQ(spread.pages.size(), 1u);
    const PdfPlacedPage& page = spread.pages[0];
    // A quarter and three quarters down the placed page fall inside the red and the blue half.
    wxPoint upper(page.x + page.width / 2, page.y + page.height / 4);
    wxPoint lower(page.x + page.width / 2, page.y + 3 * page.height / 4);
    EXPECT_TRUE(WaitFor([&] { return ShownColour(viewer, upper) == *wxRED; }))
        << ShownColour(viewer, upper).GetAsString().ToStdString();
    EXPECT_EQ(ShownColour(viewer, lower), *wxBLUE);
    EXPECT_EQ(ShownColour(viewer, wxPoint(2, 2)), wxColour(128, 128, 128));  // around the page

    ASSERT_TRUE(viewer->CloseFile());
    EXPECT_EQ(viewer->DocumentId(), 0u);
    // Once the document is closed, the place where the page was shows the grey background.
    EXPECT_TRUE(WaitFor([&] { return ShownColour(viewer, upper) == wxColour(128, 128, 128); }))
        << ShownColour(viewer, upper).GetAsString().ToStdString();
}

TEST_F(PdfViewerTest, KeepsOneDocumentIdAndRefusesWhatIsNoPdf) {
    TempDir dir;
    std::string path = WriteColouredPdf(dir, 3);
    EXPECT_FALSE(viewer->CloseFile());  // nothing open
    ASSERT_TRUE(viewer->OpenFile(path));
    std::uint32_t first = viewer->DocumentId();
    EXPECT_EQ(viewer->PageCount(), 3);
    ASSERT_TRUE(viewer->OpenFile(path));
    // Opening the same path again still yields a new id.
    EXPECT_NE(viewer->DocumentId(), first);

    viewer->SetViewState({PdfZoomMode::FitPage, 100, PdfPageLayout::Facing});
    EXPECT_TRUE(viewer->GoToPage(1));
    // CurrentPage reports the first page of the spread shown, not the page asked for: in Facing
    // layout, page 1 belongs to the spread that starts at 0.
    EXPECT_EQ(viewer->CurrentPage(), 0);  // the spread of pages 1 and 2
    EXPECT_EQ(viewer->Spread().pages.size(), 2u);
    // Page 3 is past the last of the three pages, which are numbered from 0.
    EXPECT_FALSE(viewer->GoToPage(3));

    EXPECT_FALSE(viewer->OpenFile(dir.WriteFile("bad.pdf", "%PDF-1.4 nothing")));
    // A failed open also closes the document that was open: the id goes back to 0 and the page
    // count to 0.
    EXPECT_EQ(viewer->DocumentId(), 0u);
    EXPECT_EQ(viewer->PageCount(), 0);
    EXPECT_FALSE(viewer->OpenFile(dir / "missing.pdf"));
    EXPECT_FALSE(viewer->Print(false));  // nothing to print
}

TEST_F(PdfViewerTest, TurnsSpreadsWithKeysAndWheelAndZoomsWithCtrl) {
    TempDir dir;
    ASSERT_TRUE(viewer->OpenFile(WriteColouredPdf(dir, 5)));
    viewer->SetViewState({PdfZoomMode::FitPage, 100, PdfPageLayout::Facing});
    auto press = [&](int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        viewer->ProcessWindowEvent(event);
    };
    auto wheel = [&](int rotation, bool control) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_controlDown = control;
        viewer->ProcessWindowEvent(event);
    };
    // With five pages in Facing layout, the spreads start at 0, 2 and 4.
    press(WXK_PAGEDOWN);
    EXPECT_EQ(viewer->CurrentPage(), 2);
    press(WXK_END);
    EXPECT_EQ(viewer->CurrentPage(), 4);
    press(WXK_PAGEDOWN);  // already at the last spread
    EXPECT_EQ(viewer->CurrentPage(), 4);
    // Wheel turns add up until a whole delta of 120 is reached; a positive rotation goes back a
    // spread. The pages are fitted, so nothing scrolls first.
    wheel(60, false);     // half a notch does nothing yet
    EXPECT_EQ(viewer->CurrentPage(), 4);
    wheel(60, false);     // a whole notch up: the spread before
    EXPECT_EQ(viewer->CurrentPage(), 2);
    press(WXK_HOME);
    EXPECT_EQ(viewer->CurrentPage(), 0);

    double fitted = viewer->Spread().pixelsPerPoint;
    // Ctrl with the wheel switches the zoom to Percent, starting from the fitted scale, and leaves
    // the layout as it was.
    wheel(120, true);  // Ctrl and the wheel away from the user: zoom in from the fitted scale
    EXPECT_EQ(viewer->ViewState().zoom, PdfZoomMode::Percent);
    EXPECT_GT(viewer->Spread().pixelsPerPoint, fitted);
    EXPECT_EQ(viewer->ViewState().layout, PdfPageLayout::Facing);
}

TEST_F(PdfViewerTest, SavesAndRestoresItsViewStateInTheInstallFolder) {
    TempDir dir;
    PdfViewState chosen{PdfZoomMode::Percent, 150, PdfPageLayout::Facing};
    viewer->SetViewState(chosen);
    ASSERT_TRUE(viewer->SaveState(dir.path()));
    // The view state is reset to the default first, so the load has to bring back the chosen
    // state.
    viewer->SetViewState(PdfViewState{});
    ASSERT_TRUE(viewer->LoadState(dir.path()));
    EXPECT_EQ(viewer->ViewState(), chosen);

    dir.WriteFile("pdfControls.dat", "damaged");
    EXPECT_FALSE(viewer->LoadState(dir.path()));
    EXPECT_EQ(viewer->ViewState(), chosen);  // a damaged file changes nothing
}

// Pages whose declared size the layout must bound: far wider than high, and
// larger than poppler draws whole at the screen's scale.
const struct OutsizedPage {
    const char* name;
    double width;
    double height;
} kOutsizedPages[] = {{"wide", 1e9, 100}, {"large", 20000, 20000}};

TEST(PdfPagePart, OnlyThePartAskedForIsDrawnAtThePlacedSize) {
    TempDir dir;
    for (const OutsizedPage& page : kOutsizedPages) {
        SCOPED_TRACE(page.name);
        auto document = pdfprobe::Open(dir.WriteFile("page.pdf", testsupport::OnePagePdf(page.width, page.height)));
        ASSERT_TRUE(document);
        // Placed as the layout places it: 784 x 5 and 19200 x 19200 pixels.
        const PdfSpread spread = LayOutPdfSpread({PdfShownPageSize(*document, 0)}, 0,
                                                 {page.width > 1e6 ? PdfZoomMode::FitPage : PdfZoomMode::Percent, 100,
                                                  PdfPageLayout::SinglePage},
                                                 800, 600);
        ASSERT_EQ(spread.pages.size(), 1u);
        const PdfPlacedPage& placed = spread.pages[0];
        // The part taken is the bottom-right corner of the placed page, at most 400 x 300 pixels.
        const int width = std::min(placed.width, 400);
        const int height = std::min(placed.height, 300);
        const wxImage part = RenderPdfPagePart(*document, 0, placed.width, placed.height, placed.width - width,
                                               placed.height - height, width, height);
        ASSERT_TRUE(part.IsOk()) << placed.width << " x " << placed.height;
        EXPECT_EQ(part.GetSize(), wxSize(width, height));
        EXPECT_EQ(wxColour(part.GetRed(width / 2, height / 2), part.GetGreen(width / 2, height / 2),
                           part.GetBlue(width / 2, height / 2)),
                  *wxRED);
        // A part beyond the placed page is refused, not drawn.
        EXPECT_FALSE(RenderPdfPagePart(*document, 0, placed.width, placed.height, 1, 0, placed.width, 1).IsOk());
    }
}

TEST_F(PdfViewerTest, ShowsAPageOfAnySizeInItsPlace) {
    TempDir dir;
    viewer->Show();
    frame->Show();
    ASSERT_TRUE(WaitFor([&] { return viewer->GetClientSize() == wxSize(400, 500); }));
    for (const OutsizedPage& page : kOutsizedPages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(viewer->OpenFile(dir.WriteFile("page.pdf", testsupport::OnePagePdf(page.width, page.height))));
        viewer->SetViewState({page.width > 1e6 ? PdfZoomMode::FitWidth : PdfZoomMode::Percent, 100,
                              PdfPageLayout::SinglePage});
        const PdfPlacedPage placed = viewer->Spread().pages.at(0);
        // Inside the page where the window shows it.
        const wxPoint inside(std::min(placed.x + placed.width / 2, 200), std::min(placed.y + placed.height / 2, 250));
        EXPECT_TRUE(WaitFor([&] { return ShownColour(viewer, inside) == *wxRED; }))
            << ShownColour(viewer, inside).GetAsString().ToStdString();
    }
}

TEST(PdfPrintout, DrawsEachPageFittedToThePaper) {
    HC_REQUIRE_DISPLAY();
    TempDir dir;
    auto document = pdfprobe::Open(WriteColouredPdf(dir, 2));
    ASSERT_TRUE(document);
    PdfPrintout printout(*document);
    int minPage, maxPage, fromPage, toPage;
    // The printout numbers its pages from 1, so the two pages are 1 and 2.
    printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 2);
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));

    // A paper of 200 x 400 dots at 72 dots an inch: the letter page is
    // scaled to 200 x 259 at the top.
    wxBitmap paper(200, 400);
    wxMemoryDC dc(paper);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    // The printout draws into a memory DC on a white 200 x 400 bitmap. The printer is set to 72
    // dots an inch, so one dot is one point.
    printout.SetPPIPrinter(72, 72);
    printout.SetPageSizePixels(200, 400);
    printout.SetPaperRectPixels(wxRect(0, 0, 200, 400));
    ASSERT_TRUE(printout.OnPrintPage(2));
    EXPECT_FALSE(printout.OnPrintPage(3));
    // The bitmap is deselected before conversion so that what was drawn is read back from it.
    dc.SelectObject(wxNullBitmap);
    wxImage printed = paper.ConvertToImage();
    auto colourAt = [&](int x, int y) {
        return wxColour(printed.GetRed(x, y), printed.GetGreen(x, y), printed.GetBlue(x, y));
    };
    // 200/612 of 792 points is about 259 dots high: red to about 129, blue below it, and white
    // from 259 down.
    EXPECT_EQ(colourAt(100, 60), *wxRED);
    EXPECT_EQ(colourAt(100, 200), *wxBLUE);
    EXPECT_EQ(colourAt(100, 300), *wxWHITE);  // below the page
}

}  // namespace
}  // namespace platform
