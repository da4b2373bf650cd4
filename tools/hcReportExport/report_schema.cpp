/*
 * Compiles an XML Schema once with libxml2 and checks XML text against it, putting every parser,
 * compiler and validator message into an error string instead of printing it. Each public call
 * first creates an ErrorCollector, so the global handler and the per-context handlers all write
 * into the same buffer. The collector clears the global handler when it goes out of scope. Every
 * libxml2 object is held in a unique_ptr with a matching deleter, so each early return frees it.
 * Schema hides the compiled schema behind the opaque Compiled struct, and ValidateAgainstSchema
 * chains load, file read and validate.
 */
#include "tools/hcReportExport/report_schema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <climits>

#include "tools/hcReportExport/file_read.h"

namespace report {

namespace {

// Collects libxml2's structured errors as text instead of printing them.
void CollectError(void* context, xmlErrorPtr e) {
    auto* messages = static_cast<std::string*>(context);
    // The size check runs before appending, so one message can carry the buffer a little past 16
    // KiB; after that, later messages are dropped whole.
    if (messages->size() > 16 * 1024) return;  // a broken file can produce thousands
    // Errors without a positive line number get no "line N: " prefix.
    if (e->line > 0) *messages += "line " + std::to_string(e->line) + ": ";
    std::string text = e->message ? e->message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    *messages += text + "\n";
}

// Sends libxml2's errors to messages while it lives.
class ErrorCollector {
public:
    ErrorCollector() {
        xmlInitParser();
        // The handler keeps the address of messages; copying is deleted below (which also
        // suppresses moves), so that address stays tied to this one object.
        xmlSetStructuredErrorFunc(&messages, CollectError);
    }
    // Clears the process-wide handler, so later libxml2 errors are not written through a pointer
    // into a destroyed collector.
    ~ErrorCollector() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    std::string messages;
};

struct SchemaParserFree {
    void operator()(xmlSchemaParserCtxtPtr p) const { xmlSchemaFreeParserCtxt(p); }
};
struct ValidFree {
    void operator()(xmlSchemaValidCtxtPtr p) const { xmlSchemaFreeValidCtxt(p); }
};
struct DocFree {
    void operator()(xmlDocPtr p) const { xmlFreeDoc(p); }
};

}  // namespace

// Owns the compiled schema and frees it once on destruction; it is non-copyable so no second owner
// can free it again.
struct Schema::Compiled {
    explicit Compiled(xmlSchemaPtr compiled) : schema(compiled) {}
    ~Compiled() { xmlSchemaFree(schema); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;

    xmlSchemaPtr schema;
};

Schema::Schema(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
Schema::~Schema() = default;

std::unique_ptr<Schema> Schema::Load(const std::string& path, std::string& error) {
    ErrorCollector errors;
    std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(xmlSchemaNewParserCtxt(path.c_str()));
    xmlSchemaPtr schema = nullptr;
    if (parser) {
        // The schema parser context reports through its own handler; pointing it at the same
        // buffer keeps compile errors beside any parse errors.
        xmlSchemaSetParserStructuredErrors(parser.get(), CollectError, &errors.messages);
        schema = xmlSchemaParse(parser.get());
    }
    // schema stays null both when the context could not be created and when compilation failed;
    // both give the same message.
    if (!schema) {
        error = "the schema " + path + " cannot be used:\n" + errors.messages;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot build a Schema and plain new is used.
    return std::unique_ptr<Schema>(new Schema(std::make_unique<Compiled>(schema)));
}

bool Schema::Validate(std::string_view xml, const std::string& name, std::string& error) const {
    ErrorCollector errors;
    std::unique_ptr<xmlDoc, DocFree> doc;
    // xmlReadMemory takes an int length; larger text leaves doc null and is reported as not
    // well-formed, possibly with no messages.
    if (xml.size() <= INT_MAX) {
        // XML_PARSE_NONET stops libxml2 from fetching anything over the network while parsing.
        doc.reset(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), name.c_str(), nullptr, XML_PARSE_NONET));
    }
    if (!doc) {
        error = name + " is not well-formed XML:\n" + errors.messages;
        return false;
    }
    bool ok = false;
    std::unique_ptr<xmlSchemaValidCtxt, ValidFree> valid(xmlSchemaNewValidCtxt(compiled_->schema));
    // If no validation context can be made, ok stays false and the text is reported as not
    // conforming.
    if (valid) {
        xmlSchemaSetValidStructuredErrors(valid.get(), CollectError, &errors.messages);
        // xmlSchemaValidateDoc returns 0 for a valid document, a positive code for validity errors
        // and a negative one for internal failures; only 0 passes.
        ok = xmlSchemaValidateDoc(valid.get(), doc.get()) == 0;
    }
    if (!ok) error = name + " does not conform to the schema:\n" + errors.messages;
    return ok;
}

// Messages from Load or ReadWholeFile reach the caller unchanged.
bool ValidateAgainstSchema(const std::string& schemaPath, const std::string& xmlPath, std::string& error) {
    const std::unique_ptr<Schema> schema = Schema::Load(schemaPath, error);
    if (!schema) return false;
    std::string xml;
    if (!ReadWholeFile(xmlPath, xml, error)) return false;
    return schema->Validate(xml, xmlPath, error);
}

}  // namespace report
