#include "services/ProgramSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/NumberText.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"

namespace vld {

namespace {

constexpr const char* kGeneral = "General";

std::string General(const std::string& key, const std::string& defaultValue, const std::string& file) {
    return IniAccess::ReadIniValue(kGeneral, key, defaultValue, file);
}

std::vector<OutputOption> ReadOutputOptions(const std::string& file) {
    const char* section = "Output Options";
    const long count = IniCount(IniAccess::ReadIniValue(section, "NrOfOptions", "0", file));
    std::vector<OutputOption> options;
    for (long i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        options.push_back({IniAccess::ReadIniValue(section, n + " File", "", file),
                           IniAccess::ReadIniValue(section, n + " Module", "", file),
                           IniAccess::ReadIniValue(section, n + " Description", "", file)});
    }
    return options;
}

std::vector<OutputFunction> ReadOutputFunctions(const std::string& file) {
    const char* section = "Output Functions";
    const long count = IniCount(IniAccess::ReadIniValue(section, "NrOfFunctions", "0", file));
    std::vector<OutputFunction> functions;
    for (long i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        functions.push_back({IniCount(IniAccess::ReadIniValue(section, n + " FunctionIdx", "-999", file)),
                             IniAccess::ReadIniValue(section, n + " Description", "", file)});
    }
    return functions;
}

}  // namespace

bool IniBoolean(const std::string& text) {
    return LeadingNumber(text) != 0.0;
}

long IniCount(const std::string& text) {
    const double count = std::nearbyint(LeadingNumber(text));
    // A count no whole number of the ini format can hold would have every loop over it run for ever.
    const bool fits = count >= std::numeric_limits<std::int32_t>::min() &&
                      count <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<long>(count) : 0;
}

ProgramSettings LoadProgramSettings(const std::string& file) {
    ProgramSettings settings;
    settings.CmtVervangCall = General("CmtVervangCall", "", file);
    settings.CmtVervangCallRtnFile = General("CmtVervangCallRtnFile", "", file);
    settings.SimulateCall = General("SimulateCall", "", file);
    settings.SimulateCallRtnFile = General("SimulateCallRtnFile", "", file);
    settings.logLargeBalanceErrorAsWarning = IniBoolean(General("logLargeBalanceErrorAsWarning", "0", file));
    settings.KasGebrDataFile = General("KasGebrDataFile", "", file);
    settings.KasDefFile = General("KasDefFile", "", file);
    settings.KasInitDataFile = General("KasInitDataFile", "", file);
    settings.StoreWorkDirFilesExt = General("StoreWorkDirFilesExt", "*.*", file);
    settings.UserIniFile = General("UserIniFile", "\\Veldo\\fixed\\user\\options.ini", file);
    if (!FileExists(settings.UserIniFile)) {
        settings.UserIniFile.clear();
    }
    settings.WvnmerdIni = General("WvnmerdIni", "", file);
    settings.OutputOptions = ReadOutputOptions(file);
    settings.OutputFunctions = ReadOutputFunctions(file);
    return settings;
}

}  // namespace vld
