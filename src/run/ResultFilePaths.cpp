/*
 * Derives the paths of a run's result files from the 1-based rows of the [Output Options] table.
 * The name-only form is placed in the base case directory, the full entry in a run's work
 * directory, and the per-output stem in the data path. An out-of-range row is reported by
 * OutputOptionFileName and silently skipped by WorkResultFiles.
 */
#include "run/ResultFilePaths.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "run/AppContext.h"
#include "services/ReportMessage.h"

namespace vld {

std::string OutputFileStem(const std::string& dataPath, const OutputDefinition& output) {
    return JoinPath(dataPath, SafeFileName(output.OutputExportLocation));
}

std::string OutputOptionFileName(AppContext& ctx, int row) {
    const std::vector<OutputOption>& options = ctx.Settings.OutputOptions;
    if (row < 1 || static_cast<std::size_t>(row) > options.size()) {
        ReportMessage(ctx.Messages,
                      "VldBatch.ini is out of date: requested output file (from xsd) not available",
                      MsgBox::Information, "", Level::Error, false);
        return "";
    }
    // The entry is a path relative to the work directory; only its last component names the file.
    const std::string& entry = options[static_cast<std::size_t>(row) - 1].File;
    // When there is no separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole
    // entry is used. "out\\run.his" gives "run.his".
    return entry.substr(entry.find_last_of("\\/") + 1);
}

std::string GetHisFileName(AppContext& ctx, int row) {
    std::string name = OutputOptionFileName(ctx, row);
    // An empty name stays empty, so callers never get the bare case directory as a file.
    return name.empty() ? "" : JoinPath(ctx.Environment.CurrentCase.CaseDir, name);
}

std::string WorkResultFile(const std::string& workDirectory, const OutputOption& option) {
    return JoinPath(workDirectory, option.File);
}

std::vector<std::string> WorkResultFiles(const std::string& workDirectory,
                                         const std::vector<OutputOption>& options,
                                         const std::vector<OutputDefinition>& outputs) {
    std::vector<std::string> files;
    for (const OutputDefinition& output : outputs) {
        const int row = output.OutputFileIdx;
        if (output.Deleted || row < 1 || static_cast<std::size_t>(row) > options.size()) {
            continue;
        }
        std::string file = WorkResultFile(workDirectory, options[static_cast<std::size_t>(row) - 1]);
        // A linear search keeps first-seen order; two outputs reading the same row yield one file.
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

}  // namespace vld
