#include "services/ProgramVersion.h"

#include <cstdio>

namespace vld {

std::string ProgramVersion() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

}  // namespace vld
