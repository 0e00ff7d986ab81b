/*
 * Maps the schema's enumeration texts to and from the int codes stored in binding objects, where a
 * text's position in its list is its code. Both directions use a span over a namespace-scope
 * array: text to code by linear search, code to text by index. Anything outside the list raises
 * BindingError 9.
 */
#include "batch/schema/XmlEnumerations.h"

#include <algorithm>
#include <array>

#include "batch/enmSubParType.h"
#include "batch/schema/BindingError.h"

namespace vld {

namespace {

// The sub-parameter type strings come from the one table of enmSubParType.
const std::array<std::string_view, kSubParTypeCount> kSubParameterTypes = [] {
    // Runs once at static initialisation and fills position n with the text of enmSubParType value
    // n. Codes 0 to kSubParTypeCount-1 therefore match that enum.
    std::array<std::string_view, kSubParTypeCount> texts{};
    for (int value = 0; value < kSubParTypeCount; ++value) {
        texts[static_cast<std::size_t>(value)] = SubParTypeXmlString(static_cast<enmSubParType>(value));
    }
    return texts;
}();

// Stored VeldoFile codes are positions in this list, so 0 is "calcpoint" and 44 is "wwtpdt".
// Inserting a text would shift every later code.
constexpr std::array<std::string_view, 45> kOutputFiles{
    "calcpoint", "reachseg", "struc",    "qwb",      "ow_lvldt", "upflowdt", "rtcparal", "quelna",
    "bndflodt",  "ovlhis",   "2dquelna", "pump",     "measstat", "2dwqbal",  "2dwqbo20", "3bareas",
    "3blinks",   "balansdt", "bndfltot", "controll", "flowanal", "grnstrdt", "industdt", "nwrwarea",
    "nwrwsys",   "plvstrdt", "pvstordt", "qlat",     "reachflw", "reachvol", "rrbalans", "rrrunoff",
    "rsegsub",   "rtc3ball", "rtcsball", "sacrmnto", "saltdt",   "sfspills", "strflodt", "struc_sf",
    "timers",    "triggers", "wqbal",    "wqbou20",  "wwtpdt"};
constexpr std::array<std::string_view, 5> kFunctions{"none", "sum", "mean", "max", "min"};
constexpr std::array<std::string_view, 3> kFileFormats{"veldo_his", "prn_ascii", "pi_xml"};
constexpr std::array<std::string_view, 4> kActions{"copy", "destroy", "move", "run"};
constexpr std::array<std::string_view, 2> kModules{"2dflow", "2dwaq"};

// Besides dropping leading and trailing blanks, this folds inner runs of blanks into one space: "
// 2d  flow " becomes "2d flow". A blank sets the flag only once text exists, and a trailing flag
// is never used.
std::string Collapsed(std::string_view text) {
    std::string collapsed;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !collapsed.empty();
            continue;
        }
        if (blank) {
            collapsed += ' ';
            blank = false;
        }
        collapsed += c;
    }
    return collapsed;
}

[[noreturn]] void RaiseUnknown(const XmlEnumeration& enumeration, const char* direction,
                               const std::string& value) {
    // The source is the enumeration name plus the direction, e.g.
    // "OutputFileFuonSimpleTypeToString".
    throw BindingError(9, std::string(enumeration.name) + direction,
                       "Unknown enumeration value for " + std::string(enumeration.name) + " [" + value + "]");
}

}  // namespace

const XmlEnumeration SubParameterpeSimpleType{"SubParameterpeSimpleType", kSubParameterTypes};
const XmlEnumeration OutputFileSimpleType{"OutputFileSimpleType", kOutputFiles};
const XmlEnumeration OutputFileFuonSimpleType{"OutputFileFuonSimpleType", kFunctions};
const XmlEnumeration OutputFileFoatSimpleType{"OutputFileFoatSimpleType", kFileFormats};
const XmlEnumeration ProcessingAconSimpleType{"ProcessingAconSimpleType", kActions};
const XmlEnumeration MapstackModuesSimpleType{"MapstackModuesSimpleType", kModules};

std::int32_t EnumFromString(const XmlEnumeration& enumeration, std::string_view text) {
    const std::string collapsed = Collapsed(text);
    // Matching is case-sensitive: " MAX " collapses to "MAX", is not found and raises, while " max
    // " gives 3.
    const auto found = std::find(enumeration.texts.begin(), enumeration.texts.end(), collapsed);
    if (found == enumeration.texts.end()) {
        // The message shows the text as given, before collapsing.
        RaiseUnknown(enumeration, "FromString", std::string(text));
    }
    return static_cast<std::int32_t>(found - enumeration.texts.begin());
}

std::string_view EnumToString(const XmlEnumeration& enumeration, std::int32_t value) {
    // Negative codes and codes at or beyond the list size raise; for example, 5 for the five
    // functions gives "[5]".
    if (value < 0 || static_cast<std::size_t>(value) >= enumeration.texts.size()) {
        RaiseUnknown(enumeration, "ToString", std::to_string(value));
    }
    return enumeration.texts[static_cast<std::size_t>(value)];
}

}  // namespace vld
