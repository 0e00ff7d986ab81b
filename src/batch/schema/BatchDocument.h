#pragma once

#include <string>

#include "batch/schema/veldoAdvancedBatch.h"

namespace vld {

// Reading and writing an XML batch document. Parsing allows no network access, substitutes no
// entities and loads no DTD. A document that is not well-formed or does not fit the schema raises a
// Failure whose text names the line; an unknown enumeration text raises error 9.
veldoAdvancedBatch ParseBatchDocument(const std::string& text);
veldoAdvancedBatch LoadBatchDocument(const std::string& file);

// The document text: UTF-8, children in schema order, optional elements as their IsValid flags say.
// A collection with fewer items than its element must have raises error 5.
std::string BatchDocumentText(const veldoAdvancedBatch& root);
// Replaces the file as a whole (a temporary file renamed over it).
void SaveBatchDocument(const veldoAdvancedBatch& root, const std::string& file);

}  // namespace vld
