#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vld {

// An enumeration of the batch schema: a value is the position of its text in the list, from 0.
struct XmlEnumeration {
    const char* name;
    std::span<const std::string_view> texts;
};

extern const XmlEnumeration SubParameterpeSimpleType;
extern const XmlEnumeration OutputFileSimpleType;
extern const XmlEnumeration OutputFileFuonSimpleType;
extern const XmlEnumeration OutputFileFoatSimpleType;
extern const XmlEnumeration ProcessingAconSimpleType;
extern const XmlEnumeration MapstackModuesSimpleType;

// Text to value, comparing the whitespace-collapsed text case-sensitively; value to text. A text or
// value outside the list raises error 9 ("Unknown enumeration value for MapstackModuesSimpleType [3dflow]").
std::int32_t EnumFromString(const XmlEnumeration& enumeration, std::string_view text);
std::string_view EnumToString(const XmlEnumeration& enumeration, std::int32_t value);

}  // namespace vld
