#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// The writers of the rainfall-shaped meteo inputs. Each takes a class value (a file), converts a PRN
// table or PI file into the suite's event format in the current directory, and points the case's
// alias at the file; a failed conversion, a file of an extension that cannot be converted, or an alias
// that cannot be set fails the writer, after a report.

// "EVENT.#": a .bui or .rks file is registered as it is; a .prn or .xml file becomes base name + ".bui".
// The event converted here is the job's (update.rainEvent): it gives the run's period.
bool WriteMeteoEventFile(JobUpdate& update, const std::string& value, int skipTimesteps);

// "TEMP.#": a .tmp file is registered as it is; a .prn or .xml file becomes base name + ".tmp".
bool WriteMeteo_RR_TemperatureFile(JobUpdate& update, const std::string& value, int skipTimesteps);

// Converts a PI file into base name + ".rnf": in the current directory and registered under "RNFF.#"
// when the case has that role; otherwise beside the case's event file ("EVENT.#", an existing file kept
// as name + ".bak") or, without one, in the current directory, and not registered.
bool WriteRunoffRnfFile(JobUpdate& update, const std::string& value);

}  // namespace vld
