#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vld {

// The smaller records of a batch: PI state pairs, processing activities, map-stack and
// longitudinal-profile exports and the OpenMI settings.

// A PI state file to read before and to write after a run.
struct StateDefinition {
    std::string ReadLocation;
    std::string WriteLocation;
    bool operator==(const StateDefinition&) const = default;
};

// The values are those of the XML enumeration ProcessingAconSimpleType.
enum class ActivityAction : std::int32_t { Copy = 0, Destroy = 1, Move = 2, Run = 3 };

// Copy and move use Source and Target, destroy uses Source, run uses TaskRun and TaskRunDiagnosticsFile.
struct Activity {
    ActivityAction Action = ActivityAction::Copy;
    std::string Source;
    std::string Target;
    std::string TaskRun;
    std::string TaskRunDiagnosticsFile;
    bool operator==(const Activity&) const = default;
};

struct ProcessingActivities {
    bool SkipActivities = false;
    std::vector<Activity> Activities;
    bool operator==(const ProcessingActivities&) const = default;
};

struct MapStack {
    bool MapStackActive = false;
    std::string FileName;
    std::string GeoDatum;
    std::string TimeZone;  // a number, or empty
    std::string LocationId;
    std::string ParameterId;
    std::string TimeStep;
    std::string FileMask;
    std::int32_t Module = 0;  // 0 "2dflow", 1 "2dwaq"
    bool operator==(const MapStack&) const = default;
};

struct VeldoPoint {
    std::string VeldoLocationID;
    std::string ExportLabel;
    bool operator==(const VeldoPoint&) const = default;
};

struct Profile {
    std::string LocationId;
    std::string ParameterId;
    std::int32_t VeldoFile = 0;  // 1-based row of the [Output Options] table
    std::string VeldoParameterID;
    std::vector<VeldoPoint> VeldoPoints;
    bool operator==(const Profile&) const = default;
};

struct LongitudinalProfileOutput {
    std::string OutputFileName;
    std::string GeoDatum;
    std::string TimeZone;  // a number, or empty
    std::vector<Profile> Profiles;
    bool operator==(const LongitudinalProfileOutput&) const = default;
};

struct OpenMISettings {
    bool present = false;
    bool RunOnlyOpenMI = false;
    std::string ProjectFile;
    std::string TaskRun;
    std::string TaskRunDiagnosticsFile;
    bool operator==(const OpenMISettings&) const = default;
};

}  // namespace vld
