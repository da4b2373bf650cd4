/*
 * Reads the file in binary mode into out, whole; it fails with "cannot open" when the stream does
 * not open and with "cannot read" when the stream reports a read error.
 */
#include "tools/hcReportExport/file_read.h"

#include <fstream>
#include <iterator>

namespace report {

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace report
