/*
 * The base test's Load only records the path and the name after the last separator, its Save
 * reports failure, and both exports report success without writing anything.
 */
#include "framework/doc/hcTest.h"

#include "framework/util/hcPaths.h"

int hcTest::Load(const std::string& testPath) {
    path = testPath;
    fileName = GetFileNameOfPath(testPath);
    return 1;
}

int hcTest::Save(const std::string&, bool) { return 0; }

int hcTest::ExportXml(const std::string&, hcView*) { return 1; }

int hcTest::ExportExcel(const std::string&, hcView*) { return 1; }
