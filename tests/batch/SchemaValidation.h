#pragma once

#include <string>

#include "support/SchemaValidation.h"
#include "support/TempDir.h"

namespace vld::test {

inline std::string ShippedSchema() {
    return std::string(VLDBATCH_SCHEMA_DIR) + "/veldoAdvancedBatch.xsd";
}

// Validates a document text against the shipped batch schema.
inline std::string SchemaErrors(const std::string& text) {
    return SchemaErrors(ReadFile(ShippedSchema()), text);
}

}  // namespace vld::test
