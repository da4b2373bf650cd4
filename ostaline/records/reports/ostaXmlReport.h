#pragma once
// The XML test report (root element `halcyrareport`) that the report exporter
// turns into the PDF report. It is built from a ReportValues record only, so
// both programs' test objects write it with the same code; the form in the
// values decides Tickwell's omissions.

#include <string>
#include <vector>

#include "framework/text/hcXmlWriter.h"
#include "ostaline/records/reports/ostaReportValues.h"

// One graph page (0-5) of a report and the bitmap file it is drawn into.
struct ostaPageImageRequest {
    std::string imageName;
    int page = 0;
};

// What draws the graph pages into bitmaps for the report: the program's graph
// view implements it.
class ostaGraphPageWriter {
public:
    virtual ~ostaGraphPageWriter() = default;
    // Draws graph page `page` (0-5) into the bitmap file imageName.
    virtual void SaveGraphPageBitmap(const std::string& imageName, int page) = 0;
    // Draws every page of a report into its file; one after the other here,
    // a writer that can draw them at once overrides it. Why a page's file was
    // not written (the system's reason), or empty when all were or the
    // writer cannot tell.
    virtual std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) {
        for (const ostaPageImageRequest& request : pages) SaveGraphPageBitmap(request.imageName, request.page);
        return {};
    }
};

// The bitmap name of graph page `page` (0-5) of the report at xmlPath: the
// file's own ".xml" extension (in any case) replaced by "<page + 1>.bmp", so
// r.xml gives r1.bmp to r6.bmp; a name without that extension gets the suffix
// appended. The folders are never changed, so an image never lands on the
// report itself; the name is made XML-safe UTF-8 and fitted to the system's
// limit (FitFileName).
std::string PageImageName(const std::string& xmlPath, int page);
// Where the report's logo is copied when the report cannot name it where it
// lies: beside the report, named as its pages are with "logo" and the logo's
// extension in place of the page number.
std::string ReportLogoCopyName(const std::string& xmlPath, const std::string& logoPath);

class ostaXmlReport {
public:
    // Appends the report's text to output.
    ostaXmlReport(const ReportValues& values, std::string& output) : values_(values), writer_(&output) {}

    // The whole document. Graph pages whose print setting is on are drawn
    // through pages (when given) before they are named in the report; their
    // names are appended to pageImages. False when a page's image could not be
    // written (a full disk), or the logo not copied beside the report: the
    // report would show the page or the logo missing.
    bool Write(const std::string& xmlPath, ostaGraphPageWriter* pages, std::vector<std::string>& pageImages);
    // After Write failed: which page's image was not written, and why.
    const std::string& Failure() const { return failure_; }

    // The sections, each appended through the writer.
    void WriteTestPlanXml();
    // Contact section n (1-3) of a kind (ReportContactKind), of the main or
    // the resistor contacts; single marks the section of a single operation.
    void WriteContactXml(int n, int kind, bool resistor, bool single);
    // On-time section k: 0 contacts, 1 resistors, 2 and 3 the same for the
    // second and third operations of an O-C-O.
    void WriteOnTimeXml(int k);
    void WriteTravelInfoXml();
    void WriteTravelDataXml();
    // The value as "%.2lf".
    void WriteDoubleElement(const std::string& tag, double value);

private:
    // False when a page's image could not be written.
    bool WriteReportInfo(const std::string& xmlPath, ostaGraphPageWriter* pages, std::vector<std::string>& pageImages);
    // False when the logo had to be copied beside the report and could not be.
    bool WriteReportLogo(const std::string& xmlPath);
    void WriteReportData();
    void WriteSections();

    const ReportValues& values_;
    hcXmlWriter writer_;
    std::string failure_;
};

// Builds the report and writes it to xmlPath (a file the user keeps: written
// beside it and renamed over it). 1, or 0 when the file or a graph page's
// image cannot be written (the report is then not written); failure (if
// given) then tells which file and the system's reason.
int WriteXmlReport(const ReportValues& values, const std::string& xmlPath, ostaGraphPageWriter* pages,
                   std::vector<std::string>& pageImages, std::string* failure = nullptr);
