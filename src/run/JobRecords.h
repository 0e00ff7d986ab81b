#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"

namespace vld {

struct BatchDefinition;

// What a finished job leaves next to its store folder, so an interrupted run can go on where it stopped:
// "Job00003.values" with the values the job collected, then "Job00003.done", the marker, which holds a
// hash of the batch file the job ran with. Both are written whole (a temporary file renamed), the
// marker last, so a marker always stands for a complete values file.
//
// The values file is text, one item a line:
//   VldBatch job record 1
//   job 3
//   firstresulttime <seconds>         the batch's time of the last collected statistic
//   period <start> <end>              only when a rainfall event gave the job its simulated period
//   output <n>                        per output of the batch, in its order, either this block:
//   file <path>                         the output file and ...
//   hisfile <path>                      ... the result file the output is saved to
//   times <count> <seconds> ...         the output's time steps as they stood after the job
//   values <count> <value> ...          the job's row, shortest text that reads back to the same float
//   output <n> none                   or this line, for an output the job holds no row of
//   end
namespace JobRecord {

// A hash of the batch file's bytes (16 hexadecimal digits); empty when the file cannot be read.
std::string BatchFileHash(const std::string& batchFile);

// Removes the job's record, marker first.
void Remove(const std::string& dataPath, int job);

// The period a rainfall event gave the job: the exports after the jobs take the last job's.
struct SimulatedPeriod {
    Timestamp start = 0;
    Timestamp end = 0;
    bool operator==(const SimulatedPeriod&) const = default;
};

// Writes the job's record from the batch's outputs; false, with error set, when it cannot be written.
bool Write(const BatchDefinition& batch, int job, const std::string& batchHash,
           const std::optional<SimulatedPeriod>& period, std::string& error);

enum class State {
    Absent,      // no marker, or no values file beside it
    Present,     // a marker of this batch file, with its values file
    OtherBatch,  // a marker written with another batch file
};
State Find(const std::string& dataPath, int job, const std::string& batchHash);

// Takes the job's row, and what the job set, into the batch's outputs, and gives the job's period;
// false when the values file is missing or does not read, leaving the batch as it was.
bool Load(BatchDefinition& batch, int job, std::optional<SimulatedPeriod>& period);

}  // namespace JobRecord

}  // namespace vld
