#pragma once

#include <libxml/xmlerror.h>

#include <string>

namespace vld {

struct Reporter;

// The text reported for a parse problem of any event-driven XML read.
enum class XmlProblemKind { Error, FatalError, Warning };
std::string XmlParseErrorText(XmlProblemKind kind, const std::string& message, const std::string& systemId,
                              const std::string& publicId, int line, int column, int code);

// Reports a libxml2 parse problem with ReportMessage (information icon, level 3, flush).
void ReportXmlParseError(Reporter& messages, const xmlError& error);

}  // namespace vld
