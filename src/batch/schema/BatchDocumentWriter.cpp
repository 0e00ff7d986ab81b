/*
 * Serialises a veldoAdvancedBatch tree into XML text, and can save that text to a file.
 * BatchDocumentText writes the root with its namespace attributes and then each section through
 * XmlTextOutput, in the same order the reader consumes them. Optional properties are written only
 * while their IsValid flag is set, and numbers are formatted through ShortestDecimalText. Before
 * each collection's parent element opens, RequireItems checks the collection against its minimum
 * count and throws Failure 5. SaveBatchDocument builds the whole text first, then writes it with
 * WriteFileAtomically and reports problems as Failure 75.
 */
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "batch/schema/BatchDocument.h"
#include "batch/schema/XmlEnumerations.h"
#include "batch/schema/XmlTextOutput.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// Writes booleans as the lowercase words "true" and "false".
std::string Text(bool value) {
    return value ? "true" : "false";
}
// Floats and doubles use the shortest decimal text.
std::string Text(float value) {
    return ShortestDecimalText(value);
}
std::string Text(double value) {
    return ShortestDecimalText(value);
}
// Integers are written with std::to_string, with no grouping or padding.
std::string Text(std::int64_t value) {
    return std::to_string(value);
}
std::string Text(std::int32_t value) {
    return std::to_string(value);
}
// Returns the argument itself, so the result is only valid while that string is.
const std::string& Text(const std::string& value) {
    return value;
}

// The element name comes from the property itself, so each call site names only the property. An
// invalid property produces no element.
template <typename T>
void WriteOptional(XmlTextOutput& out, const OptionalProperty<T>& property) {
    if (property.IsValid()) {
        out.Element(property.Element(), Text(property.Get()));
    }
}

// Writes the enumeration's text for the stored code, and nothing when the property is invalid.
void WriteOptionalEnum(XmlTextOutput& out, const OptionalProperty<std::int32_t>& property,
                       const XmlEnumeration& enumeration) {
    if (property.IsValid()) {
        out.Element(property.Element(), EnumToString(enumeration, property.Get()));
    }
}

// Throws when the collection holds fewer items than its MinOccurs. For example, a minimum of 1 and
// a count of 0 give "The element " plus the parent's name, then " must hold at least 1 element(s)
// " plus the collection's element name.
template <typename T>
void RequireItems(const XmlCollection<T>& collection, const char* parent) {
    if (collection.Count() < collection.MinOccurs()) {
        throw Failure(5, std::string("The element ") + parent + " must hold at least " +
                             std::to_string(collection.MinOccurs()) + " element(s) " + collection.Element());
    }
}

// The order of elements matches what the reader requires: three required fields, then the optional
// ones, then the parsen group, then openMI.
void WriteGeneral(XmlTextOutput& out, const GeneralComplexType& general) {
    out.Start("general");
    out.Element("version", Text(general.Version));
    out.Element("projectDir", general.ProjectDir);
    out.Element("caseName", general.CaseName);
    WriteOptional(out, general.CaseDir);
    WriteOptional(out, general.ShowTablesFlipped);
    WriteOptional(out, general.MainDir);
    WriteOptional(out, general.NetDir);
    WriteOptional(out, general.ResultsHisFile);
    WriteOptional(out, general.DataPath);
    WriteOptional(out, general.ResultsSaved);
    WriteOptional(out, general.ParInfoFile);
    WriteOptional(out, general.StoreWorkDir);
    WriteOptional(out, general.WorkDirStored);
    WriteOptional(out, general.StoreOutputInOneFile);
    WriteOptional(out, general.StoreFLOXState);
    WriteOptional(out, general.FloxDiagnosticsFile);
    WriteOptional(out, general.ClearWorkingDirectories);
    WriteOptional(out, general.SkipTimeSteps);
    WriteOptional(out, general.UseXMLBinFileType);
    // The parsen fields are written as plain siblings inside general, with no wrapper element,
    // matching how the reader detects the group from useParsenUpdateMode.
    if (const auto& parsen = general.ParsenSettings) {
        out.Element("useParsenUpdateMode", Text(parsen->UseParsenUpdateMode));
        out.Element("parsenMinimumTimeSeriesLength", Text(parsen->ParsenMinimumTimeSeriesLength));
        out.Element("parsenSourceFiles", parsen->ParsenSourceFiles);
    }
    // openMI is written as a nested element, and its diagnostics file only when valid.
    if (const auto& openMI = general.OpenMI) {
        out.Start("openMI");
        out.Element("runOnlyOpenMI", Text(openMI->RunOnlyOpenMI));
        out.Element("projectFile", openMI->ProjectFile);
        out.Element("taskRun", openMI->TaskRun);
        WriteOptional(out, openMI->TaskRunDiagnosticsFile);
        out.End("openMI");
    }
    out.End("general");
}

// Serves both preProcessingActivities and postProcessingActivities, so the element name is passed
// in. The count check runs before Start; a failure throws out of BatchDocumentText, and no text is
// returned.
void WriteActivities(XmlTextOutput& out, const char* name,
                     const ProcessingActivitiesComplexType& activities) {
    RequireItems(activities.Activity, name);
    out.Start(name);
    WriteOptional(out, activities.SkipActivities);
    for (const ProcessingComplexType& activity : activities.Activity) {
        out.Start("activity");
        out.Element("action", EnumToString(ProcessingAconSimpleType, activity.Action));
        WriteOptional(out, activity.Source);
        WriteOptional(out, activity.Target);
        WriteOptional(out, activity.TaskRun);
        WriteOptional(out, activity.TaskRunDiagnosticsFile);
        out.End("activity");
    }
    out.End(name);
}

// The six required text fields are always written, even when empty. The optional ones are written
// only when valid.
void WriteMapStack(XmlTextOutput& out, const MapStackComplexType& stack) {
    out.Start("mapStack");
    out.Element("fileName", stack.FileName);
    out.Element("fileMask", stack.FileMask);
    out.Element("geoDatum", stack.GeoDatum);
    out.Element("locationId", stack.LocationId);
    out.Element("parameterId", stack.ParameterId);
    out.Element("timeStep", stack.TimeStep);
    WriteOptional(out, stack.TimeZone);
    WriteOptionalEnum(out, stack.Module, MapstackModuesSimpleType);
    WriteOptional(out, stack.MapStackActive);
    out.End("mapStack");
}

// An entry with nothing selected is not written.
void WriteClassChoice(XmlTextOutput& out, const ClassChoice& choice) {
    // When more than one alternative is set, only the first in this order is written: classValue,
    // then the pi file sequence, then classFile.
    if (choice.ClassValue().IsValid()) {
        out.Element("classValue", Text(choice.ClassValue().Get()));
    } else if (const auto& piFile = choice.PiFile()) {
        out.Element("classPiFile", piFile->ClassPiFile);
        out.Element("locationId", piFile->LocationId);
        out.Element("parameterId", piFile->ParameterId);
    } else if (choice.ClassFile().IsValid()) {
        out.Element("classFile", choice.ClassFile().Get());
    }
}

// Requires enough class entries before opening the element, matching the reader's rule of at least
// one entry.
void WriteSubParameter(XmlTextOutput& out, const SubParameterComplexType& subParameter) {
    RequireItems(subParameter.Classes, "subParameter");
    out.Start("subParameter");
    WriteOptional(out, subParameter.Description);
    WriteOptional(out, subParameter.VeldoObjectId);
    out.Element("type", EnumToString(SubParameterpeSimpleType, subParameter.Type));
    for (const ClassChoice& choice : subParameter.Classes) {
        WriteClassChoice(out, choice);
    }
    out.End("subParameter");
}

// Checks the parameter list as a whole, and then each parameter's subParameter list before that
// parameter is opened.
void WriteParameters(XmlTextOutput& out, const ParametersComplexType& parameters) {
    RequireItems(parameters.Parameter, "parameters");
    out.Start("parameters");
    for (const ParameterComplexType& parameter : parameters.Parameter) {
        RequireItems(parameter.SubParameter, "parameter");
        out.Start("parameter");
        WriteOptional(out, parameter.Description);
        for (const SubParameterComplexType& subParameter : parameter.SubParameter) {
            WriteSubParameter(out, subParameter);
        }
        out.End("parameter");
    }
    out.End("parameters");
}

// The jobs collection itself has no count check, so an empty jobs element is written. Each job
// still needs enough parameter entries.
void WriteJobs(XmlTextOutput& out, const JobsComplexType& jobs) {
    out.Start("jobs");
    for (const JobComplexType& job : jobs.Job) {
        RequireItems(job.Parameter, "job");
        out.Start("job");
        WriteOptional(out, job.JobName);
        WriteOptional(out, job.StoreDir);
        for (const JobParameterClassIndexComplexType& parameter : job.Parameter) {
            out.Start("parameter");
            out.Element("classIndex", Text(parameter.ClassIndex));
            out.End("parameter");
        }
        out.End("job");
    }
    out.End("jobs");
}

// Writes into the already open output element, with no wrapper of its own.
void WriteUserDefinedOutput(XmlTextOutput& out, const UserDefinedOutputSequence& output) {
    WriteOptional(out, output.Description);
    out.Element("veldoLocationId", output.VeldoLocationId);
    out.Element("veldoFile", EnumToString(OutputFileSimpleType, output.VeldoFile));
    out.Element("veldoParameterIndex", Text(output.VeldoParameterIndex));
    WriteOptional(out, output.ExportLocationId);
    WriteOptional(out, output.ExportParameterId);
    WriteOptionalEnum(out, output.Function, OutputFileFuonSimpleType);
    WriteOptional(out, output.FunctionTimeShift);
    WriteOptionalEnum(out, output.OutputFileFormat, OutputFileFoatSimpleType);
}

// Each output must have one of its two variants selected; the xmlFile variant is checked first.
void WriteOutputs(XmlTextOutput& out, const OutputsComplexType& outputs) {
    RequireItems(outputs.Output, "outputs");
    out.Start("outputs");
    for (const OutputComplexType& output : outputs.Output) {
        out.Start("output");
        if (const auto& file = output.XmlFile()) {
            out.Element("xmlFile", file->XmlFile);
            out.Element("veldoFile", EnumToString(OutputFileSimpleType, file->VeldoFile));
        } else if (const auto& userDefined = output.UserDefined()) {
            WriteUserDefinedOutput(out, *userDefined);
        } else {
            // An output with neither variant selected cannot be written and aborts the whole text.
            throw Failure(5, "The element output must hold an xmlFile or a veldoLocationId");
        }
        out.End("output");
    }
    out.End("outputs");
}

// Checks for at least the minimum number of veldoPoints before the profile opens.
void WriteProfile(XmlTextOutput& out, const ProfileType& profile) {
    RequireItems(profile.VeldoPoints, "profile");
    out.Start("profile");
    out.Element("locationID", profile.LocationID);
    out.Element("parameterID", profile.ParameterID);
    out.Element("veldoFile", EnumToString(OutputFileSimpleType, profile.VeldoFile));
    out.Element("veldoParameterID", profile.VeldoParameterID);
    for (const VeldoPointsType& point : profile.VeldoPoints) {
        out.Start("veldoPoints");
        out.Element("veldoLocationID", point.VeldoLocationID);
        out.Element("exportLabel", point.ExportLabel);
        out.End("veldoPoints");
    }
    out.End("profile");
}

// Each longitudinal profile output is checked and written separately; the root may hold any number
// of them.
void WriteLongitudinalProfile(XmlTextOutput& out, const LongitudinalProfileComplexType& output) {
    RequireItems(output.Profile, "longitudinalProfileOutput");
    out.Start("longitudinalProfileOutput");
    out.Element("outputFileName", output.OutputFileName);
    out.Element("geoDatum", output.GeoDatum);
    WriteOptional(out, output.TimeZone);
    for (const ProfileType& profile : output.Profile) {
        WriteProfile(out, profile);
    }
    out.End("longitudinalProfileOutput");
}

// The state pairs follow the single output file name, as the reader expects.
void WriteStates(XmlTextOutput& out, const StatesComplexType& states) {
    RequireItems(states.State, "states");
    out.Start("states");
    out.Element("stateXmlOutputFile", states.StateXmlOutputFile);
    for (const StateComplexType& state : states.State) {
        out.Start("state");
        out.Element("readLocation", state.ReadLocation);
        out.Element("writeLocation", state.WriteLocation);
        out.End("state");
    }
    out.End("states");
}

// Each sideViewPath is written with only its IDSFile child.
void WriteSideViewPaths(XmlTextOutput& out, const SideviewComplexType& paths) {
    RequireItems(paths.SideViewPath, "sideViewPaths");
    out.Start("sideViewPaths");
    for (const SideViewPathComplexType& path : paths.SideViewPath) {
        out.Start("sideViewPath");
        out.Element("IDSFile", path.IDSFile);
        out.End("sideViewPath");
    }
    out.End("sideViewPaths");
}

// Declares the batch namespace as the default namespace and binds the xs prefix to the XML Schema
// instance namespace. schemaLocation pairs the namespace with the schema location, separated by a
// space.
std::string RootAttributes() {
    return std::string("xmlns=\"") + kBatchNamespace +
           "\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" xs:schemaLocation=\"" +
           kBatchNamespace + " " + kBatchSchemaLocation + "\"";
}

}  // namespace

// Sections are written in the order ReadRoot reads them. Absent optional sections and empty
// repeated ones leave no trace in the output.
std::string BatchDocumentText(const veldoAdvancedBatch& root) {
    XmlTextOutput out;
    out.StartRoot("veldoAdvancedBatch", RootAttributes());
    WriteGeneral(out, root.General);
    if (root.PreProcessingActivities) {
        WriteActivities(out, "preProcessingActivities", *root.PreProcessingActivities);
    }
    if (root.PostProcessingActivities) {
        WriteActivities(out, "postProcessingActivities", *root.PostProcessingActivities);
    }
    for (const MapStackComplexType& stack : root.MapStack) {
        WriteMapStack(out, stack);
    }
    if (root.Parameters) {
        WriteParameters(out, *root.Parameters);
    }
    if (root.Jobs) {
        WriteJobs(out, *root.Jobs);
    }
    if (root.Outputs) {
        WriteOutputs(out, *root.Outputs);
    }
    for (const LongitudinalProfileComplexType& output : root.LongitudinalProfileOutput) {
        WriteLongitudinalProfile(out, output);
    }
    if (root.States) {
        WriteStates(out, *root.States);
    }
    if (root.SideViewPaths) {
        WriteSideViewPaths(out, *root.SideViewPaths);
    }
    out.End("veldoAdvancedBatch");
    return std::move(out.Text());
}

// The whole text is built before the file is touched, so a failed count check leaves any existing
// file unchanged.
void SaveBatchDocument(const veldoAdvancedBatch& root, const std::string& file) {
    const std::string text = BatchDocumentText(root);
    std::string error;
    if (!platform::WriteFileAtomically(file, text, error)) {
        // Uses the platform's error text when it provides one, and otherwise a generic access
        // message naming the file.
        throw Failure(75, error.empty() ? "Path/File access error: " + file : error);
    }
}

}  // namespace vld
