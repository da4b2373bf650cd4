// The fuzz build's stand-in for platform/pdfview/pdf_pages.cpp, whose qpdf
// headers clang 14 does not compile in C++20. No fuzz target reaches page
// insertion; the libraries only need the functions to link.

#include "platform/pdfview/pdf_pages.h"

namespace platform {

bool InsertPages(const std::string&, const std::string&) { return false; }

bool InsertPages(const std::string&, std::span<const std::vector<std::uint8_t>>) { return false; }

int PdfPageCount(const std::string&) { return -1; }

}  // namespace platform
