/*
 * Formats the build's version macros, zero-padded for ProgramVersion and as plain numbers for
 * WriterVersionText.
 */
#include "services/ProgramVersion.h"

#include <cstdio>

namespace vld {

std::string ProgramVersion() {
    char text[32];
    // Minor 5 and patch 7 give "1.05.007"; snprintf truncates to the buffer.
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

std::string WriterVersionText(const std::string& programTitle) {
    return programTitle + ", version " + std::to_string(VLDBATCH_VERSION_MAJOR) + "." +
           std::to_string(VLDBATCH_VERSION_MINOR) + "." + std::to_string(VLDBATCH_VERSION_PATCH);
}

}  // namespace vld
