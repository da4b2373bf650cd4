#pragma once
// A printer for tests: every job goes into a PDF file of its own, one
// 612 x 792 point page a printed page, drawn through a graphics-context DC
// over a cairo PDF surface, so a test counts and reads the pages.

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <string>
#include <vector>

#include "platform/chart/chart_print.h"

class PdfPrintSink final : public platform::chart::PrintSink {
public:
    explicit PdfPrintSink(std::string stem) : stem_(std::move(stem)) { platform::chart::SetPrintSink(this); }
    ~PdfPrintSink() override { platform::chart::SetPrintSink(nullptr); }

    platform::chart::PrintOutcome Print(wxWindow*, wxPrintout& printout, bool, const wxString&) override {
        const std::string file = stem_ + "-" + std::to_string(files.size() + 1) + ".pdf";
        files.push_back(file);
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        {
            wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
            printout.SetDC(&dc);
            printout.SetPageSizePixels(kWidth, kHeight);
            printout.SetPageSizeMM(216, 279);
            printout.SetPPIPrinter(72, 72);
            printout.SetPPIScreen(72, 72);
            printout.SetPaperRectPixels(wxRect(0, 0, kWidth, kHeight));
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
        return platform::chart::PrintOutcome::Printed;
    }

    std::vector<std::string> files;  // one a job, in order

private:
    static constexpr int kWidth = 612;
    static constexpr int kHeight = 792;
    std::string stem_;
};
