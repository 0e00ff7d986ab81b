#pragma once

#include <string>

namespace vld::test {

// The command line that starts the suite stand-in of tools/suite with the given options.
inline std::string SuiteStubCommand(const std::string& options) {
    return std::string("\"") + VLDBATCH_SUITE_DIR + "/suite_stub\" " + options;
}

}  // namespace vld::test
