#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vld {

struct AppContext;
struct Reporter;
struct ModuleFlags;
struct OutputDefinition;
class ResultFileObject;

// True when the module of an [Output Options] row ("FLOW", "RR", "RTC", "WQ", "WLM", "GW", "WQ2D",
// "OVL", in any letter case) is used by the base case.
bool ModuleActive(const std::string& module, const ModuleFlags& modules);

// One entry of "Data File": the [Output Options] row (1-based) and its description.
struct DataFileChoice {
    int Row = 0;
    std::string Description;
    bool operator==(const DataFileChoice&) const = default;
};

// The rows whose module is active in the base case and whose result file exists there.
std::vector<DataFileChoice> DataFileChoices(AppContext& ctx);

// The ids of a result file, in file order.
struct ResultFileIds {
    std::vector<std::string> Locations;
    std::vector<std::string> Parameters;
};

// Reads the location and parameter ids of path; reports "File does not exist: " and gives none when
// the file is missing or not a result file.
std::optional<ResultFileIds> ReadResultFileIds(Reporter& messages, ResultFileObject& files,
                                               const std::string& path);

// What the output editor returns; a list without a chosen entry gives no value.
struct OutputDraft {
    std::string Identification;
    std::string LocationId;
    int ParamIdx = 0;
    std::string TimeShiftText = "0";
    std::optional<int> FileIdx;
    std::optional<int> FunctionIdx;
    int FormatIdx = -1;
};

// The editor's fields of an output, for "&Edit".
OutputDraft DraftOf(const OutputDefinition& output);

// Stores the editor's result in the output; its values are made anew for the jobs when there are any.
void StoreOutput(OutputDefinition& output, const OutputDraft& draft, int numberOfJobs,
                 const std::string& decimalSeparator);

}  // namespace vld
