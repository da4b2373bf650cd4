/*
 * Tests saving and loading a PdfViewState in pdfControls.dat. One test round-trips one state per
 * zoom mode through the same folder. The other writes files that break the format, one rule per
 * file, and expects each to be refused. LoadPdfViewState's result is checked for emptiness and
 * compared with a state, so a refused or absent file gives an empty result.
 */
#include "platform/pdfview/pdf_view_state.h"

#include <gtest/gtest.h>

#include "testsupport/common/temp_dir.h"

namespace platform {
namespace {

using testsupport::TempDir;

TEST(PdfViewState, RoundTripsThroughPdfControlsDat) {
    TempDir dir;
    EXPECT_EQ(PdfViewStatePath(dir.path()), dir / "pdfControls.dat");
    // A folder given with a trailing slash gives the same path as one without.
    EXPECT_EQ(PdfViewStatePath(dir.path() + "/"), dir / "pdfControls.dat");
    EXPECT_FALSE(LoadPdfViewState(dir.path()));  // nothing saved yet

    for (PdfViewState state : {PdfViewState{PdfZoomMode::FitPage, 100, PdfPageLayout::Facing},
                               PdfViewState{PdfZoomMode::FitWidth, 100, PdfPageLayout::SinglePage},
                               PdfViewState{PdfZoomMode::Percent, 250, PdfPageLayout::Facing}}) {
        ASSERT_TRUE(SavePdfViewState(dir.path(), state));
        // Each save overwrites the previous file, and the load must give back exactly the state
        // just saved.
        EXPECT_EQ(LoadPdfViewState(dir.path()), state);
    }
    // Saving into a folder that does not exist fails.
    EXPECT_FALSE(SavePdfViewState(dir / "missing-folder", PdfViewState{}));
}

TEST(PdfViewState, RefusesADamagedFile) {
    // Each entry breaks a single rule of the format checked by the loader: header version, field
    // set, field repetition, known values, percent range and digits, unknown fields, key without
    // value, or a file cut off mid-value.
    const char* damaged[] = {
        "",
        "hc-pdf-view-state 2\nzoom=fit-page\npercent=100\nlayout=facing\n",  // unknown version
        "hc-pdf-view-state 1\nzoom=fit-page\npercent=100\n",                 // a field missing
        "hc-pdf-view-state 1\nzoom=fit-page\npercent=100\nlayout=facing\nzoom=percent\n",  // twice
        "hc-pdf-view-state 1\nzoom=huge\npercent=100\nlayout=facing\n",
        "hc-pdf-view-state 1\nzoom=percent\npercent=5\nlayout=facing\n",     // below 10 %
        "hc-pdf-view-state 1\nzoom=percent\npercent=12x\nlayout=facing\n",
        "hc-pdf-view-state 1\nzoom=percent\npercent=100\nlayout=facing\ncolour=red\n",
        "hc-pdf-view-state 1\nzoom=percent\npercent=100\nlayout\n",
        "hc-pdf-view-state 1\nzoom=fit-page\npercent=100\nlayout=fac",       // cut short
    };
    for (const char* content : damaged) {
        TempDir dir;
        dir.WriteFile("pdfControls.dat", content);
        EXPECT_FALSE(LoadPdfViewState(dir.path())) << content;
    }
    TempDir dir;
    dir.WriteFile("pdfControls.dat", "hc-pdf-view-state 1\nzoom=percent\npercent=100\nlayout=facing\n" +
                                         std::string(5000, '#'));
    EXPECT_FALSE(LoadPdfViewState(dir.path()));  // far longer than any state file
}

}  // namespace
}  // namespace platform
