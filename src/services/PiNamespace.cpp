/*
 * Picks the PI namespace: the configured xmlns, or kPiNamespace when the key is missing or empty.
 */
#include "services/PiNamespace.h"

#include "services/IniAccess.h"

namespace vld {

std::string ReadPiNamespace(const std::string& programIniFile) {
    const std::string configured = IniAccess::ReadIniValue(kPiHeaderSection, "xmlns", "", programIniFile);
    return configured.empty() ? kPiNamespace : configured;
}

}  // namespace vld
