#pragma once
// Checks an XML report against an XML Schema (libxml2).

#include <string>

namespace report {

// Loads the schema at schemaPath and validates the file at xmlPath against
// it. Returns false with the validator's messages (one a line, with line
// numbers) when the schema cannot be read, the file is no well-formed XML or
// it does not conform. Nothing is fetched over the network.
bool ValidateAgainstSchema(const std::string& schemaPath, const std::string& xmlPath, std::string& error);

}  // namespace report
