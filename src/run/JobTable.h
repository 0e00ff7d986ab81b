#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;

// Writes the job table next to the batch's data: DataPath + separator + the last folder of DataPath +
// "_par.csv" (kept in ParInfoFile), with the class value every job used per sub-parameter and, after
// an empty line, the modification times of the files the jobs used. Relative file names are taken in
// the case manager's work directory, like a run takes them.
void Write_ParameterSettings(AppContext& ctx, BatchDefinition& batch);

}  // namespace vld
