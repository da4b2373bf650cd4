#pragma once
// Checks an XML report against an XML Schema (libxml2).

#include <memory>
#include <string>
#include <string_view>

namespace report {

// A schema read and compiled once, to check any number of reports with.
class Schema {
public:
    // Reads and compiles the schema at path; nullptr with the parser's
    // messages in error when it cannot be used.
    static std::unique_ptr<Schema> Load(const std::string& path, std::string& error);
    ~Schema();

    // Validates the XML text against the schema. Returns false with the
    // validator's messages (one a line, with line numbers) when the text is no
    // well-formed XML or it does not conform; name says which file it came
    // from. Nothing is fetched over the network.
    bool Validate(std::string_view xml, const std::string& name, std::string& error) const;

private:
    struct Compiled;
    explicit Schema(std::unique_ptr<Compiled> compiled);
    std::unique_ptr<Compiled> compiled_;
};

// Loads the schema at schemaPath and validates the file at xmlPath against
// it; false with the messages when the schema cannot be read, the file cannot
// be read or is no well-formed XML, or it does not conform.
bool ValidateAgainstSchema(const std::string& schemaPath, const std::string& xmlPath, std::string& error);

}  // namespace report
