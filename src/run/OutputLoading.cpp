/*
 * Loads a finished batch's results into its outputs and the job grid. The merged result file holds
 * one value per job for each function output, and separate files hold a time series for each
 * time-series output. LoadUserDefinedOutput works only when output was stored in one file. It
 * loads the merged file first, then the separate files, and sets ResultsPresent only when both
 * succeed. Each file is opened and closed through the same short lowercase path, and a busy cursor
 * shows for the whole load.
 */
#include "run/OutputLoading.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "platform/ShortPath.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "results/ValueArrays.h"
#include "run/AppContext.h"
#include "run/OutputGridCell.h"
#include "run/ResultFilePaths.h"
#include "services/BatchErrors.h"
#include "services/BusyCursor.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

void Report(AppContext& ctx, const std::string& text) {
    ReportMessage(ctx.Messages, text, MsgBox::Information, "", Level::Error, false);
}

int FunctionOutputCount(const BatchDefinition& batch) {
    // Function outputs are those with OutputFunctionIdx above 0; each is a location in the merged
    // file.
    return static_cast<int>(
        std::count_if(batch.Outputs.begin(), batch.Outputs.end(),
                      [](const OutputDefinition& output) { return output.OutputFunctionIdx > 0; }));
}

class OutputLoader {
  public:
    OutputLoader(AppContext& ctx, BatchDefinition& batch, ResultFileObject& results)
        : ctx_(ctx), batch_(batch), results_(results) {}

    // The merged file of the function outputs: one location per function output, one parameter per
    // job, one time. False, after the report, when it is missing, of another shape or unreadable.
    bool LoadMergedFile() {
        // The short lowercase path is the key used for Open, Files and Close alike.
        const std::string path = platform::ToShortLowerPath(batch_.ResultsHisFile);
        results_.Open("", path);
        // Close runs whether the check or the read fails, so the file is never left open.
        bool loaded = CheckMergedFile(path) && ReadMergedFile(path);
        results_.Close(path);
        return loaded;
    }

    // The per-output files of the time-series outputs. False when one could not be read.
    bool LoadOutputFiles() {
        for (std::size_t i = 0; i < batch_.Outputs.size(); ++i) {
            OutputDefinition& output = batch_.Outputs[i];
            // Only time-series outputs load here, stopping at the first unreadable file. The index
            // is 1-based, as the grid column needs.
            if (output.OutputFunctionIdx == 0 && !LoadOutputFile(static_cast<int>(i) + 1, output)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool CheckMergedFile(const std::string& path) {
        if (!results_.Files(path).Exists) {
            Report(ctx_, "No Hisfile with results found: " + batch_.ResultsHisFile);
            return false;
        }
        std::vector<std::string> names;
        // The same names vector is reused for the parameter names below.
        if (results_.GetLocations(path, {}, names) != ResultCode::Ok ||
            static_cast<int>(names.size()) != FunctionOutputCount(batch_)) {
            Report(ctx_, "Not all output locations are read from the hisfile.");
            return false;
        }
        if (results_.GetParameters(path, names) != ResultCode::Ok ||
            static_cast<int>(names.size()) != batch_.NumberOfJobs) {
            Report(ctx_, "Not all jobs are read from the hisfile.");
            return false;
        }
        std::vector<Timestamp> times;
        if (results_.GetTime(path, times) != ResultCode::Ok || times.size() != 1) {
            Report(ctx_, "There are more timesteps in the hisfile, which is strange.");
            return false;
        }
        // FirstResultTime is set before the data are read, so it stays set even when the read then
        // fails.
        batch_.FirstResultTime = times.front();
        return true;
    }

    bool ReadMergedFile(const std::string& path) {
        ResultData data;
        if (results_.GetAllData(path, data) != ResultCode::Ok) {
            Report(ctx_, "The data can not be read from the hisfile " + path);
            return false;
        }
        for (std::size_t i = 0; i < batch_.Outputs.size(); ++i) {
            OutputDefinition& output = batch_.Outputs[i];
            if (output.OutputFunctionIdx > 0) {
                ShowFunctionValues(static_cast<int>(i) + 1, output, data);
            }
        }
        return true;
    }

    void ShowFunctionValues(int index, OutputDefinition& output, const ResultData& data) {
        // The output's row is found by matching OutputExportLocation against the merged file's
        // location names.
        const int location = GetItemFromStringArray(data.locations, output.OutputExportLocation);
        // Each output gets a jobs-by-1 table, one value per job.
        output.Values.Recreate(batch_.NumberOfJobs, 1);
        for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
            output.Values(job, 1) = data.values.at(location, job, 1);
            ShowOutputGridCell(ctx_, batch_, job, index, GridValueText(output.Values(job, 1)));
        }
    }

    bool LoadOutputFile(int index, OutputDefinition& output) {
        // OutputHisFile is set before the existence check, so it names the file even when the file
        // is missing.
        output.OutputHisFile = OutputFileStem(batch_.DataPath, output) + ".his";
        const std::string& file = output.OutputHisFile;
        const std::string path = platform::ToShortLowerPath(file);
        results_.Open("", path);
        if (!results_.Files(path).Exists) {
            results_.Close(path);
            Report(ctx_, "ResultsFile " + file + " does not exist.");
            // A missing file is reported but does not stop the load; that output keeps its earlier
            // Times and Values.
            return true;
        }
        ResultData data;
        int code = results_.GetAllData(path, data);
        results_.Close(path);
        if (code != ResultCode::Ok) {
            Report(ctx_,
                   "ResultsFile " + file + " can not be read.\r\nError number: " + std::to_string(code));
            return false;
        }
        if (static_cast<int>(data.parameters.size()) != batch_.NumberOfJobs || data.locations.size() != 1) {
            // A shape mismatch is reported only; StoreSeries then fills jobs the file lacks with
            // missing values.
            Report(ctx_, "ResultsFile " + file + " contains incorrect number of locations or parameters.");
        }
        StoreSeries(output, data);
        for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
            // The grid shows the result file's name in every job's cell instead of values.
            ShowOutputGridCell(ctx_, batch_, job, index, file);
        }
        return true;
    }

    // The series of each job from the file's parameter of that job; missing where the file has none.
    void StoreSeries(OutputDefinition& output, const ResultData& data) {
        const int steps = static_cast<int>(data.times.size());
        // With no location the file counts as holding no jobs. For example, 5 jobs and a file of 3
        // parameters leave jobs 4 and 5 at kMissingValue for every step.
        const int jobsInFile = data.values.Locations() < 1 ? 0 : data.values.Parameters();
        output.Times = data.times;
        output.Values.Recreate(batch_.NumberOfJobs, steps);
        for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
            for (int step = 1; step <= steps; ++step) {
                output.Values(job, step) = job <= jobsInFile ? data.values.at(1, job, step) : kMissingValue;
            }
        }
    }

    AppContext& ctx_;
    BatchDefinition& batch_;
    ResultFileObject& results_;
};

}  // namespace

bool LoadUserDefinedOutput(AppContext& ctx, BatchDefinition& batch, ResultFileObject& results) {
    // The merged file exists only when output went to one file, so without that setting nothing is
    // loaded.
    if (!batch.StoreOutputInOneFile) {
        ReportMessage(ctx.Messages, "Data can not be read as it is not stored in one single file.",
                      MsgBox::Information, "", Level::Info, false);
        return false;
    }
    try {
        BusyCursor busy(*ctx.Observer);
        OutputLoader loader(ctx, batch, results);
        // Time-series files are read only after the merged file loaded.
        if (!loader.LoadMergedFile() || !loader.LoadOutputFiles()) {
            return false;
        }
        // ResultsPresent is set only when both stages succeed; a failure leaves it as it was.
        batch.ResultsPresent = true;
        return true;
    } catch (...) {
        ReportMessage(ctx.Messages,
                      ProcedureErrorText(CurrentFailure(), "mnuBatchLoad_Click of Form frmMain"),
                      MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

}  // namespace vld
