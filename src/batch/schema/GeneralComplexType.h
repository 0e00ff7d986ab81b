/*
 * Binding classes for the general section of a batch document. GeneralComplexType keeps its
 * required elements as plain fields with starting values, and each optional simple element as an
 * OptionalProperty that is written only while valid. The Parsen settings and the OpenMI block are
 * nested objects held in std::optional, so an empty optional means the whole group is absent. Each
 * class reports its schema type name through ClassName.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"

namespace vld {

class OpenMiComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "OpenMiComplexType"; }
    bool RunOnlyOpenMI = false;
    std::string ProjectFile;
    std::string TaskRun;
    OptionalProperty<std::string> TaskRunDiagnosticsFile{"OpenMiComplexType.TaskRunDiagnosticsFile",
                                                         "taskRunDiagnosticsFile"};
};

// The Parsen settings: all three elements or none.
class ParsenSettingsGroup : public BindingObject {
  public:
    const char* ClassName() const override { return "ParsenSettingsGroup"; }
    bool UseParsenUpdateMode = false;
    // A newly emplaced ParsenSettings group starts at 1000, so emplacing the group without setting
    // this field keeps 1000.
    std::int32_t ParsenMinimumTimeSeriesLength = 1000;
    std::string ParsenSourceFiles;
};

class GeneralComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "GeneralComplexType"; }
    float Version = 0;
    std::string ProjectDir;
    std::string CaseName;
    OptionalProperty<std::string> CaseDir{"GeneralComplexType.CaseDir", "caseDir"};
    OptionalProperty<bool> ShowTablesFlipped{"GeneralComplexType.ShowTablesFlipped", "showTablesFlipped"};
    OptionalProperty<std::string> MainDir{"GeneralComplexType.MainDir", "mainDir"};
    OptionalProperty<std::string> NetDir{"GeneralComplexType.NetDir", "netDir"};
    OptionalProperty<std::string> ResultsHisFile{"GeneralComplexType.ResultsHisFile", "resultsHisFile"};
    OptionalProperty<std::string> DataPath{"GeneralComplexType.DataPath", "dataPath"};
    OptionalProperty<bool> ResultsSaved{"GeneralComplexType.ResultsSaved", "resultsSaved"};
    OptionalProperty<std::string> ParInfoFile{"GeneralComplexType.ParInfoFile", "parInfoFile"};
    OptionalProperty<bool> StoreWorkDir{"GeneralComplexType.StoreWorkDir", "storeWorkDir"};
    OptionalProperty<bool> WorkDirStored{"GeneralComplexType.WorkDirStored", "workDirStored"};
    OptionalProperty<bool> StoreOutputInOneFile{"GeneralComplexType.StoreOutputInOneFile",
                                                "storeOutputInOneFile"};
    OptionalProperty<bool> StoreFLOXState{"GeneralComplexType.StoreFLOXState", "storeFLOXState"};
    OptionalProperty<std::string> FloxDiagnosticsFile{"GeneralComplexType.FloxDiagnosticsFile",
                                                      "floxDiagnosticsFile"};
    // Its default is true but it starts not valid, so it stays unwritten until set.
    // SetIsValid(true) alone resets the value to the default, so Get then returns true.
    OptionalProperty<bool> ClearWorkingDirectories{"GeneralComplexType.ClearWorkingDirectories",
                                                   "clearWorkingDirectories", true};
    // Held in 64 bits. It starts not valid, so Get raises until Set or SetIsValid(true) is called.
    OptionalProperty<std::int64_t> SkipTimeSteps{"GeneralComplexType.SkipTimeSteps", "skipTimeSteps"};
    OptionalProperty<bool> UseXMLBinFileType{"GeneralComplexType.UseXMLBinFileType", "useXMLBinFileType"};
    // Holding the three Parsen settings in one optional keeps them together: either the group
    // exists with all of them or none is present.
    std::optional<ParsenSettingsGroup> ParsenSettings;
    std::optional<OpenMiComplexType> OpenMI;
};

}  // namespace vld
