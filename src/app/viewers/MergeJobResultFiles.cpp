/*
 * Merges several jobs' result files into one file, in which each job's first parameter becomes one
 * parameter of the target. MergeJobResultFiles reads the files in order with one ResultFileObject
 * and takes the locations and times from the first file. It checks the counts of every later file
 * against those, copies all values into one block, and only then writes the target. A bad file
 * therefore stops the merge before anything is written.
 */
#include "app/viewers/MergeJobResultFiles.h"

#include "base/DateTime.h"
#include "platform/ProcessEnvironment.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

void Report(Reporter& messages, const std::string& text, int buttons = MsgBox::Information,
            bool flush = true) {
    ReportMessage(messages, text, buttons, "", Level::Info, flush);
}

// The first parameter of a job's file, with the file's locations and times; false after a report
// when the file cannot be read or has no locations or parameters.
bool ReadFirstParameter(Reporter& messages, ResultFileObject& results, const JobResultFile& job,
                        ResultData& data) {
    std::vector<std::string> parameters;
    // The file is closed whichever step failed, and only after that is the code judged.
    int code = results.Open(job.file, job.file);
    if (code == ResultCode::Ok) {
        code = results.GetParameters(job.file, parameters);
    }
    if (code == ResultCode::Ok && !parameters.empty()) {
        // The selection names only the first parameter; the other two lists are left empty.
        code = results.GetData(job.file, {{}, {parameters.front()}, {}}, data);
    }
    results.Close(job.file);
    if (code != ResultCode::Ok || parameters.empty()) {
        Report(messages, "Results file of job " + std::to_string(job.job) + " can not be read: " + job.file);
        return false;
    }
    return true;
}

// Puts the first parameter of data into the merged block as parameter `parameter` (1-based).
void CopyFirstParameter(const ResultData& data, int parameter, ResultData& merged) {
    // A step's values are stored location by location, with all parameters of one location side by
    // side. With 3 jobs, job 2's value at location 2 goes to index 2*3+2-1 = 7. Its source is the
    // first parameter of that location in data, at 2*stride.
    const int locations = merged.values.Locations();
    const int jobs = merged.values.Parameters();
    const int stride = data.values.Parameters();  // duplicate names may select more than one
    for (int step = 1; step <= merged.values.Times(); ++step) {
        const std::span<const float> from = data.values.Step(step);
        const std::span<float> to = merged.values.Step(step);
        for (int location = 0; location < locations; ++location) {
            to[static_cast<std::size_t>(location * jobs + parameter - 1)] =
                from[static_cast<std::size_t>(location * stride)];
        }
    }
}

bool SameCounts(Reporter& messages, const ResultData& data, const ResultData& merged, const std::string& file,
                const std::string& previous) {
    // Only the counts are compared. Files with the same counts but different location names or
    // times are merged without a report.
    if (data.locations.size() != merged.locations.size()) {
        Report(messages, "Results files for all selected jobs should have equal number of locations: " +
                             file + " " + previous);
        return false;
    }
    if (data.times.size() != merged.times.size()) {
        Report(messages, "Results files for all selected jobs should have equal number of timesteps: " +
                             file + " " + previous);
        return false;
    }
    return true;
}

bool WriteMerged(Reporter& messages, const ResultData& merged, const std::string& target) {
    ResultFileObject results;
    const TitleLines titles{"This is merged his file containing water levels",
                            "It has been created on " + DefaultDateTimeText(LocalNow()),
                            "by " + UserNameOfEnvironment()};
    // A failed PutData returns false before Flush and Close are reached.
    if (results.PutData(target, merged, titles) != ResultCode::Ok) {
        Report(messages, "Function call PutData unsuccessful.", MsgBox::Information, false);
        return false;
    }
    std::vector<Timestamp> times;
    // A failed GetTime is only reported. The target is still flushed, closed and counted as
    // written.
    if (results.GetTime(target, times) != ResultCode::Ok) {
        Report(messages, "Function call GetTime unsuccessful.", MsgBox::OkOnly, false);
    }
    results.Flush(target);
    results.Close(target);
    return true;
}

}  // namespace

std::string UserNameOfEnvironment() {
    // The first non-empty variable wins; the result is empty when none of the three is set.
    for (const char* name : {"USERNAME", "USER", "LOGNAME"}) {
        if (std::string user = platform::EnvironmentVariable(name); !user.empty()) {
            return user;
        }
    }
    return "";
}

bool MergeJobResultFiles(Reporter& messages, const std::vector<JobResultFile>& jobs,
                         const std::string& target) {
    // An empty job list writes nothing and reports nothing.
    if (jobs.empty()) {
        return false;
    }
    ResultFileObject results;
    ResultData data;
    ResultData merged;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!ReadFirstParameter(messages, results, jobs[i], data)) {
            return false;
        }
        // The first file sets the shape. With 4 jobs, 100 locations and 50 times, the block
        // becomes 100 by 4 by 50, and the labels come from all jobs, not only from those read so
        // far.
        if (i == 0) {
            std::vector<std::string> labels;
            for (const JobResultFile& job : jobs) {
                labels.push_back(job.label);
            }
            // Every value is copied in below, so the block is not filled first.
            merged.locations = std::move(data.locations);
            merged.parameters = std::move(labels);
            merged.times = std::move(data.times);
            merged.values.Reshape(static_cast<int>(merged.locations.size()), static_cast<int>(jobs.size()),
                                  static_cast<int>(merged.times.size()));
        } else if (!SameCounts(messages, data, merged, jobs[i].file, jobs[i - 1].file)) {
            return false;
        }
        // Job i fills parameter i + 1, which keeps the order of the labels.
        CopyFirstParameter(data, static_cast<int>(i) + 1, merged);
    }
    return WriteMerged(messages, merged, target);
}

}  // namespace vld
