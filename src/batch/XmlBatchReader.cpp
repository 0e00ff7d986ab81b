/*
 * Fills a BatchDefinition and the batch environment from an XML batch document. Load_XML_File
 * checks that the file exists, sets an ItemBudget from its size, loads the document, reads General
 * first and then asks the caller to confirm the base case before it reads the other parts. Each
 * part reader runs its body under RunReported with a prefix naming the routine, so a failing part
 * is reported and loading goes on with the next part. Optional properties are copied only when
 * valid, so an absent value keeps what the batch already held. File rows that the document counts
 * from zero are raised by one to the 1-based rows the batch uses.
 */
#include <limits>

#include "base/DecimalText.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "batch/ItemBudget.h"
#include "batch/XmlBatchFile.h"
#include "batch/cCase.h"
#include "batch/schema/BatchDocument.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Every reader's failure message, and a failed document load, start with this text, so a report
// names the routine that failed.
std::string ReadFailurePrefix(const char* routine) {
    return std::string("Error while loading file in routine ") + routine + ": ";
}

// The result of RunReported is ignored here, so a part that throws is reported at error level but
// never stops the caller from reading the next part.
template <typename Body>
void Reader(Reporter& messages, const char* routine, Body body) {
    RunReported(messages, ReadFailurePrefix(routine), Level::Error, body);
}

// When the property is absent the target is left as it was. Target may be a different type from T,
// as long as the assignment converts.
template <typename T, typename Target>
void CopyWhenValid(const OptionalProperty<T>& property, Target& target) {
    if (property.IsValid()) {
        target = property.Get();
    }
}

// Narrows a 64-bit document integer and raises error 6 instead of wrapping: 2147483647 passes,
// 2147483648 fails.
std::int32_t ToInt32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw Failure(6, "Overflow");
    }
    return static_cast<std::int32_t>(value);
}

// Time zones are held as text: an absent one gives an empty text, and a present one gives the
// shortest decimal text of its value.
std::string TimeZoneText(const OptionalProperty<double>& timeZone) {
    return timeZone.IsValid() ? ShortestDecimalText(timeZone.Get()) : std::string();
}

// CaseDir and ProjectDir are resolved against environment.Maindir, so Maindir must be set before
// this runs. An absent CaseDir keeps its old value, but CaseName and ProjectDir are always
// overwritten. ProjectName is derived from the resolved project path and is not read from the
// document.
void ReadBaseCase(BatchEnvironment& environment, const GeneralComplexType& general) {
    cCase& baseCase = environment.CurrentCase;
    if (general.CaseDir.IsValid()) {
        baseCase.CaseDir = ResolveRelativePath(general.CaseDir.Get(), environment.Maindir);
    }
    baseCase.CaseName = general.CaseName;
    baseCase.ProjectDir = ResolveRelativePath(general.ProjectDir, environment.Maindir);
    baseCase.ProjectName = FileTitleWithoutExtension(baseCase.ProjectDir);
}

// present records whether the element exists. Without it, the other OpenMI fields keep their
// earlier values. With it, a missing diagnostics file clears that field.
void ReadOpenMI(BatchDefinition& batch, const GeneralComplexType& general) {
    batch.OpenMI.present = general.OpenMI.has_value();
    if (!general.OpenMI) {
        return;
    }
    batch.OpenMI.ProjectFile = general.OpenMI->ProjectFile;
    batch.OpenMI.RunOnlyOpenMI = general.OpenMI->RunOnlyOpenMI;
    batch.OpenMI.TaskRun = general.OpenMI->TaskRun;
    const auto& diagnostics = general.OpenMI->TaskRunDiagnosticsFile;
    batch.OpenMI.TaskRunDiagnosticsFile = diagnostics.IsValid() ? diagnostics.Get() : std::string();
}

// The fields are read in a fixed order. A throw partway through, for example from ToInt32, skips
// every field after it, and Reader only reports the failure.
void ReadGeneralFields(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                       const GeneralComplexType& general) {
    // The version is set here and not read from the document.
    batch.Version = 2.1f;
    // MainDir and NetDir fall back to the current directory when absent. Maindir must be set
    // before ReadBaseCase and the FloxDiagnosticsFile step, because both resolve paths against it.
    environment.Maindir = general.MainDir.IsValid() ? general.MainDir.Get() : platform::CurrentDirectory();
    environment.NetDir = general.NetDir.IsValid() ? general.NetDir.Get() : platform::CurrentDirectory();
    CopyWhenValid(general.ShowTablesFlipped, environment.ShowTablesFlipped);
    ReadBaseCase(environment, general);
    CopyWhenValid(general.ResultsSaved, batch.ResultsSaved);
    CopyWhenValid(general.ResultsHisFile, batch.ResultsHisFile);
    CopyWhenValid(general.DataPath, batch.DataPath);
    // A data path that CreatePath cannot create is cleared instead of kept. CreatePath is also
    // called when the document has no DataPath, with whatever value the batch already held.
    if (!CreatePath(messages, batch.DataPath)) {
        batch.DataPath.clear();
    }
    CopyWhenValid(general.StoreWorkDir, batch.StoreWorkDir);
    CopyWhenValid(general.WorkDirStored, batch.WorkDirStored);
    CopyWhenValid(general.StoreOutputInOneFile, batch.StoreOutputInOneFile);
    CopyWhenValid(general.StoreFLOXState, batch.StoreFLOXState);
    CopyWhenValid(general.UseXMLBinFileType, batch.UseXMLBinFileType);
    if (general.FloxDiagnosticsFile.IsValid()) {
        environment.FloxDiagnosticsFile =
            ResolveRelativePath(general.FloxDiagnosticsFile.Get(), environment.Maindir);
    }
    CopyWhenValid(general.ParInfoFile, batch.ParInfoFile);
    CopyWhenValid(general.ClearWorkingDirectories, batch.ClearWorkingDirectories);
    // The document holds this value as 64 bits. A value outside the int32 range raises error 6,
    // and then the Parsen and OpenMI settings below are not read.
    if (general.SkipTimeSteps.IsValid()) {
        batch.SkipTimesteps = ToInt32(general.SkipTimeSteps.Get());
    }
    // UseParsen follows whether the element is present. The three Parsen settings are overwritten
    // only when it is present and otherwise keep their earlier values.
    batch.UseParsen = general.ParsenSettings.has_value();
    if (const auto& parsen = general.ParsenSettings) {
        batch.UseParsenUpdateMode = parsen->UseParsenUpdateMode;
        batch.ParsenMinimumTimeSeriesLength = parsen->ParsenMinimumTimeSeriesLength;
        batch.ParsenSourceFiles = parsen->ParsenSourceFiles;
    }
    ReadOpenMI(batch, general);
}

// The choices are checked in order: a PI file (the file plus its location and parameter), then a
// class file path, and otherwise a number stored as its shortest decimal text. The last branch
// reads ClassValue without a validity check, so one of the three must be present.
ClassEntry ReadClass(const ClassChoice& choice) {
    ClassEntry entry;
    if (const auto& piFile = choice.PiFile()) {
        entry.IsXML_FLOX_PI_File = true;
        entry.Value = piFile->ClassPiFile;
        entry.Series = {piFile->LocationId, piFile->ParameterId};
    } else if (choice.ClassFile().IsValid()) {
        entry.Value = choice.ClassFile().Get();
    } else {
        entry.Value = ShortestDecimalText(choice.ClassValue().Get());
    }
    return entry;
}

// Every sub-parameter overwrites the set's NumberOfClasses, so the last one read sets the count.
// ObjectID comes from VeldoObjectId only when the type needs an object and the id is present;
// otherwise it takes the description as a label. For that reason Description has to be copied
// first.
void ReadSubParameter(ParameterSet& set, const SubParameterComplexType& element, SubParameter& subParameter) {
    subParameter.Type = static_cast<enmSubParType>(element.Type);
    set.NumberOfClasses = element.Classes.Count();
    subParameter.Classes.clear();
    subParameter.Classes.reserve(static_cast<std::size_t>(element.Classes.Count()));
    for (const ClassChoice& choice : element.Classes) {
        subParameter.Classes.push_back(ReadClass(choice));
    }
    CopyWhenValid(element.Description, subParameter.Description);
    subParameter.ObjectID = NeedsObjectId(subParameter.Type) && element.VeldoObjectId.IsValid()
                                ? element.VeldoObjectId.Get()
                                : subParameter.Description;
}

// A present description also becomes the export location. ExportLocationId is copied afterwards,
// so when present it overrides that default.
void ReadOutputDefinition(const UserDefinedOutputSequence& element, OutputDefinition& output) {
    if (element.Description.IsValid()) {
        output.Description = element.Description.Get();
        output.OutputExportLocation = output.Description;
    }
    CopyWhenValid(element.ExportLocationId, output.OutputExportLocation);
    CopyWhenValid(element.ExportParameterId, output.OutputExportParameter);
    output.OutputID = element.VeldoLocationId;
    // Document file row 0 becomes row 1 of the [Output Options] table.
    output.OutputFileIdx = element.VeldoFile + 1;
    // A parameter index outside the int32 range raises error 6, which abandons the whole outputs
    // part.
    output.OutputParamIdx = ToInt32(element.VeldoParameterIndex);
    const std::int32_t function = element.Function.IsValid() ? element.Function.Get() : 0;
    // A positive function n is stored as 4000 + n, so 3 (max) becomes 4003. Zero, a negative value
    // or an absent function all give 0, a plain time series.
    output.OutputFunctionIdx = function > 0 ? 4000 + function : 0;
    // When absent, the time shift and the format default to 0: no shift and a result (his) file.
    output.OutputTimeShift = element.FunctionTimeShift.IsValid() ? element.FunctionTimeShift.Get() : 0.0f;
    output.OutputFormatIdx = element.OutputFileFormat.IsValid() ? element.OutputFileFormat.Get() : 0;
}

Profile ReadProfile(const ProfileType& element) {
    Profile profile;
    profile.LocationId = element.LocationID;
    profile.ParameterId = element.ParameterID;
    // The 0-based file row becomes 1-based here too, as for outputs.
    profile.VeldoFile = element.VeldoFile + 1;
    profile.VeldoParameterID = element.VeldoParameterID;
    for (const VeldoPointsType& point : element.VeldoPoints) {
        profile.VeldoPoints.push_back({point.VeldoLocationID, point.ExportLabel});
    }
    return profile;
}

MapStack ReadMapStackElement(const MapStackComplexType& element) {
    MapStack stack;
    stack.FileName = element.FileName;
    stack.FileMask = element.FileMask;
    stack.GeoDatum = element.GeoDatum;
    stack.LocationId = element.LocationId;
    stack.ParameterId = element.ParameterId;
    stack.TimeStep = element.TimeStep;
    stack.TimeZone = TimeZoneText(element.TimeZone);
    // An absent module becomes 0, and an absent MapStackActive means inactive.
    stack.Module = element.Module.IsValid() ? element.Module.Get() : 0;
    stack.MapStackActive = element.MapStackActive.IsValid() && element.MapStackActive.Get();
    return stack;
}

// Parameters must be read before Jobs, because the jobs reader sizes its class index table from
// the number of parameter sets. The optional parts are read only when present. Profiles and map
// stacks are always read, and their readers clear their lists first, so a document without them
// leaves both lists empty.
void ReadDocumentParts(Reporter& messages, BatchDefinition& batch, const veldoAdvancedBatch& root,
                       ItemBudget& budget) {
    if (root.SideViewPaths) {
        Read_XML_SideViewPaths(messages, batch, *root.SideViewPaths);
    }
    if (root.Parameters) {
        Read_XML_Parameters(messages, batch, *root.Parameters);
    }
    if (root.Jobs) {
        Read_XML_Jobs(messages, batch, *root.Jobs, budget);
    }
    if (root.Outputs) {
        Read_XML_Outputs(messages, batch, *root.Outputs);
    }
    if (root.PreProcessingActivities) {
        Read_XML_Activities(messages, batch.PreProcessingActivities, *root.PreProcessingActivities);
    }
    if (root.PostProcessingActivities) {
        Read_XML_Activities(messages, batch.PostProcessingActivities, *root.PostProcessingActivities);
    }
    if (root.States) {
        Read_XML_States(messages, batch, *root.States);
    }
    Read_XML_Profiles(messages, batch, root);
    Read_XML_MapStack(messages, batch, root);
}

}  // namespace

void Read_XML_General(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                      const GeneralComplexType& general) {
    Reader(messages, "Read_XML_General", [&] { ReadGeneralFields(messages, environment, batch, general); });
}

// Replaces the side-view paths with the document's, keeping document order.
void Read_XML_SideViewPaths(Reporter& messages, BatchDefinition& batch, const SideviewComplexType& paths) {
    Reader(messages, "Read_XML_SideViewPaths", [&] {
        batch.SideViewPaths.clear();
        for (const SideViewPathComplexType& path : paths.SideViewPath) {
            batch.SideViewPaths.push_back(path.IDSFile);
        }
    });
}

// Every set and sub-parameter is rebuilt from defaults, so earlier Deleted flags and descriptions
// are dropped. Document item i, which is 1-based, becomes batch.Parameters[i - 1].
void Read_XML_Parameters(Reporter& messages, BatchDefinition& batch,
                         const ParametersComplexType& parameters) {
    Reader(messages, "Read_XML_Parameters", [&] {
        batch.Parameters.assign(static_cast<std::size_t>(parameters.Parameter.Count()), {});
        for (int i = 1; i <= parameters.Parameter.Count(); ++i) {
            const ParameterComplexType& element = parameters.Parameter.Item(i);
            ParameterSet& set = batch.Parameters[static_cast<std::size_t>(i - 1)];
            CopyWhenValid(element.Description, set.Description);
            set.SubParameters.assign(static_cast<std::size_t>(element.SubParameter.Count()), {});
            for (int j = 1; j <= element.SubParameter.Count(); ++j) {
                ReadSubParameter(set, element.SubParameter.Item(j),
                                 set.SubParameters[static_cast<std::size_t>(j - 1)]);
            }
        }
    });
}

void Read_XML_Jobs(Reporter& messages, BatchDefinition& batch, const JobsComplexType& jobs,
                   ItemBudget& budget) {
    Reader(messages, "Read_XML_Jobs", [&] {
        // sets comes from the batch, so parameters read earlier decide it. The budget takes one
        // item per job plus one per job and set: 10 jobs and 3 sets take 10 × 4 = 40 items.
        const int sets = batch.NumberOfParameters();
        // A class index per job and set: a few jobs and sets can ask for more than any file holds. A
        // refused count leaves the jobs as they were, never a count without its class indexes.
        budget.Take(static_cast<std::int64_t>(jobs.Job.Count()) * (sets + 1));
        batch.NumberOfJobs = jobs.Job.Count();
        // With no jobs only the count changes, and the class index table, store folders and names
        // keep what they held.
        if (batch.NumberOfJobs == 0) {
            return;
        }
        // With no parameter sets, the class index table is not recreated.
        if (sets > 0) {
            batch.JobClassIndex.Recreate(batch.NumberOfJobs, sets);
        }
        batch.StoreDir.Recreate(batch.NumberOfJobs);
        batch.JobName.Recreate(batch.NumberOfJobs);
        for (int job = 1; job <= batch.NumberOfJobs; ++job) {
            const JobComplexType& element = jobs.Job.Item(job);
            if (element.JobName.IsValid()) {
                batch.JobName.Set(job, element.JobName.Get());
            }
            if (element.StoreDir.IsValid()) {
                // Store folders use the single-argument ResolveRelativePath, unlike the General
                // paths, which are resolved against Maindir.
                batch.StoreDir.Set(job, ResolveRelativePath(element.StoreDir.Get()));
            }
            for (int set = 1; set <= sets; ++set) {
                // Class indexes match sets by position: the job's set-th parameter entry belongs
                // to batch.Parameters[set - 1].
                batch.JobClassIndex(job, set) = element.Parameter.Item(set).ClassIndex;
            }
        }
    });
}

// Both output lists are rebuilt. An entry is either an adapter XML file or a user-defined output,
// and an entry that is neither is skipped.
void Read_XML_Outputs(Reporter& messages, BatchDefinition& batch, const OutputsComplexType& outputs) {
    Reader(messages, "Read_XML_Outputs", [&] {
        batch.XmlOutputFiles.clear();
        batch.Outputs.clear();
        for (const OutputComplexType& element : outputs.Output) {
            if (const auto& file = element.XmlFile()) {
                batch.XmlOutputFiles.push_back({file->XmlFile, file->VeldoFile + 1});
            } else if (const auto& userDefined = element.UserDefined()) {
                ReadOutputDefinition(*userDefined, batch.Outputs.emplace_back());
            }
        }
    });
}

// The fields copied depend on the action. Every action except Run takes Source, only Copy and Move
// take Target, and only Run takes the task run and its diagnostics file; fields that do not apply
// keep their defaults.
void Read_XML_Activities(Reporter& messages, ProcessingActivities& activities,
                         const ProcessingActivitiesComplexType& element) {
    Reader(messages, "Read_XML_Activities", [&] {
        activities.Activities.clear();
        // An absent SkipActivities counts as false.
        activities.SkipActivities = element.SkipActivities.IsValid() && element.SkipActivities.Get();
        for (const ProcessingComplexType& item : element.Activity) {
            Activity& activity = activities.Activities.emplace_back();
            activity.Action = static_cast<ActivityAction>(item.Action);
            const bool run = activity.Action == ActivityAction::Run;
            if (!run) {
                CopyWhenValid(item.Source, activity.Source);
            }
            if (activity.Action == ActivityAction::Copy || activity.Action == ActivityAction::Move) {
                CopyWhenValid(item.Target, activity.Target);
            }
            if (run) {
                CopyWhenValid(item.TaskRun, activity.TaskRun);
                CopyWhenValid(item.TaskRunDiagnosticsFile, activity.TaskRunDiagnosticsFile);
            }
        }
    });
}

// StateXmlOutputFile is always overwritten. Each state's read and write locations are resolved
// with the single-argument ResolveRelativePath.
void Read_XML_States(Reporter& messages, BatchDefinition& batch, const StatesComplexType& states) {
    Reader(messages, "Read_XML_States", [&] {
        batch.StateXmlOutputFile = states.StateXmlOutputFile;
        batch.States.clear();
        for (const StateComplexType& state : states.State) {
            batch.States.push_back(
                {ResolveRelativePath(state.ReadLocation), ResolveRelativePath(state.WriteLocation)});
        }
    });
}

// Each longitudinal profile output keeps its profiles in document order.
void Read_XML_Profiles(Reporter& messages, BatchDefinition& batch, const veldoAdvancedBatch& root) {
    Reader(messages, "Read_XML_Profiles", [&] {
        batch.LongitudinalProfileOutputs.clear();
        for (const LongitudinalProfileComplexType& element : root.LongitudinalProfileOutput) {
            LongitudinalProfileOutput& output = batch.LongitudinalProfileOutputs.emplace_back();
            output.OutputFileName = element.OutputFileName;
            output.GeoDatum = element.GeoDatum;
            output.TimeZone = TimeZoneText(element.TimeZone);
            for (const ProfileType& profile : element.Profile) {
                output.Profiles.push_back(ReadProfile(profile));
            }
        }
    });
}

// Replaces the map stack list in document order.
void Read_XML_MapStack(Reporter& messages, BatchDefinition& batch, const veldoAdvancedBatch& root) {
    Reader(messages, "Read_XML_MapStack", [&] {
        batch.MapStacks.clear();
        for (const MapStackComplexType& element : root.MapStack) {
            batch.MapStacks.push_back(ReadMapStackElement(element));
        }
    });
}

bool Load_XML_File(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                   const ConfirmBaseCase& confirmBaseCase) {
    if (!FileExists(batch.BatchFile)) {
        return false;
    }
    // The budget is fixed from the file's byte count before parsing and is passed only to the jobs
    // reader.
    ItemBudget budget = ItemBudget::OfFile(batch.BatchFile);
    veldoAdvancedBatch root;
    // A document that fails to load is reported with the Load_XML_File prefix, and at that point
    // neither the batch nor the environment has changed.
    if (!RunReported(messages, ReadFailurePrefix("Load_XML_File"), Level::Error,
                     [&] { root = LoadBatchDocument(batch.BatchFile); })) {
        return false;
    }
    // General comes first because it sets Maindir and the base case, which confirmBaseCase then
    // checks. On refusal the other parts are not read, but the values General already set stay in
    // the environment and the batch.
    Read_XML_General(messages, environment, batch, root.General);
    if (!confirmBaseCase()) {
        ReportMessage(messages, "Fatal error(s) while loading XML file.\r\nOperation Cancelled.",
                      MsgBox::Exclamation, "", Level::Info, true);
        return false;
    }
    ReadDocumentParts(messages, batch, root, budget);
    // The writer keeps no jobs for a batch without parameter sets: such a batch runs the base case once,
    // as the classic file's single job does.
    if (batch.NumberOfParameters() == 0 && batch.NumberOfJobs == 0) {
        // The callback does nothing, so the generated jobs are kept as GenerateJobs made them.
        // Only a batch with neither sets nor jobs reaches this call, so a job list read from the
        // document is never replaced.
        GenerateJobs(messages, batch, [](BatchDefinition&) {});
    }
    return true;
}

}  // namespace vld
