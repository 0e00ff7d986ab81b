#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// The restart writers of a job's update. They work on disk: they copy restart files into the work
// directory, point the case registry at them and record the choice in the case's settings files. Each
// checks its restart files before it changes anything, and fails when a copy, an alias or a settings
// key cannot be written, so a job never starts from its initial conditions without saying so.

// "RSRR_IN.#" = the class value; [Options] RestartIn of kesto_3b.ini set to true.
bool WriteRRrestart(JobUpdate& update, const std::string& value);

// The class value names the restart without extension; its ".rdf" and ".rda" are copied into the work
// directory when they lie elsewhere, "RESA_IN.#" and "RESB_IN.#" name the source files and [Restart]
// RES_SELECTED of settings.dat the base name. "1dlevels-in.xyz" is removed from the run's case-manager
// work directory and copied there from the restart's directory when that holds one.
bool WriteFlowRestart(JobUpdate& update, const std::string& value);

// As the flow restart with ".ovl", "RSOVLIN.#" and [Restart] RSOVLIN.
bool WriteOVLRestart(JobUpdate& update, const std::string& value);

// The class value is the restart file; it is copied into the work directory when it lies elsewhere,
// and the alias ("RSDWQIN.#", "2RSDWQI.#") names the copy; [Restart] RESWQ_IN or RES2DWQ_IN the base
// name.
bool WriteWQ1DRestart(JobUpdate& update, const std::string& value);
bool WriteWQ2DRestart(JobUpdate& update, const std::string& value);

}  // namespace vld
