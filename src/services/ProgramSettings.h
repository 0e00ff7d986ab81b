#pragma once

#include <string>
#include <vector>

namespace vld {

struct OutputOption {
    std::string File;  // result file name, relative to the case work directory
    std::string Module;
    std::string Description;
};

struct OutputFunction {
    long FunctionIdx = -999;
    std::string Description;
};

// The settings read once from the program ini file at start; read-only afterwards.
struct ProgramSettings {
    std::string CmtVervangCall;
    std::string CmtVervangCallRtnFile;
    std::string SimulateCall;
    std::string SimulateCallRtnFile;
    bool logLargeBalanceErrorAsWarning = false;
    std::string KasGebrDataFile;
    std::string KasDefFile;
    std::string KasInitDataFile;
    std::string StoreWorkDirFilesExt = "*.*";
    std::string UserIniFile = "\\Veldo\\fixed\\user\\options.ini";
    std::string WvnmerdIni;
    std::string MapToolCall;  // the map tool's command line, for the network save of dams and dambreaks
    std::string MapToolCallRtnFile;               // where the map tool leaves its return code
    std::vector<OutputOption> OutputOptions;      // 0-based storage of the 1-based ini entries
    std::vector<OutputFunction> OutputFunctions;  // idem
};

struct Reporter;

// The most entries of a list that a count of the ini file opens: every entry is a few reads of the file,
// and a list of thousands would be of no use in the windows that show it.
inline constexpr long kMostIniListEntries = 1000;

// Reads the settings from the ini file in the order of the key table. A list count above
// kMostIniListEntries is reported and read as that many.
ProgramSettings LoadProgramSettings(Reporter& messages, const std::string& programIniFile);

// Ini booleans: true when the text's leading number is not zero ("-1" is the written form of true).
bool IniBoolean(const std::string& text);
// Ini counts: the leading number of the text, to the nearest integer; 0 when that is beyond 32 bits.
long IniCount(const std::string& text);

}  // namespace vld
