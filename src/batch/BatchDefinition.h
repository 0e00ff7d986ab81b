// Layer batch: the batch model and its two file formats (classic and XML with its schema binding). It
// uses the file formats below it, services, base and platform; the case manager's check of the base case
// comes in as a callback.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "batch/BatchRecords.h"
#include "batch/CaseSettings.h"
#include "batch/ClassIndexMatrix.h"
#include "batch/JobTextList.h"
#include "batch/OutputDefinition.h"
#include "batch/ParameterSet.h"

namespace vld {

// The one in-memory record of the current batch. Lists are held 0-based; every file, message and list
// item numbers them from 1. The program-wide values a batch file also stores (Maindir, NetDir,
// ShowTablesFlipped, FloxDiagnosticsFile and the base case) live in the Reporter.
struct BatchDefinition {
    bool ItemsDeleted = false;
    float Version = 0;
    std::string BatchFile;
    std::string CaseTitle;
    std::string CaseDir;
    std::string SettingsFile;
    std::string DataPath;
    std::string ParInfoFile;
    vld::CaseSettings CaseSettings;
    OpenMISettings OpenMI;
    std::vector<ParameterSet> Parameters;
    std::vector<XmlOutputFile> XmlOutputFiles;
    std::vector<OutputDefinition> Outputs;
    int SubParColumns = 0;          // job-grid bookkeeping of the window, never stored
    Timestamp FirstResultTime = 0;  // of the last collected function output, never stored
    bool ResultsPresent = false;    // never stored
    bool StoreOutputInOneFile = false;
    bool StoreFLOXState = false;
    bool UseXMLBinFileType = false;

    // The jobs: NumberOfJobs rows of class indices, names and store folders.
    std::int32_t NumberOfJobs = 0;
    ClassIndexMatrix JobClassIndex;
    JobTextList JobName;
    JobTextList StoreDir;

    bool ResultsSaved = false;
    std::string ResultsHisFile;
    std::string WorkDir;
    std::string CmtWorkDir;
    std::int32_t SkipTimesteps = 0;
    bool StoreWorkDir = false;
    bool WorkDirStored = false;
    std::vector<StateDefinition> States;
    std::string StateXmlOutputFile;
    std::string PreProcessingText;   // verbatim body of the classic [PreProcessing] section
    std::string PostProcessingText;  // verbatim body of the classic [PostProcessing] section
    std::vector<std::string> SideViewPaths;
    bool ClearWorkingDirectories = true;
    ProcessingActivities PreProcessingActivities;
    ProcessingActivities PostProcessingActivities;
    std::vector<vld::MapStack> MapStacks;
    std::string MapStackText;  // verbatim body of the classic [MapStack] section
    std::vector<LongitudinalProfileOutput> LongitudinalProfileOutputs;
    Timestamp StartTime = 0;  // of the last run, never stored
    Timestamp EndTime = 0;    // idem
    bool UseParsen = false;
    bool UseParsenUpdateMode = false;
    std::int32_t ParsenMinimumTimeSeriesLength = 0;
    std::string ParsenSourceFiles;

    int NumberOfParameters() const { return static_cast<int>(Parameters.size()); }
    int NumberOfOutputVariables() const { return static_cast<int>(Outputs.size()); }
    int NrOfStates() const { return static_cast<int>(States.size()); }
    int NumberOfSideViewPaths() const { return static_cast<int>(SideViewPaths.size()); }
    bool operator==(const BatchDefinition&) const = default;
};

}  // namespace vld
