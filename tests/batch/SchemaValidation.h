#pragma once

#include <string>

#include "support/SchemaErrors.h"

namespace vld::test {

inline std::string ShippedSchema() {
    return std::string(VLDBATCH_SCHEMA_DIR) + "/veldoAdvancedBatch.xsd";
}

// Validates a document text against the shipped batch schema.
inline std::string SchemaErrors(const std::string& text) {
    return SchemaErrors(text, ShippedSchema());
}

}  // namespace vld::test
