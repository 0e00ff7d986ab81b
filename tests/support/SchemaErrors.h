#pragma once

#include <string>

namespace vld::test {

// Validates a document text against an XML schema file with libxml2: the validator's messages when it
// fails, empty when it passes.
std::string SchemaErrors(const std::string& text, const std::string& schemaPath);

}  // namespace vld::test
