#pragma once
// Ostaline's document: one test file (a .dat shot or an instrument-native
// shot) held by its test object, opened and saved through the framework's
// document roads.
//
// This is the document's first form: it opens and saves tests. New plan
// documents, overlays, its own commands and the report of an overlay come
// with the document's further work.

#include "framework/doc/hcDocument.h"
#include "ostaline/records/ostaTest.h"

class OstaDoc : public hcDocument {
public:
    OstaDoc() = default;

    hcTest* GetTest() override { return &test; }
    std::string GetTestExtension() override { return ".dat"; }
    std::string GetTestFilter() override { return "Shot File (*.dat) |*.dat||"; }
    // Always the report PDF: the temporary one of a modified document is not used.
    std::string GetReportPdfPath() override { return ReportPdfPath; }

    ostaTest test;

private:
    wxDECLARE_DYNAMIC_CLASS(OstaDoc);
};
