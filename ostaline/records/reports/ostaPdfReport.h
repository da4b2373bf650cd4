#pragma once
// The graph pages of the "with Graph" report PDF: each is a US Letter page
// with the report logo, the shot's identification, the graph page image and a
// footer, written as a one-page PDF and appended after the last page of the
// target PDF.

#include <string>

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

// Makes the graph page of the page image (a BMP or PNG file) with the header,
// the logo and the version in the footer, as "<target> - temp.pdf", appends
// it to the target through the viewer host and removes the temporary file.
// 1 when the page was appended; 0 when the logo, the page image or the page
// could not be had, with the target left as it was and nothing left behind.
int WriteGraphPagePdf(const ostaPdfPageHeader& header, const std::string& version, const std::string& logoPath,
                      const std::string& target, const std::string& pageImage, hcPDFViewer& viewer);

// Ostaline's graph page for the test: its header, and the application's
// logo (AppLogo) and version.
int WritePdfReport(const hcTest& test, const ostaGlobals& record, const std::string& target,
                   const std::string& pageImage, hcPDFViewer& viewer);
