/*
 * Backs the output editing dialog. It decides which modules are active, which result files exist
 * to offer as choices, and reads the parameter and location ids of a result file. It also copies
 * an output definition to and from an editable draft, with the time shift turned into text and
 * back using the configured decimal separator.
 */
#include "app/OutputEditing.h"

#include "base/DecimalText.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "batch/ModuleFlags.h"
#include "batch/OutputDefinition.h"
#include "platform/FileSystem.h"
#include "results/ResultFileObject.h"
#include "run/AppContext.h"
#include "run/ResultFilePaths.h"
#include "services/ReportMessage.h"

namespace vld {

bool ModuleActive(const std::string& module, const ModuleFlags& modules) {
    // Module names match in any letter case; an unknown name counts as inactive.
    const std::string name = ToLowerAscii(module);
    if (name == "flow") {
        // "flow" counts as active when either the channel or the sewer module is on.
        return modules.Channel || modules.Sewer;
    }
    const std::pair<const char*, bool> others[] = {
        {"rr", modules.ThreeB},      {"rtc", modules.Rtc},      {"wq", modules.Quelna}, {"wlm", modules.Wlm},
        {"gw", modules.Groundwater}, {"wq2d", modules.TwoDWaq}, {"ovl", modules.Ovl}};
    for (const auto& [key, active] : others) {
        if (name == key) {
            return active;
        }
    }
    return false;
}

std::vector<DataFileChoice> DataFileChoices(AppContext& ctx) {
    std::vector<DataFileChoice> choices;
    const std::vector<OutputOption>& options = ctx.Settings.OutputOptions;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Rows are 1-based positions in OutputOptions. Skipped rows keep their numbers, so a
        // choice's row always points back to its option.
        const int row = static_cast<int>(i) + 1;
        if (!ModuleActive(options[i].Module, ctx.Batch.CaseSettings.Modules)) {
            continue;
        }
        const std::string file = GetHisFileName(ctx, row);
        // An option is offered only when its file name is non-empty and resolves to an existing
        // regular file.
        if (!file.empty() && platform::IsRegularFile(platform::ResolveCase(file))) {
            choices.push_back({row, options[i].Description});
        }
    }
    return choices;
}

std::optional<ResultFileIds> ReadResultFileIds(Reporter& messages, ResultFileObject& files,
                                               const std::string& path) {
    files.Open(path, path);
    ResultFileIds ids;
    // The checks short-circuit, so ids are read only from an existing file. The file is closed on
    // both paths so it is not left open.
    if (!files.Files(path).Exists || files.GetParameters(path, ids.Parameters) != 0 ||
        files.GetLocations(path, {}, ids.Locations) != 0) {
        files.Close(path);
        ReportMessage(messages, "File does not exist: " + path, MsgBox::Exclamation, "Error:", Level::Error,
                      true);
        return std::nullopt;
    }
    files.Close(path);
    return ids;
}

OutputDraft DraftOf(const OutputDefinition& output) {
    OutputDraft draft;
    draft.Identification = output.OutputExportLocation;
    draft.LocationId = output.OutputID;
    draft.ParamIdx = output.OutputParamIdx;
    // The shortest decimal text lets an unchanged draft give back the same time shift when stored.
    draft.TimeShiftText = ShortestDecimalText(output.OutputTimeShift);
    draft.FileIdx = output.OutputFileIdx;
    draft.FunctionIdx = output.OutputFunctionIdx;
    draft.FormatIdx = output.OutputFormatIdx;
    return draft;
}

void StoreOutput(OutputDefinition& output, const OutputDraft& draft, int numberOfJobs,
                 const std::string& decimalSeparator) {
    output.OutputExportLocation = draft.Identification;
    output.OutputID = draft.LocationId;
    output.OutputParamIdx = draft.ParamIdx;
    output.OutputTimeShift = ParseDouble(draft.TimeShiftText, decimalSeparator);
    // An unset file or function index leaves the definition's current index as it is.
    if (draft.FileIdx) {
        output.OutputFileIdx = *draft.FileIdx;
    }
    if (draft.FunctionIdx) {
        output.OutputFunctionIdx = *draft.FunctionIdx;
    }
    output.OutputFormatIdx = draft.FormatIdx;
    // A positive job count recreates Values as numberOfJobs rows by one column; zero or less
    // leaves Values untouched.
    if (numberOfJobs > 0) {
        output.Values.Recreate(numberOfJobs, 1);
    }
}

}  // namespace vld
