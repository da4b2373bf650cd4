#pragma once
// The host of a view's PDF viewer: it keeps the id of the document open in the
// viewer widget and sends the view's requests to it. The widget itself is a
// window (platform/pdfview); the host talks to it through hcPdfViewerControl,
// so the views' logic runs without a display. Until a widget is attached every
// request is ignored, as are the widget's failures: a report that cannot be
// shown leaves the view empty, never stops an export.

#include <cstdint>
#include <string>
#include <vector>

// What the host asks of the viewer widget.
class hcPdfViewerControl {
public:
    virtual ~hcPdfViewerControl() = default;
    // Shows the PDF; its document id, 0 when it cannot be read.
    virtual std::uint32_t OpenPdf(const std::string& path) = 0;
    virtual void ClosePdf() = 0;
    // Prints the open document, through the print dialog when asked.
    virtual void PrintPdf(bool showDialog) = 0;
    // The report view's settings: the whole page in view, facing pages.
    virtual void ApplyReportViewSettings() = 0;
    // The user-interface state (zoom, layout) in pdfControls.dat of the folder.
    virtual void SaveViewState(const std::string& folder) = 0;
    virtual void LoadViewState(const std::string& folder) = 0;
    virtual void ShowViewer() = 0;
};

class hcPDFViewer {
public:
    // The widget the requests go to; null detaches it (its document id is dropped).
    void Attach(hcPdfViewerControl* control);
    bool HasControl() const { return control_ != nullptr; }

    // Opens the PDF in the widget when the path is not empty, keeping its id; 1.
    int OpenFile(const std::string& path);
    // Closes the open PDF when an id is kept; the id becomes 0.
    void CloseFile();
    // The document command: a non-zero flag prints through the print dialog,
    // 0 prints at once. 1.
    int DocumentCommand(int flag);
    void ApplyViewSettings();
    // The user-interface state in pdfControls.dat of the user's configuration
    // folder (hcAppBase::RunTimeFolder). 1.
    int SaveState();
    int LoadState();
    void Show();

    // Appends every page of the source PDF after the last page of the target
    // PDF and saves the target (written anew and renamed over it, so a failure
    // leaves it as it was). Whatever the widget showed is closed first, as the
    // target is rewritten. 1 when the pages were appended, else 0.
    int InsertPages(const std::string& target, const std::string& source);
    // The same for several PDFs in memory, appended in order with the target
    // written once; 1 when any was appended.
    int InsertPages(const std::string& target, const std::vector<std::vector<std::uint8_t>>& sources);

    // The id of the document open in the widget; 0 when none.
    std::uint32_t documentId = 0;

private:
    hcPdfViewerControl* control_ = nullptr;
};
