/*
 * Validates a document text against an XML schema read from a file path, using libxml2, and
 * returns the collected validator messages, or an empty string when the document passes.
 */
#include "support/SchemaErrors.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace vld::test {

std::string SchemaErrors(const std::string& text, const std::string& schemaPath) {
    std::string errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.c_str());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    // Each structured error appends its message to errors, so several messages are joined in the
    // order they are reported, with no separator added here.
    xmlSchemaSetValidStructuredErrors(
        validator, [](void* sink, xmlErrorPtr error) { *static_cast<std::string*>(sink) += error->message; },
        &errors);
    xmlDocPtr document =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!schema || !document) {
        errors += "schema or document could not be read";
    } else if (xmlSchemaValidateDoc(validator, document) != 0 && errors.empty()) {
        errors = "not valid";
    }
    xmlFreeDoc(document);
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(parser);
    return errors;
}

}  // namespace vld::test
