#pragma once

#include <functional>
#include <string>

namespace vld {

struct JobUpdate;
struct Reporter;

// The meteo writers' steps around the case registry.

// "Converted ..." and "Set case registry ..." lines: information at level 4, not flushed.
void ReportMeteoStep(Reporter& messages, const std::string& text);

// Points the alias at file through the job's case manager; true without one. False, after the case
// manager's report, when the alias cannot be set.
bool RegisterCaseFile(JobUpdate& update, const std::string& alias, const std::string& file);

// The file the case registers under alias; empty, without a report, when the case manager is not in
// use or the case has no such role.
std::string RegisteredCaseFile(JobUpdate& update, const std::string& alias);

// Runs a writer; an unexpected failure is reported as "Error " + number + " (" + description + ") in
// procedure " + procedure (information icon, level 3) and gives false.
bool RunWriterReported(JobUpdate& update, const std::string& procedure, const std::function<bool()>& body);

// Whether the class file to convert exists; reports it at level 1 when not.
bool MeteoSourceExists(JobUpdate& update, const std::string& file);

}  // namespace vld
