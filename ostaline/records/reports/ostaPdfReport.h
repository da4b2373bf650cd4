#pragma once
// The graph pages of the "with Graph" report PDF: each is a US Letter page
// with the report logo, the shot's identification, the graph page image and a
// footer, made as a one-page PDF and appended after the last page of the
// target PDF.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/image.h"

class hcPDFViewer;
class hcTest;
class ostaGlobals;

// The shot's identification at the top of a graph page (UTF-8 texts).
struct ostaPdfPageHeader {
    std::string fileName;
    std::string dateTime;
    std::string company;
    std::string manufacturer;
    std::string station;
    std::string serialNumber;
    std::string circuit;
    std::string operatorName;
    std::string model;
    std::string testType;
};

// The name a graph page prints for the shot type 0-6 ("OPEN" .. "STATIC
// RESISTANCE"); empty for any other.
const char* PdfTestTypeName(unsigned shotType);

// The identification of the test's shot: its file name, and the record's
// date, time, plan texts and shot type.
ostaPdfPageHeader MakePdfPageHeader(const hcTest& test, const ostaGlobals& record);

// A page image of the report: its file, and the picture in it when the
// caller still holds what it drew (null: the file is read).
struct ostaGraphPageImage {
    std::string path;
    std::shared_ptr<const platform::image::Image> picture;
};

// The page images named, each with its picture when drawn holds it (pictures
// just drawn into those files).
std::vector<ostaGraphPageImage> WithDrawnPictures(const std::vector<std::string>& pageImages,
                                                  const std::vector<ostaGraphPageImage>& drawn);

// One-page PDFs, one for each graph page made, in order.
using ostaGraphPages = std::vector<std::vector<std::uint8_t>>;

// Makes the graph page of each page image (a BMP or PNG file) with the
// header, the logo and the version in the footer, the pages in parallel. A
// page whose image cannot be had is left out; none when the logo cannot be
// had. It needs neither the target nor the viewer, so it may run on a thread
// of its own while the report PDF is made.
ostaGraphPages MakeGraphPages(const ostaPdfPageHeader& header, const std::string& version,
                              const std::string& logoPath, const std::vector<ostaGraphPageImage>& images);
// MakeGraphPages started on a thread of its own; the function returned waits
// for the pages and hands them over (once).
std::function<ostaGraphPages()> StartMakingGraphPages(ostaPdfPageHeader header, std::string version,
                                                      std::string logoPath, std::vector<ostaGraphPageImage> images);
// Appends the pages in order to the target through the viewer host, which
// writes the target once; the number appended, 0 (the target left as it was)
// when there are none.
int AppendGraphPages(const std::string& target, const ostaGraphPages& pages, hcPDFViewer& viewer);

// Appends the pages made for `requested` page images to the target; 1 when
// every page was made and appended (or none was asked for), else 0 with the
// user told what is missing. Pages made are appended even when others are
// missing.
int AppendGraphPagesTold(const std::string& target, const ostaGraphPages& pages, std::size_t requested,
                         hcPDFViewer& viewer);

// MakeGraphPages, then AppendGraphPages. The number of pages appended: a page whose image cannot be
// had is left out; 0 when the logo cannot be had or no page was made, with
// the target left as it was. Nothing is left behind.
int WriteGraphPagesPdf(const ostaPdfPageHeader& header, const std::string& version, const std::string& logoPath,
                       const std::string& target, const std::vector<ostaGraphPageImage>& images,
                       hcPDFViewer& viewer);
// The graph page of one page image; 1 when it was appended, else 0.
int WriteGraphPagePdf(const ostaPdfPageHeader& header, const std::string& version, const std::string& logoPath,
                      const std::string& target, const std::string& pageImage, hcPDFViewer& viewer);

// Ostaline's graph pages for the test: its header, and the application's
// logo (AppLogo) and version.
int WritePdfReports(const hcTest& test, const ostaGlobals& record, const std::string& target,
                    const std::vector<ostaGraphPageImage>& images, hcPDFViewer& viewer);
int WritePdfReport(const hcTest& test, const ostaGlobals& record, const std::string& target,
                   const std::string& pageImage, hcPDFViewer& viewer);
