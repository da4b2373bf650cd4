#pragma once
// The base of the test object a document holds for its test file: it keeps the
// file's path and name and declares what a document asks of its test.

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

    std::string path;      // full path of the test file
    std::string fileName;  // the part of the path after its last separator
};
