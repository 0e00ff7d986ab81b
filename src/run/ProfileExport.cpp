/*
 * Exports longitudinal profiles to a PI XML file. CreateLongProfile first checks that the output
 * has profiles and that each has points. WriteProfiles then opens a PiTextFile, and for each
 * profile reads its points' values from that profile's result file through CollectProfileOutput
 * and ReadPoints into one reused ProfileValues. WriteProfile writes each profile's header lines
 * and one event per time step. Any read failure is reported and returns false before Commit is
 * reached, and exceptions are caught in the two public functions and reported as procedure errors.
 */
#include "run/ProfileExport.h"

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/XmlText.h"
#include "batch/BatchRecords.h"
#include "pi/PiAttributeText.h"
#include "pi/PiSeriesWriter.h"
#include "pi/PiTextFile.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Reports the text followed by the file name as an error and returns false, so callers can return
// its result directly.
bool Fatal(Reporter& messages, const std::string& text, const std::string& resultFile) {
    ReportMessage(messages, "Fatal error in CreateLongProfile, " + text + resultFile, MsgBox::Information, "",
                  Level::Error, true);
    return false;
}

// The parameter as the file names it; empty when the file has none of that name.
std::string FileParameterName(const std::vector<std::string>& parameters, const std::string& parameterId) {
    // The match ignores letter case and the first match wins; the file's own spelling is returned
    // so the data request uses the name exactly as the file has it.
    const auto found = std::find_if(parameters.begin(), parameters.end(), [&](const std::string& name) {
        return EqualsIgnoreCase(name, parameterId);
    });
    return found == parameters.end() ? "" : *found;
}

// The steps depend on each other: the parameter must be resolved against the file's names before
// the filter is built, and the points are mapped to positions only after the data is read.
bool ReadPoints(Reporter& messages, const std::vector<VeldoPoint>& points, ProfileValues& values,
                const std::string& resultFile, const std::string& parameterId) {
    if (!FileExists(resultFile)) {
        return Fatal(messages, "Filename not found: ", resultFile);
    }
    ResultFileObject results;
    results.Open(resultFile, resultFile);
    std::vector<std::string> parameters;
    if (results.GetParameters(resultFile, parameters) != ResultCode::Ok) {
        return Fatal(messages, "could not read required data from file: ", resultFile);
    }
    const std::string parameter = FileParameterName(parameters, parameterId);
    if (parameter.empty()) {
        return Fatal(messages, "parameter ID '" + parameterId + "' found in file: ", resultFile);
    }
    // The filter starts with no locations, only the resolved parameter and no times list; the
    // points' location ids are appended next.
    ResultFilter filter{{}, {parameter}, {}};
    for (const VeldoPoint& point : points) {
        filter.locations.push_back(point.VeldoLocationID);
    }
    ResultData& data = values.data;
    // The result code picks the message: a missing parameter and a missing location each get their
    // own text, and any other failure gets the generic one.
    if (const int code = results.GetData(resultFile, filter, data); code != ResultCode::Ok) {
        return Fatal(messages,
                     code == ResultCode::NoParameter  ? "not all defined parameters found in file: "
                     : code == ResultCode::NoLocation ? "not all defined locations found in file: "
                                                      : "could not read required data from file: ",
                     resultFile);
    }
    // Points go to their values by location id, whatever order the profile lists them in.
    values.locationOfPoint.clear();
    for (const VeldoPoint& point : points) {
        const auto found = std::find(data.locations.begin(), data.locations.end(), point.VeldoLocationID);
        if (found == data.locations.end()) {
            return Fatal(messages, "not all defined locations found in file: ", resultFile);
        }
        // Stores a 1-based position, for the location index of data.values.at. For example, with
        // read locations {"A","B","C"} and a point whose id is "C", found minus begin is 2, so 3
        // is stored.
        values.locationOfPoint.push_back(static_cast<int>(found - data.locations.begin()) + 1);
    }
    // This check guarantees that WriteProfile can take the front and back of the times without
    // testing for empty.
    if (data.times.empty()) {
        return Fatal(messages, "no time steps found in file: ", resultFile);
    }
    return true;
}

// A positive equidistant step is written as a multiplier of seconds, so a step of 3600 gives
// multiplier="3600". Any other result marks the series as nonequidistant.
std::string TimeStepLine(const std::vector<Timestamp>& times) {
    const Timestamp step = EquidistantStep(times);
    return step > 0 ? "    <timeStep multiplier=\"" + std::to_string(step) + "\" unit=\"second\" />"
                    : "    <timeStep unit=\"nonequidistant\" />";
}

// A value as written: the format's values are finite numbers, so NaN and infinity are missing.
std::string ValueText(float value) {
    return FormatShortSingle(std::isfinite(value) ? value : kMissingValue);
}

// The label prefix of each point is built once and reused at every time step. Only the value and
// the closing quote differ per event.
void WriteProfile(PiTextFile& file, const Profile& profile, const ProfileValues& values) {
    const ResultData& data = values.data;
    file.Line("    <locationId>" + EscapeXmlText(profile.LocationId) + "</locationId>");
    file.Line("    <parameterId>" + EscapeXmlText(profile.ParameterId) + "</parameterId>");
    file.Line(TimeStepLine(data.times));
    file.Line("    <startDate " + FormatPIDateTime(data.times.front()) + " />");
    file.Line("    <endDate " + FormatPIDateTime(data.times.back()) + " />");
    std::vector<std::string> starts;
    for (const VeldoPoint& point : profile.VeldoPoints) {
        starts.push_back("      <xdata label=\"" + EscapeXmlText(point.ExportLabel) + "\" value=\"");
    }
    std::string event;
    // k is 1-based because values.at takes 1-based time indices. The parameter index is always 1
    // because the filter asked for a single parameter.
    for (int k = 1; k <= static_cast<int>(data.times.size()); ++k) {
        // assign resets the event text while keeping its buffer, so one string serves every time
        // step.
        event.assign("    <event ").append(FormatPIDateTime(data.times[k - 1])).append(" >\n");
        for (std::size_t i = 0; i < starts.size(); ++i) {
            event.append(starts[i])
                .append(ValueText(data.values.at(values.locationOfPoint[i], 1, k)))
                .append("\"/>\n");
        }
        event.append("    </event>");
        file.Line(event);
    }
}

bool WriteProfiles(Reporter& messages, const LongitudinalProfileOutput& output,
                   const ProfileSources& sources) {
    // A relative output file name is resolved against Maindir.
    const std::string path = ResolveRelativePath(output.OutputFileName, sources.Maindir);
    PiTextFile file(messages, path);
    file.StartDocument("Profiles", messages.PiNamespace, "pi_profiles.xsd", output.GeoDatum, output.TimeZone);
    ProfileValues values;
    for (const Profile& profile : output.Profiles) {
        file.Line("  <profile>");
        const std::string resultFile = sources.ResultFile(profile.VeldoFile);
        // On failure the closing tags and Commit are skipped, so the partly written document is
        // never committed.
        if (!CollectProfileOutput(messages, profile.VeldoPoints, values, resultFile,
                                  profile.VeldoParameterID)) {
            ReportMessage(messages,
                          "Error in procedure mod_Batch.CollectProfileOutput for long.profile location " +
                              profile.LocationId,
                          MsgBox::Information, "", Level::Error, true);
            return false;
        }
        WriteProfile(file, profile, values);
        file.Line("  </profile>");
    }
    file.Line("</Profiles>");
    // Commit is reached only after every profile was read and written.
    file.Commit();
    return true;
}

// False, after the report, when the output or one of its profiles has nothing to export.
bool HasPoints(Reporter& messages, const LongitudinalProfileOutput& output, int number) {
    // number appears only in the messages, to tell which profileOutput was empty.
    const std::string where = "in profileOutput " + std::to_string(number);
    if (output.Profiles.empty()) {
        ReportMessage(messages, "Error in CreateLongProfile: Number of profiles is zero " + where,
                      MsgBox::Information, "", Level::Warning, true);
        return false;
    }
    for (const Profile& profile : output.Profiles) {
        if (profile.VeldoPoints.empty()) {
            ReportMessage(messages,
                          "Error in CreateLongProfile: Number of points is zero for long.profile location " +
                              profile.LocationId + " " + where,
                          MsgBox::Information, "", Level::Warning, true);
            return false;
        }
    }
    return true;
}

}  // namespace

bool CollectProfileOutput(Reporter& messages, const std::vector<VeldoPoint>& points, ProfileValues& values,
                          const std::string& resultFile, const std::string& parameterId) {
    // Any exception from the read is reported as a procedure error and becomes false.
    try {
        return ReadPoints(messages, points, values, resultFile, parameterId);
    } catch (...) {
        ReportMessage(messages,
                      ProcedureErrorText(CurrentFailure(), "CollectProfileOutput of Module mod_Batch"),
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

bool CreateLongProfile(Reporter& messages, const LongitudinalProfileOutput& output, int number,
                       const ProfileSources& sources) {
    try {
        // Short-circuit: when a profile has no points, WriteProfiles is never called, so no output
        // file is started.
        return HasPoints(messages, output, number) && WriteProfiles(messages, output, sources);
    } catch (...) {
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "CreateLongProfile of Module mod_Batch"),
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

}  // namespace vld
