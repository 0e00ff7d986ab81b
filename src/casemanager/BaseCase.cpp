/*
 * Turns a batch's base case into the directories, title, settings and description the batch uses,
 * taking folder and file names from the program ini. ApplyBaseCase gives a case without a
 * directory one, then reads the case's settings file for the mode, the remote flag and the module
 * switches. It then looks up the mode's name in the [SIMULATION MODE] section of the settings ini
 * that the program ini names. WorkFolderNamingTheProject reads the same two work-folder keys that
 * ApplyBaseCase joins to the project directory.
 */
#include "casemanager/BaseCase.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "base/EntityTokens.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/cCase.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"
#include "services/clsReadIniSection.h"

namespace vld {

namespace {

// Absent switches default to "0" and an absent mode to "-999". The flags fill Modules in the order
// they are listed here.
CaseSettings ReadCaseSettings(const std::string& settingsFile) {
    const auto flag = [&](const char* section, const char* key) {
        return IniBoolean(IniAccess::ReadIniValue(section, key, "0", settingsFile));
    };
    CaseSettings settings;
    settings.Mode = IniAccess::ReadIniValue("Simulation", "Mode", "-999", settingsFile);
    settings.Remote = flag("Simulation", "Remote");
    settings.Modules = {flag("General", "3b"),         flag("General", "channel"), flag("General", "sewer"),
                        flag("General", "river"),      flag("General", "rtc"),     flag("General", "quelna"),
                        flag("General", "2dwaq"),      flag("General", "wlm"),     flag("General", "ovl"),
                        flag("General", "groundwater")};
    return settings;
}

// The number n of key "ModeID" + n, or 0 for any other key.
long ModeNumber(const std::string& key) {
    constexpr std::string_view prefix = "modeid";
    const std::string lower = ToLowerAscii(key);
    // The min keeps substr in range for keys shorter than the prefix, such as "Mode".
    const std::string digits = lower.substr(std::min(lower.size(), prefix.size()));
    // Only digits are accepted, with no leading zero and at most nine of them, so stol cannot
    // overflow. "ModeID12" gives 12, while "ModeID012", "ModeID" and "ModeIDx" give 0.
    if (!lower.starts_with(prefix) || digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return 0;
    }
    return std::stol(digits);
}

// The name of the first of the NrOfModes simulation modes whose id is the case's mode. The section's
// keys are walked instead of the numbers, so a huge NrOfModes costs nothing.
std::optional<std::string> SimulationModeName(const std::string& programIniFile, const std::string& mode) {
    clsReadIniSection modes;
    modes.File = IniAccess::ReadIniValue("General", "SettingsIniFile", "", programIniFile);
    modes.Section = "SIMULATION MODE";
    if (!modes.ReadSection(true)) {
        return std::nullopt;
    }
    const long count = IniCount(modes.GetKey("NrOfModes", "0"));
    long first = 0;
    // Keeps the smallest matching number whatever the order of the keys. With NrOfModes=3 and both
    // ModeID3 and ModeID1 equal to the mode, first ends as 1, and a matching ModeID4 is ignored.
    for (const std::string& key : modes.KeyAsArray()) {
        const long n = ModeNumber(key);
        if (n >= 1 && n <= count && (first == 0 || n < first) && modes.GetKey(key) == mode) {
            first = n;
        }
    }
    if (first == 0) {
        return std::nullopt;
    }
    // A matched mode without a ModeName key gives an empty name, which still adds a "Simulation
    // mode:" line.
    return modes.GetKey("ModeName" + std::to_string(first), "");
}

struct WorkFolderKey {
    const char* key;
    const char* defaultName;
};
constexpr WorkFolderKey kCmtWorkDir{"CmtWorkDir", "cmtwork"};
constexpr WorkFolderKey kWorkDir{"WorkDir", "work"};

std::string WorkFolderName(const std::string& programIniFile, const WorkFolderKey& folder) {
    return IniAccess::ReadIniValue("General", folder.key, folder.defaultName, programIniFile);
}

std::string ProjectFolder(const std::string& programIniFile, const cCase& base, const WorkFolderKey& folder) {
    return JoinPath(base.ProjectDir, WorkFolderName(programIniFile, folder));
}

}  // namespace

std::string WorkFolderNamingTheProject(const std::string& programIniFile) {
    for (const WorkFolderKey& folder : {kCmtWorkDir, kWorkDir}) {
        std::string name(entity::TrimBlanks(WorkFolderName(programIniFile, folder)));
        while (!name.empty() && (name.back() == '/' || name.back() == '\\')) {
            name.pop_back();
        }
        if (name.empty() || name == ".") {
            return folder.key;
        }
    }
    return "";
}

AppliedBaseCase ApplyBaseCase(const std::string& programIniFile, cCase& base) {
    AppliedBaseCase applied;
    if (base.CaseDir.empty()) {
        // This is the literal "work", not the WorkDir setting, and the change is written back into
        // the caller's case.
        base.CaseDir = JoinPath(base.ProjectDir, "work");
    }
    applied.CaseDir = base.CaseDir;
    applied.CaseTitle = base.ProjectName + ": " + base.CaseName;
    applied.SettingsFile =
        JoinPath(base.CaseDir, IniAccess::ReadIniValue("General", "SettingsDatFile", "", programIniFile));
    applied.CaseSettings = ReadCaseSettings(applied.SettingsFile);

    applied.Description = "Project: " + base.ProjectName + "\r\nCase: " + base.CaseName;
    if (const auto modeName = SimulationModeName(programIniFile, applied.CaseSettings.Mode)) {
        applied.Description += "\r\nSimulation mode: " + *modeName;
    }
    if (applied.CaseSettings.Remote) {
        applied.Description += "\r\n(remote via parallel processing)";
    }
    // Both work folders lie under the project directory, not the case directory.
    applied.CmtWorkDir = ProjectFolder(programIniFile, base, kCmtWorkDir);
    applied.WorkDir = ProjectFolder(programIniFile, base, kWorkDir);
    return applied;
}

}  // namespace vld
