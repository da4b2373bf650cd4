/*
 * Prints a shot or plan directory by laying it out into pages first, then letting a wxPrintout
 * draw one page per callback in a fixed-pitch font sized from the page in pixels.
 */
#include "tickwell/app/shotfiles/FileListPrintout.h"

#include <wx/dc.h>
#include <wx/print.h>

#include "platform/chart/chart_print.h"
#include "tickwell/app/shotfiles/FileListPrint.h"

namespace {

class FileListPrintout : public wxPrintout {
public:
    FileListPrintout(std::vector<FileListPage> pages, int plans)
        : wxPrintout("Test Plan"), pages_(std::move(pages)), plans_(plans) {}

    bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(pages_.size()); }
    // The job always offers every page, from 1 to the page count; an empty list gives 0 pages.
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
        *minPage = *from = 1;
        *maxPage = *to = static_cast<int>(pages_.size());
    }

    bool OnPrintPage(int number) override {
        wxDC* dc = GetDC();
        if (!dc || !HasPage(number)) return false;
        // The page's size as the job gives it: a DC drawn through a graphics
        // context (a PDF) has no size of its own.
        int width = 0;
        int height = 0;
        GetPageSizePixels(&width, &height);
        const FileListFont size = FileListFontFor(width, height, plans_);
        // A page under 70 pixels high, or under 120 wide (160 for plans), gives a zero font size,
        // and the page is reported as not printed.
        if (size.width <= 0 || size.height <= 0) return false;
        // A fixed-pitch font keeps the columns of the rows under their heading.
        wxFont font(wxSize(size.width, size.height), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        dc->SetFont(font);
        const FileListPage& page = pages_[static_cast<std::size_t>(number - 1)];
        const wxString title = wxString::FromUTF8(page.title);
        // The title sits one line down and each following line one font height lower; lines start
        // two character widths from the left edge.
        int y = size.height;
        dc->DrawText(title, (width - dc->GetTextExtent(title).x) / 2, y);
        for (const std::string& line : page.lines) {
            y += size.height;
            dc->DrawText(wxString::FromUTF8(line), size.width * 2, y);
        }
        return true;
    }

private:
    std::vector<FileListPage> pages_;
    int plans_;
};

}  // namespace

void PrintFileListOnPrinter(wxWindow* parent, const std::vector<std::string>& lines, const std::string& title,
                            int plans) {
    FileListPrintout printout(FileListPages(lines, title, plans), plans);
    platform::chart::Printing().Print(parent, printout, true, wxString());
}
