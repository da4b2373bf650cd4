#pragma once
// Reads a whole input file of the exporter into memory.

#include <string>

namespace report {

// The file's bytes in out; false with "cannot open PATH" in error otherwise.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

}  // namespace report
