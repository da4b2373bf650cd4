#include "tools/hcReportExport/report_schema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace report {

namespace {

// Collects libxml2's structured errors as text instead of printing them.
void CollectError(void* context, xmlErrorPtr e) {
    auto* messages = static_cast<std::string*>(context);
    if (messages->size() > 16 * 1024) return;  // a broken file can produce thousands
    if (e->line > 0) *messages += "line " + std::to_string(e->line) + ": ";
    std::string text = e->message ? e->message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    *messages += text + "\n";
}

struct SchemaParserFree {
    void operator()(xmlSchemaParserCtxtPtr p) const { xmlSchemaFreeParserCtxt(p); }
};
struct SchemaFree {
    void operator()(xmlSchemaPtr p) const { xmlSchemaFree(p); }
};
struct ValidFree {
    void operator()(xmlSchemaValidCtxtPtr p) const { xmlSchemaFreeValidCtxt(p); }
};
struct DocFree {
    void operator()(xmlDocPtr p) const { xmlFreeDoc(p); }
};

}  // namespace

bool ValidateAgainstSchema(const std::string& schemaPath, const std::string& xmlPath, std::string& error) {
    xmlInitParser();
    std::string messages;
    xmlSetStructuredErrorFunc(&messages, CollectError);

    std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(xmlSchemaNewParserCtxt(schemaPath.c_str()));
    std::unique_ptr<xmlSchema, SchemaFree> schema;
    if (parser) {
        xmlSchemaSetParserStructuredErrors(parser.get(), CollectError, &messages);
        schema.reset(xmlSchemaParse(parser.get()));
    }
    bool ok = false;
    if (!schema) {
        error = "the schema " + schemaPath + " cannot be used:\n" + messages;
    } else {
        std::unique_ptr<xmlDoc, DocFree> doc(xmlReadFile(xmlPath.c_str(), nullptr, XML_PARSE_NONET));
        if (!doc) {
            error = xmlPath + " is not well-formed XML:\n" + messages;
        } else {
            std::unique_ptr<xmlSchemaValidCtxt, ValidFree> valid(xmlSchemaNewValidCtxt(schema.get()));
            if (valid) {
                xmlSchemaSetValidStructuredErrors(valid.get(), CollectError, &messages);
                ok = xmlSchemaValidateDoc(valid.get(), doc.get()) == 0;
            }
            if (!ok) error = xmlPath + " does not conform to the schema:\n" + messages;
        }
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return ok;
}

}  // namespace report
