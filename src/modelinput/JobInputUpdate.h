// Layer modelinput: the job input update and its writers, which rewrite a job's model input files. It
// uses casemanager and everything below.

#pragma once

namespace vld {

struct Reporter;
struct JobInputSettings;
struct BatchDefinition;
struct RainEventData;

// Rewrites the model input files of the batch's work directory (WorkDir) to the classes of one job,
// numbered from 1; tables converted from PI XML and the temporary table file go to the current directory
// (the case manager's work directory during a run). The files a job changes are held in memory and each
// written once, before the closing steps or a failure. True when every sub-parameter was written and the
// closing steps succeeded. rainEvent receives the rainfall event converted for this job, and is empty
// when the job converted none: the run takes its period from it.
bool UpdateDataFilesForCurrentJob(Reporter& messages, const JobInputSettings& settings,
                                  BatchDefinition& batch, int job, RainEventData& rainEvent);

}  // namespace vld
