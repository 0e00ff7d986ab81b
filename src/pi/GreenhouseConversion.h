#pragma once

#include <string>

namespace vld {

struct Reporter;

// The greenhouse files of the rainfall-runoff model, as the program ini names them.
struct GreenhouseFiles {
    std::string KasDefFile;       // KASD definitions
    std::string KasInitDataFile;  // INIT data
    std::string KasGebrDataFile;  // GEBR water usage, whose table is replaced
};

// Puts a PI series into the GEBR table that the case's greenhouse definition uses: the definition is
// [Options] KasDefinition of the rainfall-runoff ini file (workDir + iniName, switched to the new format
// where needed); its "kg" names the GEBR entity and the series of that location (else series 1, after a
// report). The series goes through ".\greenhouse_water_usage.prn" in the current directory. False after
// the reports of each check, in their order.
bool ConvertXML2GreenhouseWaterUsageFile(Reporter& messages, const std::string& xmlFile,
                                         const GreenhouseFiles& files, const std::string& iniName,
                                         const std::string& workDir);

}  // namespace vld
