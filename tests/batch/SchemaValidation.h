#pragma once

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <string>

namespace vld::test {

inline std::string ShippedSchema() {
    return std::string(VLDBATCH_SCHEMA_DIR) + "/veldoAdvancedBatch.xsd";
}

// Validates a document text against the shipped batch schema with libxml2; the validator's messages
// when it fails, empty when it passes.
inline std::string SchemaErrors(const std::string& text) {
    std::string errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(ShippedSchema().c_str());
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

}  // namespace vld::test
