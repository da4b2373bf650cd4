#pragma once
// A printer for tests: every job goes into a PDF file of its own, one page
// of the job's paper a printed page (612 x 792 points when the setup names
// none), drawn through a graphics-context DC over a cairo PDF surface, so a
// test counts and reads the pages and sees the paper each job was given.

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/chart/chart_print.h"

// Draws the printout's pages into a PDF file, one page of the setup's paper a
// printed page.
inline void PrintoutToPdf(wxPrintout& printout, const wxPrintData& setup, const std::string& file) {
    wxSize mm(216, 279);
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(setup.GetPaperId())) {
        mm = paper->GetSizeMM();
    }
    if (setup.GetOrientation() == wxLANDSCAPE) mm = wxSize(mm.y, mm.x);
    const int width = static_cast<int>(std::lround(mm.x * 72 / 25.4));
    const int height = static_cast<int>(std::lround(mm.y * 72 / 25.4));
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        printout.SetDC(&dc);
        printout.SetPageSizePixels(width, height);
        printout.SetPageSizeMM(mm.x, mm.y);
        printout.SetPPIPrinter(72, 72);
        printout.SetPPIScreen(72, 72);
        printout.SetPaperRectPixels(wxRect(0, 0, width, height));
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        for (int page = from; page <= to && printout.HasPage(page); ++page) {
            printout.OnPrintPage(page);
            cairo_show_page(cr);
        }
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

class PdfPrintSink final : public platform::chart::PrintSink {
public:
    explicit PdfPrintSink(std::string stem) : stem_(std::move(stem)) { platform::chart::SetPrintSink(this); }
    ~PdfPrintSink() override { platform::chart::SetPrintSink(nullptr); }

    std::vector<std::string> files;  // one a job, in order
    std::vector<wxPrintData> setups;  // the print setup each job was given

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout& printout, bool, const wxPrintData& setup) override {
        const std::string file = stem_ + "-" + std::to_string(files.size() + 1) + ".pdf";
        files.push_back(file);
        setups.push_back(setup);
        PrintoutToPdf(printout, setup, file);
        return platform::chart::PrintOutcome::Printed;
    }

private:
    std::string stem_;
};
