#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vld {

// The about window's version line: "Version " + major + "." + minor as two digits + "." + revision as
// four digits, for example "Version 1.00.0000".
std::string AboutVersionText(int major, int minor, int revision);
std::string AboutVersionText();

// What the about window says of itself besides its version.
inline constexpr const char* kAboutDescription =
    "Runs one case of a Veldo project many times with varied inputs and collects the results.";
inline constexpr const char* kAboutDisclaimer =
    "This program is provided as is, without warranty of any kind. Check the results of every batch "
    "before you rely on them; the authors are not liable for any damage that comes from its use.";

// The lines of "&System Info...": the program version, the window toolkit, the operating system,
// kernel and architecture, the program and user ini files and the decimal separator. None when the
// system does not tell.
std::optional<std::string> SystemInformationText(const std::string& toolkitVersion,
                                                 const std::string& programIniFile,
                                                 const std::string& userIniFile,
                                                 const std::string& decimalSeparator);

}  // namespace vld
