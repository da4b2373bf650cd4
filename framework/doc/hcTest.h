#pragma once
// The base of the test object a document holds for its test file: it keeps the
// file's path and name and declares what a document asks of its test.

#include <functional>
#include <string>

class hcView;

class hcTest {
public:
    virtual ~hcTest() = default;

    // Stores the path and the file name after its last separator; 1.
    virtual int Load(const std::string& path);
    // The base saves nothing: 0.
    virtual int Save(const std::string& path, bool saveAs);
    // The base writes no report and reports success: 1.
    virtual int ExportXml(const std::string& xmlPath, hcView* view);
    virtual int ExportExcel(const std::string& excelPath, hcView* view);
    // ExportExcel in two steps: what is started here may run on while the
    // caller does other work (a test may write the workbook on a thread of its
    // own); the step returned, run once on the caller's thread, finishes it,
    // tells what went wrong and gives ExportExcel's result. The base does all
    // of it in the step.
    virtual std::function<int()> StartExcelExport(const std::string& excelPath, hcView* view) {
        return [this, excelPath, view] { return ExportExcel(excelPath, view); };
    }

    std::string path;      // full path of the test file
    std::string fileName;  // the part of the path after its last separator
    // After ExportXml failed: which file was not written and the system's
    // reason; empty when it gave none.
    std::string exportFailure;
};
