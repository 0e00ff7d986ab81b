/*
 * Builds the XML form of a batch definition and saves it. Write_XML_File creates an empty
 * veldoAdvancedBatch root, FillDocument fills it section by section through the Write_XML_*
 * routines, and SaveBatchDocument writes it to batch.BatchFile. Each routine runs its body through
 * Writer, so an exception inside one section is reported with a message naming that routine.
 * Optional sections are created with emplace() only when the batch has something for them. Writing
 * also changes the batch: the General and Jobs routines store a version number and default store
 * directories back into it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/DecimalText.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "batch/XmlBatchFile.h"
#include "batch/cCase.h"
#include "batch/schema/BatchDocument.h"
#include "batch/schema/XmlEnumerations.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Runs body under RunReported at Info level, with a prefix naming the routine and what was being
// written, e.g. "Error while writing file in routine Write_XML_Parameters: ". The flag RunReported
// returns is not passed on, so callers of the Write_XML_* routines get no result.
template <typename Body>
void Writer(Reporter& messages, const char* routine, Body body, const char* what = "file") {
    RunReported(messages, std::string("Error while writing ") + what + " in routine " + routine + ": ",
                Level::Info, body);
}

// Empty text leaves the optional property unset, so the element is left out of the document rather
// than written empty.
void SetWhenNotEmpty(OptionalProperty<std::string>& property, const std::string& value) {
    if (!value.empty()) {
        property.Set(value);
    }
}

// The enumeration value of a 1-based result-file row (any row out of range is refused by the
// enumeration, without overflowing on the way).
std::int32_t ResultFileValue(std::int32_t row) {
    // Turns the 1-based row into the 0-based enumeration value, e.g. row 1 gives 0 and row 3 gives
    // 2. Only the minimum int32 passes through unchanged, since subtracting 1 from it would
    // overflow.
    return row > std::numeric_limits<std::int32_t>::min() ? row - 1 : row;
}

// A time zone is held as text; written, it must be a number.
void SetTimeZone(OptionalProperty<double>& property, const std::string& text) {
    if (text.empty()) {
        return;
    }
    // Comma and period are both taken as decimal separator, so "1,5" is parsed as "1.5".
    std::string number = text;
    std::replace(number.begin(), number.end(), ',', '.');
    const auto value = WholeNumber(number);
    // Unparsable text raises error 13 instead of being skipped; the throw ends the surrounding
    // Writer body, so the remaining map stacks or profiles of that routine are not written.
    if (!value) {
        throw Failure(13, "Type mismatch");
    }
    property.Set(*value);
}

// A class value is written as a number when it spells one ("." or "," as decimal separator) that a
// single-precision number can hold.
std::optional<float> NumericClassValue(const std::string& value) {
    std::string number = value;
    std::replace(number.begin(), number.end(), ',', '.');
    const auto parsed = WholeNumber(number);
    // Text that does not parse, or whose single-precision value is not finite, yields nullopt, and
    // the caller then writes the text as a class file instead.
    if (!parsed || !std::isfinite(ToSingle(*parsed))) {
        return std::nullopt;
    }
    return ToSingle(*parsed);
}

// An empty class value is written as an empty classFile, so the class keeps its position. Only the
// constants of a numeric type become numbers: a file name or id that looks like one ("20050101",
// "0012") is written as stored, since as a number it would read back as another name.
ClassChoice WriteClass(const ClassEntry& entry, bool constantValues) {
    ClassChoice choice;
    // A PI XML entry is checked first, so its value is never turned into a number; it is written
    // with the location and parameter ids of its series.
    if (entry.IsXML_FLOX_PI_File) {
        ClassPiFileSequence sequence;
        sequence.ClassPiFile = entry.Value;
        sequence.LocationId = entry.Series.LocationID;
        sequence.ParameterId = entry.Series.ParameterID;
        choice.SetClassPiFile(std::move(sequence));
    } else if (const auto number = constantValues ? NumericClassValue(entry.Value) : std::nullopt) {
        choice.SetClassValue(*number);
    } else {
        choice.SetClassFile(entry.Value);
    }
    return choice;
}

// Fills one subParameter element with a description, an object id where the type needs one, the
// type number and the set's count of classes, so every sub-parameter of a set has the same number
// of classes.
void WriteSubParameter(Reporter& messages, const ParameterSet& set, const SubParameter& subParameter,
                       SubParameterComplexType& element) {
    // A type without a model object is named by its description alone: the name stays with the file.
    const bool named = NeedsObjectId(subParameter.Type) || !subParameter.Description.empty();
    // When unnamed, the ObjectID takes the description's place: a rainfallfile entry with an empty
    // description and ObjectID "R1" writes Description "R1" and no VeldoObjectId.
    SetWhenNotEmpty(element.Description, named ? subParameter.Description : subParameter.ObjectID);
    if (NeedsObjectId(subParameter.Type)) {
        // A missing object id only raises a warning; the element is still written, with an empty
        // VeldoObjectId.
        if (subParameter.ObjectID.empty()) {
            ReportMessage(messages,
                          "There is no object ID defined for subparameter " + subParameter.Description,
                          MsgBox::Critical, "", Level::Warning, true);
        }
        element.VeldoObjectId.Set(subParameter.ObjectID);
    }
    element.Type = static_cast<std::int32_t>(subParameter.Type);
    static const ClassEntry empty;
    const bool constantValues = HasConstantClassValues(subParameter.Type);
    // Loops over the set's class count, not the list length. With 3 classes and 2 stored entries,
    // the third class is written from the default entry. Stored entries beyond the third are not
    // written.
    for (int k = 1; k <= set.NumberOfClasses; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        element.Classes.Add(
            WriteClass(at < subParameter.Classes.size() ? subParameter.Classes[at] : empty, constantValues));
    }
}

void WriteUserDefinedOutput(const OutputDefinition& output, UserDefinedOutputSequence& element) {
    // The description falls back to the export location; when both are empty, no Description is
    // written.
    SetWhenNotEmpty(element.Description,
                    output.Description.empty() ? output.OutputExportLocation : output.Description);
    SetWhenNotEmpty(element.ExportLocationId, output.OutputExportLocation);
    SetWhenNotEmpty(element.ExportParameterId, output.OutputExportParameter);
    element.VeldoLocationId = output.OutputID;
    element.VeldoFile = ResultFileValue(output.OutputFileIdx);
    element.VeldoParameterIndex = output.OutputParamIdx;
    // Function indices are stored offset by 4000, e.g. 4002 is written as 2; zero or a negative
    // index is written as 0.
    element.Function.Set(output.OutputFunctionIdx > 0 ? output.OutputFunctionIdx - 4000 : 0);
    element.FunctionTimeShift.Set(ToSingle(output.OutputTimeShift));
    // Only formats 1 and 2 are written as they are; any other index is written as 0.
    element.OutputFileFormat.Set(
        output.OutputFormatIdx == 1 || output.OutputFormatIdx == 2 ? output.OutputFormatIdx : 0);
}

template <typename Item>
int CountWritten(const std::vector<Item>& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Item& item) { return !item.Deleted; }));
}

void FillDocument(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch,
                  veldoAdvancedBatch& root) {
    // General is always written. Each later section is created with emplace() only when the batch
    // has content for it, so empty sections are left out.
    Write_XML_General(messages, environment, batch, root.General);
    if (batch.NumberOfSideViewPaths() > 0) {
        Write_XML_SideViewPaths(messages, batch, root.SideViewPaths.emplace());
    }
    const int sets = CountWritten(batch.Parameters);
    if (sets > 0) {
        Write_XML_Parameters(messages, batch, root.Parameters.emplace());
    }
    // Without a parameter set a job has no class index to hold, and the document no place for it.
    if (batch.NumberOfJobs != 0 && sets > 0) {
        Write_XML_Jobs(messages, batch, root.Jobs.emplace());
    }
    // Both non-deleted user-defined outputs and XML output files go into the one Outputs element,
    // so either kind is enough to create it.
    if (CountWritten(batch.Outputs) > 0 || !batch.XmlOutputFiles.empty()) {
        Write_XML_Outputs(messages, batch, root.Outputs.emplace());
    }
    if (!batch.PreProcessingActivities.Activities.empty()) {
        Write_XML_Activities(messages, batch.PreProcessingActivities, root.PreProcessingActivities.emplace());
    }
    if (!batch.PostProcessingActivities.Activities.empty()) {
        Write_XML_Activities(messages, batch.PostProcessingActivities,
                             root.PostProcessingActivities.emplace());
    }
    if (batch.NrOfStates() > 0) {
        Write_XML_States(messages, batch, root.States.emplace());
    }
    // Map stacks and profiles are repeated elements of the root itself, so these routines are
    // always called and write nothing for empty lists.
    Write_XML_oMapStack(messages, batch, root);
    Write_XML_Profiles(messages, batch, root);
}

}  // namespace

void Write_XML_General(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch,
                       GeneralComplexType& general) {
    Writer(messages, "Write_XML_General", [&] {
        // The version is stored back into the batch as well as written, which is one reason the
        // batch is passed non-const.
        batch.Version = 2.1f;
        general.Version = batch.Version;
        SetWhenNotEmpty(general.MainDir, environment.Maindir);
        SetWhenNotEmpty(general.NetDir, environment.NetDir);
        general.ShowTablesFlipped.Set(environment.ShowTablesFlipped);
        const cCase& baseCase = environment.CurrentCase;
        // Case and project directories are written relative to Maindir. CaseDir is left out when
        // that gives empty text, while ProjectDir is always assigned.
        SetWhenNotEmpty(general.CaseDir, MakeRelativePath(baseCase.CaseDir, environment.Maindir));
        general.CaseName = baseCase.CaseName;
        general.ProjectDir = MakeRelativePath(baseCase.ProjectDir, environment.Maindir);
        general.ResultsSaved.Set(batch.ResultsSaved);
        SetWhenNotEmpty(general.ResultsHisFile, batch.ResultsHisFile);
        SetWhenNotEmpty(general.DataPath, batch.DataPath);
        general.StoreWorkDir.Set(batch.StoreWorkDir);
        general.WorkDirStored.Set(batch.WorkDirStored);
        general.StoreOutputInOneFile.Set(batch.StoreOutputInOneFile);
        general.StoreFLOXState.Set(batch.StoreFLOXState);
        general.UseXMLBinFileType.Set(batch.UseXMLBinFileType);
        SetWhenNotEmpty(general.FloxDiagnosticsFile, environment.FloxDiagnosticsFile);
        SetWhenNotEmpty(general.ParInfoFile, batch.ParInfoFile);
        general.SkipTimeSteps.Set(batch.SkipTimesteps);
        general.ClearWorkingDirectories.Set(batch.ClearWorkingDirectories);
        // The Parsen settings group is created only when Parsen is used; otherwise none of its
        // values are written.
        if (batch.UseParsen) {
            general.ParsenSettings = ParsenSettingsGroup();
            general.ParsenSettings->UseParsenUpdateMode = batch.UseParsenUpdateMode;
            general.ParsenSettings->ParsenMinimumTimeSeriesLength = batch.ParsenMinimumTimeSeriesLength;
            general.ParsenSettings->ParsenSourceFiles = batch.ParsenSourceFiles;
        }
        if (batch.OpenMI.present) {
            OpenMiComplexType& openMI = general.OpenMI.emplace();
            openMI.RunOnlyOpenMI = batch.OpenMI.RunOnlyOpenMI;
            openMI.ProjectFile = batch.OpenMI.ProjectFile;
            openMI.TaskRun = batch.OpenMI.TaskRun;
            SetWhenNotEmpty(openMI.TaskRunDiagnosticsFile, batch.OpenMI.TaskRunDiagnosticsFile);
        }
    });
}

void Write_XML_SideViewPaths(Reporter& messages, const BatchDefinition& batch, SideviewComplexType& paths) {
    Writer(messages, "Write_XML_SideViewPaths", [&] {
        for (const std::string& path : batch.SideViewPaths) {
            paths.SideViewPath.AddNew().IDSFile = path;
        }
    });
}

void Write_XML_Parameters(Reporter& messages, const BatchDefinition& batch,
                          ParametersComplexType& parameters) {
    Writer(messages, "Write_XML_Parameters", [&] {
        for (const ParameterSet& set : batch.Parameters) {
            if (set.Deleted) {
                continue;
            }
            ParameterComplexType& element = parameters.Parameter.AddNew();
            SetWhenNotEmpty(element.Description, set.Description);
            for (const SubParameter& subParameter : set.SubParameters) {
                WriteSubParameter(messages, set, subParameter, element.SubParameter.AddNew());
            }
        }
    });
}

// The class indices of the sets that are written, so that they keep matching the written sets.
void Write_XML_Jobs(Reporter& messages, BatchDefinition& batch, JobsComplexType& jobs) {
    // Job numbers run from 1 to NumberOfJobs and index JobName and StoreDir directly. A job
    // without a store directory gets DefaultStoreDir(DataPath, job), which is saved into the batch
    // before being written, so the batch and the file agree.
    Writer(messages, "Write_XML_Jobs", [&] {
        jobs.Job.Reserve(batch.NumberOfJobs);
        for (int job = 1; job <= batch.NumberOfJobs; ++job) {
            JobComplexType& element = jobs.Job.AddNew();
            SetWhenNotEmpty(element.JobName, batch.JobName[job]);
            if (batch.StoreDir[job].empty()) {
                batch.StoreDir.Set(job, DefaultStoreDir(batch.DataPath, job));
            }
            element.StoreDir.Set(batch.StoreDir[job]);
            element.Parameter.Reserve(batch.NumberOfParameters());
            // Sets are taken from 1 to NumberOfParameters(), so batch.Parameters must hold at
            // least that many. Deleted sets are skipped: with set 2 of 3 deleted, a job writes the
            // class indices of sets 1 and 3, matching the two Parameter elements that
            // Write_XML_Parameters writes.
            for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
                if (!batch.Parameters[static_cast<std::size_t>(set - 1)].Deleted) {
                    element.Parameter.AddNew().ClassIndex = batch.JobClassIndex(job, set);
                }
            }
        }
    });
}

void Write_XML_Outputs(Reporter& messages, const BatchDefinition& batch, OutputsComplexType& outputs) {
    Writer(messages, "Write_XML_Outputs", [&] {
        // XML output files come first and user-defined outputs after them, as alternatives within
        // one Output collection; deleted user-defined outputs are left out.
        for (const XmlOutputFile& file : batch.XmlOutputFiles) {
            XmlFileOutputSequence& element = outputs.Output.AddNew().SelectXmlFile();
            element.XmlFile = file.XmlFile;
            element.VeldoFile = ResultFileValue(file.VeldoFile);
        }
        for (const OutputDefinition& output : batch.Outputs) {
            if (!output.Deleted) {
                WriteUserDefinedOutput(output, outputs.Output.AddNew().SelectUserDefined());
            }
        }
    });
}

void Write_XML_Activities(Reporter& messages, const ProcessingActivities& activities,
                          ProcessingActivitiesComplexType& element) {
    Writer(
        messages, "Write_XML_Activities",
        [&] {
            element.SkipActivities.Set(activities.SkipActivities);
            for (const Activity& activity : activities.Activities) {
                ProcessingComplexType& item = element.Activity.AddNew();
                item.Action = static_cast<std::int32_t>(activity.Action);
                // A Run action writes only its task run and diagnostics file. Destroy writes only
                // Source, and every other action writes Source and Target.
                if (activity.Action == ActivityAction::Run) {
                    item.TaskRun.Set(activity.TaskRun);
                    item.TaskRunDiagnosticsFile.Set(activity.TaskRunDiagnosticsFile);
                    continue;
                }
                item.Source.Set(activity.Source);
                if (activity.Action != ActivityAction::Destroy) {
                    item.Target.Set(activity.Target);
                }
            }
        },
        "data");
}

void Write_XML_States(Reporter& messages, const BatchDefinition& batch, StatesComplexType& states) {
    Writer(messages, "Write_XML_States", [&] {
        states.StateXmlOutputFile = batch.StateXmlOutputFile;
        for (const StateDefinition& state : batch.States) {
            StateComplexType& element = states.State.AddNew();
            element.ReadLocation = MakeRelativePath(state.ReadLocation);
            element.WriteLocation = MakeRelativePath(state.WriteLocation);
        }
    });
}

void Write_XML_Profiles(Reporter& messages, const BatchDefinition& batch, veldoAdvancedBatch& root) {
    Writer(messages, "Write_XML_Profiles", [&] {
        for (const LongitudinalProfileOutput& output : batch.LongitudinalProfileOutputs) {
            LongitudinalProfileComplexType& element = root.LongitudinalProfileOutput.AddNew();
            element.OutputFileName = output.OutputFileName;
            element.GeoDatum = output.GeoDatum;
            SetTimeZone(element.TimeZone, output.TimeZone);
            for (const Profile& profile : output.Profiles) {
                ProfileType& item = element.Profile.AddNew();
                item.LocationID = profile.LocationId;
                item.ParameterID = profile.ParameterId;
                item.VeldoFile = ResultFileValue(profile.VeldoFile);
                item.VeldoParameterID = profile.VeldoParameterID;
                for (const VeldoPoint& point : profile.VeldoPoints) {
                    VeldoPointsType& added = item.VeldoPoints.AddNew();
                    added.VeldoLocationID = point.VeldoLocationID;
                    added.ExportLabel = point.ExportLabel;
                }
            }
        }
    });
}

void Write_XML_oMapStack(Reporter& messages, const BatchDefinition& batch, veldoAdvancedBatch& root) {
    Writer(messages, "Write_XML_oMapStack", [&] {
        for (const MapStack& stack : batch.MapStacks) {
            MapStackComplexType& element = root.MapStack.AddNew();
            element.FileName = stack.FileName;
            element.FileMask = stack.FileMask;
            element.GeoDatum = stack.GeoDatum;
            element.LocationId = stack.LocationId;
            element.ParameterId = stack.ParameterId;
            element.TimeStep = stack.TimeStep;
            SetTimeZone(element.TimeZone, stack.TimeZone);
            element.Module.Set(stack.Module);
            element.MapStackActive.Set(stack.MapStackActive);
        }
    });
}

bool Write_XML_File(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch) {
    // The root is filled completely in memory before SaveBatchDocument replaces the file as a
    // whole. A failure thrown out of filling or saving, such as error 5 for a collection that is
    // too short, is reported here, and RunReported's result is the returned flag.
    return RunReported(messages, "Error while writing file in routine Write_XML_File: ", Level::Info, [&] {
        veldoAdvancedBatch root;
        FillDocument(messages, environment, batch, root);
        SaveBatchDocument(root, batch.BatchFile);
    });
}

}  // namespace vld
