#pragma once

#include <string>

namespace vld {

// Our own namespace of the PI files we write, and the base of the PI schema locations.
inline constexpr const char* kPiNamespace = "http://www.vldbatch.org/flox/PI";
inline constexpr const char* kPiSchemaBase = "http://www.vldbatch.org/schemas/version1.0/pi-schemas/";
// The namespace of the XML Schema instance attributes (xsi:schemaLocation).
inline constexpr const char* kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The section of the program ini with the root attributes of the PI files we write.
inline constexpr const char* kPiHeaderSection = "FLOXPIXMLHEADER";

// The namespace of every PI file we write, the diagnostics file included: the xmlns value of
// [FLOXPIXMLHEADER] in the program ini when it is set, so that an installation matches the namespace
// its forecasting system reads; our own otherwise.
std::string ReadPiNamespace(const std::string& programIniFile);

}  // namespace vld
