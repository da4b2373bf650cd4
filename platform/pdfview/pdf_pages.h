#pragma once
// Page work on PDF files outside any viewer: appending the pages of one PDF to
// another, counting pages.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Appends every page of the source PDF, in order, after the last page of the
// target PDF. The target is written anew under a temporary name in its own
// folder and renamed over the old one, so a failure leaves it as it was.
// False when either file cannot be read as a PDF or the target cannot be
// written.
bool InsertPages(const std::string& target, const std::string& source);
// The same for several PDFs held in memory, appended in order with the target
// read and written once. A source that is no PDF is left out; false when none
// was appended or the target cannot be read or written.
bool InsertPages(const std::string& target, std::span<const std::vector<std::uint8_t>> sources);

// The number of pages of a PDF file; -1 when it cannot be read as one.
int PdfPageCount(const std::string& path);

}  // namespace platform
