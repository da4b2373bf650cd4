#pragma once
// The graph pages of Tickwell's report PDF: after the report exporter has
// written the report pages, each page image of the test's last XML report
// becomes one page with the logo, the shot's title block and a footer,
// appended in order through the shared graph-page writer.

#include <functional>
#include <string>
#include <vector>

#include "ostaline/records/reports/ostaPdfReport.h"

class CTimerTest;
class hcPDFViewer;

// The title block of the test's shot: its file name, date and time, the plan
// texts of its analysis (each at most 30 characters) and its test type.
ostaPdfPageHeader TimerPdfPageHeader(const CTimerTest& test);

// Every page image of the test, in order, the report written once; a page
// whose image cannot be had is left out. 1 when every page was appended, else
// 0 with the user told why (AppendGraphPagesTold).
int BuildGraphPdf(const CTimerTest& test, const std::string& reportPdf, const std::string& logoPath,
                  hcPDFViewer& viewer);
// The same in two steps: the pages are made on threads of their own from
// now, while the report PDF is still being made; the step returned appends
// them to it (BuildGraphPdf's result). A page image that drawn holds is taken
// from its picture instead of its file. The viewer must outlive the step.
std::function<int()> StartGraphPdf(const CTimerTest& test, const std::string& reportPdf, const std::string& logoPath,
                                   hcPDFViewer& viewer, const std::vector<ostaGraphPageImage>& drawn = {});
