/*
 * Builds ResultData blocks from stored output values for saving. FunctionOutputsBlock holds
 * function outputs as locations by jobs at one time. AllOutputsBlock uses locations by export
 * parameters for a single job, or locations by jobs otherwise, placed through FlippedPlacement.
 * SingleOutputBlock holds one location by jobs. NewBlock sizes the value array and gives nullopt
 * when InitValuesArray fails, in which case nothing is filled.
 */
#include "run/SavedOutputBlocks.h"

#include <algorithm>

#include "pi/PiSeriesWriter.h"
#include "results/ValueArrays.h"
#include "run/AppContext.h"
#include "run/OutputStorage.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Each title line is cut to at most this many characters.
constexpr std::size_t kTitleWidth = 40;

std::optional<ResultData> NewBlock(AppContext& ctx, std::vector<std::string> locations,
                                   std::vector<std::string> parameters, std::vector<Timestamp> times) {
    ResultData data;
    data.locations = std::move(locations);
    data.parameters = std::move(parameters);
    data.times = std::move(times);
    // When InitValuesArray fails, nullopt is returned; the callers' loops test the block first and
    // skip filling.
    if (!InitValuesArray(ctx.Messages, data.values, static_cast<int>(data.locations.size()),
                         static_cast<int>(data.parameters.size()), static_cast<int>(data.times.size()))) {
        return std::nullopt;
    }
    return data;
}

std::vector<std::string> JobParameterNames(const BatchDefinition& batch) {
    std::vector<std::string> names;
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        names.push_back(JobParameterName(batch, job));
    }
    return names;
}

void AddDistinct(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

// 1-based position of text in list; 1 when absent.
int PositionOf(const std::vector<std::string>& list, const std::string& text) {
    auto found = std::find(list.begin(), list.end(), text);
    // The fallback of 1 means an unknown name lands in the first row rather than out of range.
    return found == list.end() ? 1 : static_cast<int>(found - list.begin()) + 1;
}

// Places the outputs of the flipped layout into the block, skipping taken combinations.
class FlippedPlacement {
  public:
    FlippedPlacement(AppContext& ctx, const BatchDefinition& batch, ResultData& block,
                     std::vector<std::string>& duplicates)
        : ctx_(ctx), batch_(batch), block_(block), duplicates_(duplicates) {}

    void Place(int number, const OutputDefinition& output) {
        const std::string& location = output.OutputExportLocation;
        const std::string& parameter = output.OutputExportParameter;
        std::string key = PiExportKey(location, parameter);
        // The combination key is recorded only when the output is placed, so the first output with
        // that location and parameter wins and later ones are reported and skipped.
        if (std::find(duplicates_.begin(), duplicates_.end(), key) != duplicates_.end()) {
            ReportMessage(
                ctx_.Messages,
                "Output definition " + std::to_string(number) +
                    " will be skipped:\r\nCombination of Export location and parameter does already "
                    "exist in a previous output definition: " +
                    location + ", " + parameter,
                MsgBox::Information, "", Level::Warning, false);
            return;
        }
        duplicates_.push_back(std::move(key));
        const int l = PositionOf(block_.locations, location);
        // With one job the parameter axis holds export parameters; otherwise it holds jobs, and
        // every job row is filled.
        if (batch_.NumberOfJobs == 1) {
            PlaceOneJob(number, output, l, PositionOf(block_.parameters, parameter));
        } else {
            PlaceAllJobs(output, l);
        }
    }

  private:
    void PlaceOneJob(int number, const OutputDefinition& output, int l, int p) {
        // Only time 1 is checked for an earlier value; the warning is given but the values are
        // still overwritten.
        if (block_.values.at(l, p, 1) != kMissingValue) {
            ReportMessage(ctx_.Messages,
                          "Value was already stored before. Please check " + std::to_string(number) +
                              " for location " + output.OutputExportLocation + " and parameter " +
                              output.OutputExportParameter,
                          MsgBox::Information, "", Level::Error, false);
        }
        for (int t = 1; t <= block_.values.Times(); ++t) {
            block_.values.at(l, p, t) = StoredValue(output, 1, t);
        }
    }

    // Only the steps at which the output's time is the merged time.
    void PlaceAllJobs(const OutputDefinition& output, int l) {
        // Steps are limited to the shorter of the block's and the output's times. Steps whose time
        // differs from the block's time at the same position are left untouched.
        const int steps = std::min(block_.values.Times(), static_cast<int>(output.Times.size()));
        for (int t = 1; t <= steps; ++t) {
            if (output.Times[static_cast<std::size_t>(t) - 1] !=
                block_.times[static_cast<std::size_t>(t) - 1]) {
                continue;
            }
            for (int job = 1; job <= block_.values.Parameters(); ++job) {
                block_.values.at(l, job, t) = StoredValue(output, job, t);
            }
        }
    }

    AppContext& ctx_;
    const BatchDefinition& batch_;
    ResultData& block_;
    std::vector<std::string>& duplicates_;
};

}  // namespace

std::string JobParameterName(const BatchDefinition& batch, int job) {
    // An empty job name gives "Job 3"; a named job 3 called "Dry" gives "3. Dry".
    const std::string& name = batch.JobName[job];
    return name.empty() ? "Job " + std::to_string(job) : std::to_string(job) + ". " + name;
}

const OutputDefinition* FirstSavedOutput(const BatchDefinition& batch) {
    auto first = std::find_if(batch.Outputs.begin(), batch.Outputs.end(),
                              [](const OutputDefinition& output) { return !output.Deleted; });
    return first == batch.Outputs.end() ? nullptr : &*first;
}

TitleLines SaveTitles(const std::string& batchLine) {
    TitleLines titles{"Results of VELDO Batch Program", batchLine,
                      "Saved at " + DefaultDateTimeText(LocalNow())};
    for (std::string& title : titles) {
        // min keeps shorter titles unchanged and cuts longer ones to kTitleWidth.
        title.resize(std::min(title.size(), kTitleWidth));
    }
    return titles;
}

std::optional<ResultData> FunctionOutputsBlock(AppContext& ctx, const BatchDefinition& batch) {
    std::vector<const OutputDefinition*> functions;
    std::vector<std::string> locations;
    for (const OutputDefinition& output : batch.Outputs) {
        if (!output.Deleted && output.OutputFunctionIdx > 0) {
            functions.push_back(&output);
            locations.push_back(output.OutputExportLocation);
        }
    }
    std::optional<ResultData> block =
        NewBlock(ctx, std::move(locations), JobParameterNames(batch), {batch.FirstResultTime});
    // functions and locations were filled together, so location m belongs to functions[m-1].
    for (int m = 1; block && m <= block->values.Locations(); ++m) {
        for (int job = 1; job <= block->values.Parameters(); ++job) {
            block->values.at(m, job, 1) = StoredValue(*functions[static_cast<std::size_t>(m) - 1], job, 1);
        }
    }
    return block;
}

std::optional<ResultData> AllOutputsBlock(AppContext& ctx, BatchDefinition& batch,
                                          std::vector<std::string>& duplicates) {
    const OutputDefinition* first = FirstSavedOutput(batch);
    // The first non-deleted output's times become the time axis of the whole block.
    if (first == nullptr || first->Times.empty()) {
        ReportMessage(ctx.Messages, "No output available to save.\r\nOperation cancelled.",
                      MsgBox::Exclamation, "Warning:", Level::Warning, false);
        return std::nullopt;
    }
    std::vector<std::string> locations;
    std::vector<std::string> parameters;
    for (OutputDefinition& output : batch.Outputs) {
        if (output.Deleted) {
            continue;
        }
        if (batch.NumberOfJobs == 1) {
            if (output.OutputExportParameter.empty()) {
                // This writes "Job 1" into the batch's output definition itself, not only into the
                // block.
                output.OutputExportParameter = "Job 1";
            }
            AddDistinct(parameters, output.OutputExportParameter);
        }
        AddDistinct(locations, output.OutputExportLocation);
    }
    if (batch.NumberOfJobs != 1) {
        // With several jobs, the parameter axis holds the job names and the collected export
        // parameters are not used.
        parameters = JobParameterNames(batch);
    }
    std::optional<ResultData> block =
        NewBlock(ctx, std::move(locations), std::move(parameters), first->Times);
    if (block) {
        FlippedPlacement placement(ctx, batch, *block, duplicates);
        for (std::size_t c = 0; c < batch.Outputs.size(); ++c) {
            if (!batch.Outputs[c].Deleted) {
                placement.Place(static_cast<int>(c) + 1, batch.Outputs[c]);
            }
        }
    }
    return block;
}

std::optional<ResultData> SingleOutputBlock(AppContext& ctx, const BatchDefinition& batch,
                                            const OutputDefinition& output) {
    std::vector<std::string> jobs;
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        // Labels are always "Job n" here, ignoring JobName, unlike JobParameterNames.
        jobs.push_back("Job " + std::to_string(job));
    }
    std::optional<ResultData> block =
        NewBlock(ctx, {output.OutputExportLocation}, std::move(jobs), output.Times);
    for (int job = 1; block && job <= block->values.Parameters(); ++job) {
        for (int t = 1; t <= block->values.Times(); ++t) {
            block->values.at(1, job, t) = StoredValue(output, job, t);
        }
    }
    return block;
}

}  // namespace vld
