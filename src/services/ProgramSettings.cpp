/*
 * Loads the program settings from the General section and from two numbered lists of the program
 * ini, each value with its own read of the file. ListCount caps a list's count and reports a
 * warning when it does. The list readers then read keys "1 File", "2 File" and so on up to that
 * count. IniBoolean and IniCount turn ini text into numbers through its leading number.
 */
#include "services/ProgramSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/NumberText.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

constexpr const char* kGeneral = "General";

std::string General(const std::string& key, const std::string& defaultValue, const std::string& file) {
    return IniAccess::ReadIniValue(kGeneral, key, defaultValue, file);
}

// The count of a list, at most kMostIniListEntries: a count of billions, typed or damaged, would have the
// start read the file billions of times.
long ListCount(Reporter& messages, const std::string& file, const std::string& section,
               const std::string& key) {
    // A missing count key reads as "0". A negative count passes the check and leaves the list
    // empty, because the loops from 1 never run. "1500" is reported and read as 1000.
    const std::string text = IniAccess::ReadIniValue(section, key, "0", file);
    const long count = IniCount(text);
    if (count <= kMostIniListEntries) {
        return count;
    }
    const std::string most = std::to_string(kMostIniListEntries);
    // Flushed at once; in command-line mode it becomes a diagnostics warning, in the window a box.
    ReportMessage(messages,
                  key + "=" + text + " in section [" + section + "] of " + file + " is more than " + most +
                      "; only the first " + most + " entries are read.",
                  MsgBox::Exclamation, "", Level::Warning, true);
    return kMostIniListEntries;
}

std::vector<OutputOption> ReadOutputOptions(Reporter& messages, const std::string& file) {
    const char* section = "Output Options";
    const long count = ListCount(messages, file, section, "NrOfOptions");
    std::vector<OutputOption> options;
    for (long i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // An entry is pushed for every number up to the count, so missing keys give entries of
        // empty strings and the vector's size always equals the count.
        options.push_back({IniAccess::ReadIniValue(section, n + " File", "", file),
                           IniAccess::ReadIniValue(section, n + " Module", "", file),
                           IniAccess::ReadIniValue(section, n + " Description", "", file)});
    }
    return options;
}

std::vector<OutputFunction> ReadOutputFunctions(Reporter& messages, const std::string& file) {
    const char* section = "Output Functions";
    const long count = ListCount(messages, file, section, "NrOfFunctions");
    std::vector<OutputFunction> functions;
    for (long i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // A missing index reads as "-999", which IniCount turns into -999, the same as
        // OutputFunction's default.
        functions.push_back({IniCount(IniAccess::ReadIniValue(section, n + " FunctionIdx", "-999", file)),
                             IniAccess::ReadIniValue(section, n + " Description", "", file)});
    }
    return functions;
}

}  // namespace

bool IniBoolean(const std::string& text) {
    // "-1" and "1" are both true; "0" is false.
    return LeadingNumber(text) != 0.0;
}

long IniCount(const std::string& text) {
    // With the default rounding mode "3.6" gives 4. "5e9" is beyond 32 bits and gives 0, and so
    // does NaN, because both comparisons are false for it.
    const double count = std::nearbyint(LeadingNumber(text));
    // A count no whole number of the ini format can hold would have every loop over it run for ever.
    const bool fits = count >= std::numeric_limits<std::int32_t>::min() &&
                      count <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<long>(count) : 0;
}

ProgramSettings LoadProgramSettings(Reporter& messages, const std::string& file) {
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
    // A user ini that cannot be opened, the default path included, is cleared, so later code sees
    // an empty name rather than a dead path.
    if (!FileExists(settings.UserIniFile)) {
        settings.UserIniFile.clear();
    }
    settings.WvnmerdIni = General("WvnmerdIni", "", file);
    settings.MapToolCall = General("MapToolCall", "", file);
    settings.MapToolCallRtnFile = General("MapToolCallRtnFile", "", file);
    settings.OutputOptions = ReadOutputOptions(messages, file);
    settings.OutputFunctions = ReadOutputFunctions(messages, file);
    return settings;
}

}  // namespace vld
