#pragma once

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <string>

#include "support/TempDir.h"

namespace vld::test {

// Validates a document text against a schema text with libxml2; the validator's messages when it
// fails, empty when it passes.
inline std::string SchemaErrors(const std::string& schemaText, const std::string& text) {
    std::string errors;
    xmlSchemaParserCtxtPtr parser =
        xmlSchemaNewMemParserCtxt(schemaText.data(), static_cast<int>(schemaText.size()));
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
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

// A PI schema of tests/support/schemas ("pi_diag.xsd", "pi_state.xsd", ...) for the given namespace:
// the part of the format the program's files must fit.
inline std::string PiSchema(const std::string& schemaFile, const std::string& piNamespace) {
    std::string schema = ReadFile(VLDBATCH_SOURCE_DIR "/tests/support/schemas/" + schemaFile);
    const std::string ours = "\"http://www.vldbatch.org/flox/PI\"";
    for (auto at = schema.find(ours); at != std::string::npos; at = schema.find(ours, at + 1)) {
        schema.replace(at, ours.size(), "\"" + piNamespace + "\"");
    }
    return schema;
}

inline std::string PiDiagSchema(const std::string& piNamespace) {
    return PiSchema("pi_diag.xsd", piNamespace);
}

}  // namespace vld::test
