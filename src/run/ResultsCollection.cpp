/*
 * Collects one job's outputs after its simulation. GetAndStoreResults makes a ResultsCollector and
 * calls Collect for each non-deleted output with its 1-based number. Collect resolves the result
 * file (opening each path once), checks the parameter index, looks up the output's single location
 * and optionally drops leading times. It then reads the series and stores either the whole series
 * or a time-series function value in the output, showing the grid cell. Buffers data_ and
 * function_ are reused across outputs, and any exception stops the remaining outputs and is
 * reported once.
 */
#include "run/ResultsCollection.h"

#include <algorithm>
#include <unordered_set>

#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "results/RunTsrFunction.h"
#include "run/AppContext.h"
#include "run/OutputGridCell.h"
#include "run/OutputStorage.h"
#include "run/ResultFilePaths.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Converts OutputTimeShift, given in days, into the unit of the timestamp differences it is
// compared with.
constexpr double kSecondsPerDay = 86400.0;

void Report(AppContext& ctx, const std::string& text, int buttons, int level, const std::string& title = "") {
    ReportMessage(ctx.Messages, text, buttons, title, level, false);
}

// Collects the outputs of one job. Each result file is opened once and kept open, with its ids and
// times read once, however many outputs read from it.
class ResultsCollector {
  public:
    ResultsCollector(AppContext& ctx, BatchDefinition& batch, int job)
        : ctx_(ctx), batch_(batch), job_(job), workDirectory_(platform::CurrentDirectory()) {
        // Files stay open so that later outputs reading the same file do not reopen it.
        results_.KeepFilesOpen = true;
    }

    void Collect(int index, OutputDefinition& output) {
        const std::string path = ResultPath(output.OutputFileIdx);
        std::vector<std::string> parameters;
        // A parameter index beyond the file's list is reported and the output is skipped. A zero
        // or negative index passes here and is raised to 1 below.
        if (results_.GetParameters(path, parameters) != ResultCode::Ok ||
            static_cast<int>(parameters.size()) < output.OutputParamIdx) {
            Report(ctx_,
                   "Output parameter for location " + std::to_string(index) + "'" + output.OutputID +
                       "' does not exist in file " + path,
                   MsgBox::Information, Level::Error);
            return;
        }
        output.OutputParamIdx = std::max(output.OutputParamIdx, 1);
        // One location and one parameter, so the values read are at(1, 1, t).
        ResultFilter filter{{output.OutputID}, {parameters.at(output.OutputParamIdx - 1)}, {}};
        std::vector<std::string> locations;
        int code = results_.GetLocations(path, filter.locations, locations);
        std::vector<Timestamp> times;
        // Times are read whatever the location lookup returned, so a missing series still gets the
        // file's time axis for its job row.
        results_.GetTime(path, times);
        // Exactly one matching location is required; none or several lead to the missing-values
        // path.
        if (code != ResultCode::Ok || locations.size() != 1) {
            StoreMissingSeries(index, output, path, times);
            return;
        }
        // The time filter is set only when the series was shortened; otherwise it stays empty.
        if (ShiftStart(output, times)) {
            filter.times = std::move(times);
        }
        Read(path, filter);
        PrepareJobRow(output, batch_.NumberOfJobs, job_, data_.times);
        if (output.OutputFunctionIdx == 0) {
            StoreSeries(index, output);
        } else {
            StoreFunctionValue(index, output);
        }
    }

  private:
    // The result file of an [Output Options] row in the work directory of the run; opened on first use.
    std::string ResultPath(int row) {
        const std::vector<OutputOption>& options = ctx_.Settings.OutputOptions;
        if (row < 1 || static_cast<std::size_t>(row) > options.size()) {
            // The thrown Failure is caught in GetAndStoreResults, which cancels the remaining
            // outputs of the job.
            throw Failure(9, "Subscript out of range");
        }
        std::string path = WorkResultFile(workDirectory_, options[static_cast<std::size_t>(row) - 1]);
        // insert reports true only for a new path, so Open runs once per file for this job.
        if (opened_.insert(path).second) {
            results_.Open(path, path);
        }
        return path;
    }

    void StoreMissingSeries(int index, OutputDefinition& output, const std::string& path,
                            const std::vector<Timestamp>& times) {
        const std::string number = std::to_string(index);
        Report(ctx_,
               "Output definition" + number + " location ID '" + output.OutputID +
                   "' does not exist in file " + path,
               MsgBox::Information, Level::Warning);
        Report(ctx_,
               "Output definition" + number + ": missing values are exported for location " +
                   output.OutputID + " and parameter " + output.OutputExportParameter,
               MsgBox::Information, Level::Warning);
        // The row is prepared with the file's times, but no value is written into it.
        PrepareJobRow(output, batch_.NumberOfJobs, job_, times);
    }

    // Drops the times before the output's time shift. True when the series was shortened.
    bool ShiftStart(const OutputDefinition& output, std::vector<Timestamp>& times) {
        if (output.OutputTimeShift <= 0) {
            return false;
        }
        // Example: a shift of 0.5 days is 43200 seconds; with hourly times from 0, the first kept
        // time is 43200, and the twelve times before it are erased.
        const double shift = output.OutputTimeShift * kSecondsPerDay;
        // A shift as long as or longer than the whole span would leave nothing, so it is reported
        // and the full series is kept.
        if (times.empty() || shift >= static_cast<double>(times.back() - times.front())) {
            Report(ctx_, "Required timeshift not possible for output location " + output.OutputID,
                   MsgBox::Information, Level::Info);
            return false;
        }
        const Timestamp first = times.front();
        auto start = std::find_if(times.begin(), times.end(),
                                  [&](Timestamp t) { return static_cast<double>(t - first) >= shift; });
        times.erase(times.begin(), start);
        return true;
    }

    void Read(const std::string& path, const ResultFilter& filter) {
        int code = results_.GetData(path, filter, data_);
        if (code != ResultCode::Ok) {
            Report(ctx_, "Error reading results from hisfile: " + std::to_string(code) + "\r\n" + path,
                   MsgBox::Exclamation, Level::Info, "Error:");
        }
        // When nothing was read, clearing the times makes PrepareJobRow and StoreSeries handle
        // zero steps.
        if (data_.values.Locations() < 1 || data_.values.Parameters() < 1) {
            data_.times.clear();  // nothing was read: no steps to store
        }
    }

    void StoreSeries(int index, OutputDefinition& output) {
        for (int step = 1; step <= static_cast<int>(data_.times.size()); ++step) {
            output.Values(job_, step) = data_.values.at(1, 1, step);
        }
        output.OutputFile = OutputFileStem(batch_.DataPath, output);
        output.OutputHisFile = output.OutputFile + ".his";
        // Format 2 is XML, 1 is PRN and 0 is the HIS file itself; any other index leaves the stem
        // without an extension.
        if (output.OutputFormatIdx == 2) {
            output.OutputFile += ".xml";
        } else if (output.OutputFormatIdx == 1) {
            output.OutputFile += ".prn";
        } else if (output.OutputFormatIdx == 0) {
            output.OutputFile = output.OutputHisFile;
        }
        ShowOutputGridCell(ctx_, batch_, job_, index, output.OutputHisFile);
    }

    void StoreFunctionValue(int index, OutputDefinition& output) {
        std::string errorText;
        int code = RunTsrFunction(ctx_.Messages, output.OutputFunctionIdx, data_, function_, errorText);
        if (code != 0) {
            Report(ctx_,
                   "Error when calling TSRFUN with function " + std::to_string(output.OutputFunctionIdx) +
                       "\r\nError code = " + std::to_string(code),
                   MsgBox::Exclamation, Level::Info);
            return;
        }
        const ValueBlock& result = function_.values;
        // No value is written when the function gave nothing or the series had no times.
        if (result.Locations() < 1 || result.Parameters() < 1 || result.Times() < 1 || data_.times.empty()) {
            return;  // an empty series has no statistic: the job keeps its missing value
        }
        const float value = result.at(1, 1, 1);
        output.Values(job_, 1) = value;
        // The function value's cell is shown only outside batch mode, whereas a series always
        // shows its HIS file name.
        if (!ctx_.Messages.BatchMode) {
            ShowOutputGridCell(ctx_, batch_, job_, index, GridValueText(value));
        }
        // Records the first time of the series read; FunctionOutputsBlock uses it as the single
        // time of the saved function values.
        batch_.FirstResultTime = data_.times.front();
    }

    AppContext& ctx_;
    BatchDefinition& batch_;
    const int job_;
    const std::string workDirectory_;
    ResultFileObject results_;
    std::unordered_set<std::string> opened_;
    ResultData data_;      // reused from output to output
    ResultData function_;  // idem
};

}  // namespace

bool GetAndStoreResults(AppContext& ctx, BatchDefinition& batch, int job) {
    try {
        ResultsCollector collector(ctx, batch, job);
        for (std::size_t i = 0; i < batch.Outputs.size(); ++i) {
            if (!batch.Outputs[i].Deleted) {
                // The output's 1-based position in the full list, deleted ones included, numbers
                // it in messages.
                collector.Collect(static_cast<int>(i) + 1, batch.Outputs[i]);
            }
        }
        return true;
    } catch (...) {
        ReportMessage(
            ctx.Messages,
            "Error in GetAndStoreResults: " + CurrentFailure().description() + "\r\nOperation cancelled",
            MsgBox::Exclamation, "", Level::Info, false);
        return false;
    }
}

}  // namespace vld
