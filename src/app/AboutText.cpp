/*
 * Builds the about window's version line and its block of system information. The version line
 * pads minor to two digits and revision to four, and the system block is produced whole or not at
 * all, depending on whether the platform reports its details.
 */
#include "app/AboutText.h"

#include <cstdio>

#include "platform/SystemInfo.h"
#include "services/ProgramVersion.h"

namespace vld {

std::string AboutVersionText(int major, int minor, int revision) {
    char text[48];
    // For example 1, 5, 23 gives "Version 1.05.0023". The longest possible text is "Version " plus
    // three ints of up to 11 characters each plus two dots, which is 43 characters and fits the
    // 48-byte buffer with its terminator.
    std::snprintf(text, sizeof text, "Version %d.%02d.%04d", major, minor, revision);
    return text;
}

std::string AboutVersionText() {
    return AboutVersionText(VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR, VLDBATCH_VERSION_PATCH);
}

std::optional<std::string> SystemInformationText(const std::string& toolkitVersion,
                                                 const std::string& programIniFile,
                                                 const std::string& userIniFile,
                                                 const std::string& decimalSeparator) {
    const std::optional<platform::SystemInfo> system = platform::ReadSystemInfo();
    // Without platform details the caller gets no text at all, not a block with empty lines.
    if (!system) {
        return std::nullopt;
    }
    // Every line ends with "\n", the last one included, so the block can be appended to other text
    // as it is.
    return "Program version: " + ProgramVersion() + "\n" + "Qt: " + toolkitVersion + "\n" +
           "Operating system: " + system->OsName + "\n" + "Kernel: " + system->Kernel + "\n" +
           "Architecture: " + system->Architecture + "\n" + "Program ini file: " + programIniFile + "\n" +
           "User ini file: " + userIniFile + "\n" + "Decimal separator: " + decimalSeparator + "\n";
}

}  // namespace vld
