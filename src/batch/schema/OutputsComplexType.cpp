/*
 * Each selector drops the other alternative, records the chosen element name and returns a fresh
 * default-built sequence, replacing any earlier one of the same kind.
 */
#include "batch/schema/OutputsComplexType.h"

namespace vld {

XmlFileOutputSequence& OutputComplexType::SelectXmlFile() {
    userDefined_.reset();
    selected_ = "xmlFile";
    return xmlFile_.emplace();
}

UserDefinedOutputSequence& OutputComplexType::SelectUserDefined() {
    xmlFile_.reset();
    selected_ = "veldoLocationId";
    return userDefined_.emplace();
}

}  // namespace vld
