/*
 * Parses batch XML text with libxml2 and binds it into a veldoAdvancedBatch object tree, or loads
 * the text from a file first. ParseBatchDocument checks the text's size, parses it with error
 * output muted, checks the root element's name and namespace, and then hands the root to ReadRoot.
 * Each Read function opens an XmlElementCursor over one element's children and takes them with
 * Required, Optional and Repeated, usually closing with End. The cursor hands out children in
 * turn, so the order of these calls is the order the elements must have in the document. Failures
 * are thrown as Failure: 7 for memory, 5 for malformed or non-batch text, and 53 for a missing
 * file.
 */
#include <libxml/parser.h>

#include <limits>
#include <memory>

#include "base/Failure.h"
#include "batch/schema/BatchDocument.h"
#include "batch/schema/XmlElementCursor.h"
#include "batch/schema/XmlEnumerations.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

using Node = const xmlNode*;

// Sets the property from the next child when that child has the property's own element name. When
// the element is absent, the property is left as it was, so a property that is already valid stays
// valid.
template <typename T>
void ReadOptional(XmlElementCursor& cursor, OptionalProperty<T>& property, T (*content)(Node)) {
    if (Node node = cursor.Optional(property.Element())) {
        property.Set(content(node));
    }
}

// Looks up the element's text in the enumeration table and returns the matching integer code.
std::int32_t Enumerated(Node node, const XmlEnumeration& enumeration) {
    return EnumFromString(enumeration, ElementText(node));
}

// Unlike ReadOptional, an absent element explicitly marks the property as not valid, rather than
// leaving it unchanged.
void ReadOptionalEnum(XmlElementCursor& cursor, OptionalProperty<std::int32_t>& property,
                      const XmlEnumeration& enumeration) {
    if (Node node = cursor.Optional(property.Element())) {
        property.Set(Enumerated(node, enumeration));
    } else {
        property.SetIsValid(false);
    }
}

// Takes the next child, which must be the named element, and returns its text.
std::string RequiredText(XmlElementCursor& cursor, const char* name) {
    return ElementText(cursor.Required(name));
}

// Three required children come first, in this order, followed by an optional diagnostics file. The
// cursor is local, so End applies only to the openMI element's children.
void ReadOpenMI(Node node, OpenMiComplexType& openMI) {
    XmlElementCursor cursor(node);
    openMI.RunOnlyOpenMI = BooleanContent(cursor.Required("runOnlyOpenMI"));
    openMI.ProjectFile = RequiredText(cursor, "projectFile");
    openMI.TaskRun = RequiredText(cursor, "taskRun");
    ReadOptional(cursor, openMI.TaskRunDiagnosticsFile, ElementText);
    cursor.End();
}

// The three parsen elements are siblings inside general, with no wrapper element. The presence of
// useParsenUpdateMode alone decides whether the group exists. Once it is present, the other two
// elements become required, so useParsenUpdateMode followed directly by openMI fails at the
// Required call.
void ReadParsenSettings(XmlElementCursor& cursor, std::optional<ParsenSettingsGroup>& group) {
    Node first = cursor.Optional("useParsenUpdateMode");
    if (!first) {
        return;
    }
    // The group is created before its remaining members are read, so a failing Required leaves it
    // partly filled; the exception still aborts the whole parse.
    ParsenSettingsGroup& settings = group.emplace();
    settings.UseParsenUpdateMode = BooleanContent(first);
    settings.ParsenMinimumTimeSeriesLength = IntContent(cursor.Required("parsenMinimumTimeSeriesLength"));
    settings.ParsenSourceFiles = RequiredText(cursor, "parsenSourceFiles");
}

// version, projectDir and caseName are mandatory and must come first. The optional flags and paths
// that follow may each be skipped, but those present must keep this order. The parsen group and
// openMI come last.
void ReadGeneral(Node node, GeneralComplexType& general) {
    XmlElementCursor cursor(node);
    general.Version = FloatContent(cursor.Required("version"));
    general.ProjectDir = RequiredText(cursor, "projectDir");
    general.CaseName = RequiredText(cursor, "caseName");
    ReadOptional(cursor, general.CaseDir, ElementText);
    ReadOptional(cursor, general.ShowTablesFlipped, BooleanContent);
    ReadOptional(cursor, general.MainDir, ElementText);
    ReadOptional(cursor, general.NetDir, ElementText);
    ReadOptional(cursor, general.ResultsHisFile, ElementText);
    ReadOptional(cursor, general.DataPath, ElementText);
    ReadOptional(cursor, general.ResultsSaved, BooleanContent);
    ReadOptional(cursor, general.ParInfoFile, ElementText);
    ReadOptional(cursor, general.StoreWorkDir, BooleanContent);
    ReadOptional(cursor, general.WorkDirStored, BooleanContent);
    ReadOptional(cursor, general.StoreOutputInOneFile, BooleanContent);
    ReadOptional(cursor, general.StoreFLOXState, BooleanContent);
    ReadOptional(cursor, general.FloxDiagnosticsFile, ElementText);
    ReadOptional(cursor, general.ClearWorkingDirectories, BooleanContent);
    ReadOptional(cursor, general.SkipTimeSteps, IntegerContent);
    ReadOptional(cursor, general.UseXMLBinFileType, BooleanContent);
    ReadParsenSettings(cursor, general.ParsenSettings);
    // openMI is a nested complex element, so it is only created when present and is then read with
    // its own cursor.
    if (Node openMI = cursor.Optional("openMI")) {
        ReadOpenMI(openMI, general.OpenMI.emplace());
    }
    cursor.End();
}

// The action text is converted to its code through the processing action enumeration. It is the
// only required child.
void ReadActivity(Node node, ProcessingComplexType& activity) {
    XmlElementCursor cursor(node);
    activity.Action = Enumerated(cursor.Required("action"), ProcessingAconSimpleType);
    ReadOptional(cursor, activity.Source, ElementText);
    ReadOptional(cursor, activity.Target, ElementText);
    ReadOptional(cursor, activity.TaskRun, ElementText);
    ReadOptional(cursor, activity.TaskRunDiagnosticsFile, ElementText);
    cursor.End();
}

// The second argument of Repeated is the fewest matches accepted: at least one activity must
// follow the optional skip flag. Jobs and map stacks use 0 instead.
void ReadActivities(Node node, ProcessingActivitiesComplexType& activities) {
    XmlElementCursor cursor(node);
    ReadOptional(cursor, activities.SkipActivities, BooleanContent);
    // AddNew appends a default element, and the reader fills it in place through the returned
    // reference.
    cursor.Repeated("activity", 1, [&](Node item) { ReadActivity(item, activities.Activity.AddNew()); });
    cursor.End();
}

// Six required text fields must come in this order. They are followed by an optional time zone
// read as a double, an optional module enumeration and an active flag.
void ReadMapStack(Node node, MapStackComplexType& stack) {
    XmlElementCursor cursor(node);
    stack.FileName = RequiredText(cursor, "fileName");
    stack.FileMask = RequiredText(cursor, "fileMask");
    stack.GeoDatum = RequiredText(cursor, "geoDatum");
    stack.LocationId = RequiredText(cursor, "locationId");
    stack.ParameterId = RequiredText(cursor, "parameterId");
    stack.TimeStep = RequiredText(cursor, "timeStep");
    ReadOptional(cursor, stack.TimeZone, DoubleContent);
    ReadOptionalEnum(cursor, stack.Module, MapstackModuesSimpleType);
    ReadOptional(cursor, stack.MapStackActive, BooleanContent);
    cursor.End();
}

// A class entry is whichever of classValue, the classPiFile sequence or classFile comes next.
bool ReadClassChoice(XmlElementCursor& cursor, ClassChoice& choice) {
    // Tries the three alternatives in schema order, against whichever child is next. classPiFile
    // opens a three-element sequence, so locationId and parameterId must follow it directly.
    // Returning false when none matches is what ends the caller's loop.
    if (Node value = cursor.Optional("classValue")) {
        choice.SetClassValue(FloatContent(value));
    } else if (Node piFile = cursor.Optional("classPiFile")) {
        // The sequence is assembled locally and then moved into the choice as a single unit.
        ClassPiFileSequence sequence;
        sequence.ClassPiFile = ElementText(piFile);
        sequence.LocationId = RequiredText(cursor, "locationId");
        sequence.ParameterId = RequiredText(cursor, "parameterId");
        choice.SetClassPiFile(std::move(sequence));
    } else if (Node file = cursor.Optional("classFile")) {
        choice.SetClassFile(ElementText(file));
    } else {
        return false;
    }
    return true;
}

// Description and object id are optional. type is required and precedes one or more class entries.
void ReadSubParameter(Node node, SubParameterComplexType& subParameter) {
    XmlElementCursor cursor(node);
    ReadOptional(cursor, subParameter.Description, ElementText);
    ReadOptional(cursor, subParameter.VeldoObjectId, ElementText);
    subParameter.Type = Enumerated(cursor.Required("type"), SubParameterpeSimpleType);
    ClassChoice choice;
    // Each pass consumes one class entry. The loop stops at the first child that is not
    // classValue, classPiFile or classFile.
    while (ReadClassChoice(cursor, choice)) {
        subParameter.Classes.Add(std::move(choice));
    }
    // A count of zero means the first child after type matched no alternative.
    if (subParameter.Classes.Count() == 0) {
        cursor.Required("classValue");  // raises: at least one class entry
    }
    cursor.End();
}

// A parameter holds an optional description and then one or more subParameter elements.
void ReadParameter(Node node, ParameterComplexType& parameter) {
    XmlElementCursor cursor(node);
    ReadOptional(cursor, parameter.Description, ElementText);
    cursor.Repeated("subParameter", 1,
                    [&](Node item) { ReadSubParameter(item, parameter.SubParameter.AddNew()); });
    cursor.End();
}

// At least one parameter element is required inside parameters.
void ReadParameters(Node node, ParametersComplexType& parameters) {
    XmlElementCursor cursor(node);
    cursor.Repeated("parameter", 1, [&](Node item) { ReadParameter(item, parameters.Parameter.AddNew()); });
    cursor.End();
}

// The parameter elements of a job have a different shape from those under parameters: each holds
// only a classIndex.
void ReadJob(Node node, JobComplexType& job) {
    XmlElementCursor cursor(node);
    ReadOptional(cursor, job.JobName, ElementText);
    ReadOptional(cursor, job.StoreDir, ElementText);
    cursor.Repeated("parameter", 1, [&](Node item) {
        // A nested cursor over the single parameter element, so that End checks that nothing
        // follows classIndex.
        XmlElementCursor index(item);
        job.Parameter.AddNew().ClassIndex = IntContent(index.Required("classIndex"));
        index.End();
    });
    cursor.End();
}

// Zero jobs is accepted here, unlike most other collections in the document.
void ReadJobs(Node node, JobsComplexType& jobs) {
    XmlElementCursor cursor(node);
    cursor.Repeated("job", 0, [&](Node item) { ReadJob(item, jobs.Job.AddNew()); });
    cursor.End();
}

// Reads into the output element's cursor without opening one of its own, because these fields sit
// directly inside output; the caller runs End. veldoLocationId, veldoFile and veldoParameterIndex
// are required, and the rest are optional.
void ReadUserDefinedOutput(XmlElementCursor& cursor, UserDefinedOutputSequence& output) {
    ReadOptional(cursor, output.Description, ElementText);
    output.VeldoLocationId = RequiredText(cursor, "veldoLocationId");
    output.VeldoFile = Enumerated(cursor.Required("veldoFile"), OutputFileSimpleType);
    output.VeldoParameterIndex = IntegerContent(cursor.Required("veldoParameterIndex"));
    ReadOptional(cursor, output.ExportLocationId, ElementText);
    ReadOptional(cursor, output.ExportParameterId, ElementText);
    ReadOptionalEnum(cursor, output.Function, OutputFileFuonSimpleType);
    ReadOptional(cursor, output.FunctionTimeShift, FloatContent);
    ReadOptionalEnum(cursor, output.OutputFileFormat, OutputFileFoatSimpleType);
}

// The first child chooses the variant. An xmlFile must be followed by a required veldoFile.
// Anything else is read as the user-defined sequence, where a wrong child fails at the required
// veldoLocationId.
void ReadOutput(Node node, OutputComplexType& output) {
    XmlElementCursor cursor(node);
    if (Node xmlFile = cursor.Optional("xmlFile")) {
        XmlFileOutputSequence& file = output.SelectXmlFile();
        file.XmlFile = ElementText(xmlFile);
        file.VeldoFile = Enumerated(cursor.Required("veldoFile"), OutputFileSimpleType);
    } else {
        ReadUserDefinedOutput(cursor, output.SelectUserDefined());
    }
    cursor.End();
}

void ReadOutputs(Node node, OutputsComplexType& outputs) {
    XmlElementCursor cursor(node);
    cursor.Repeated("output", 1, [&](Node item) { ReadOutput(item, outputs.Output.AddNew()); });
    cursor.End();
}

// Four required fields come first, then one or more veldoPoints. Each veldoPoints is read with its
// own cursor and needs both a location id and an export label.
void ReadProfile(Node node, ProfileType& profile) {
    XmlElementCursor cursor(node);
    profile.LocationID = RequiredText(cursor, "locationID");
    profile.ParameterID = RequiredText(cursor, "parameterID");
    profile.VeldoFile = Enumerated(cursor.Required("veldoFile"), OutputFileSimpleType);
    profile.VeldoParameterID = RequiredText(cursor, "veldoParameterID");
    cursor.Repeated("veldoPoints", 1, [&](Node item) {
        XmlElementCursor point(item);
        VeldoPointsType& added = profile.VeldoPoints.AddNew();
        added.VeldoLocationID = RequiredText(point, "veldoLocationID");
        added.ExportLabel = RequiredText(point, "exportLabel");
        point.End();
    });
    cursor.End();
}

// outputFileName and geoDatum are required, the time zone is optional, and at least one profile
// must follow.
void ReadLongitudinalProfile(Node node, LongitudinalProfileComplexType& output) {
    XmlElementCursor cursor(node);
    output.OutputFileName = RequiredText(cursor, "outputFileName");
    output.GeoDatum = RequiredText(cursor, "geoDatum");
    ReadOptional(cursor, output.TimeZone, DoubleContent);
    cursor.Repeated("profile", 1, [&](Node item) { ReadProfile(item, output.Profile.AddNew()); });
    cursor.End();
}

// The output file name comes first, followed by one or more state pairs, each read with its own
// cursor.
void ReadStates(Node node, StatesComplexType& states) {
    XmlElementCursor cursor(node);
    states.StateXmlOutputFile = RequiredText(cursor, "stateXmlOutputFile");
    cursor.Repeated("state", 1, [&](Node item) {
        XmlElementCursor state(item);
        StateComplexType& added = states.State.AddNew();
        added.ReadLocation = RequiredText(state, "readLocation");
        added.WriteLocation = RequiredText(state, "writeLocation");
        state.End();
    });
    cursor.End();
}

// Each sideViewPath must hold exactly an IDSFile child.
void ReadSideViewPaths(Node node, SideviewComplexType& paths) {
    XmlElementCursor cursor(node);
    cursor.Repeated("sideViewPath", 1, [&](Node item) {
        XmlElementCursor path(item);
        paths.SideViewPath.AddNew().IDSFile = RequiredText(path, "IDSFile");
        path.End();
    });
    cursor.End();
}

// The helper used for optional complex sections. The std::optional is only emplaced when the named
// child is present, and the section is then read from that node.
template <typename T>
void ReadOptionalChild(XmlElementCursor& cursor, const char* name, std::optional<T>& child,
                       void (*read)(Node, T&)) {
    if (Node node = cursor.Optional(name)) {
        read(node, child.emplace());
    }
}

// general is mandatory and comes first. The remaining sections are optional or repeated, but those
// present must appear in this order.
void ReadRoot(Node node, veldoAdvancedBatch& root) {
    XmlElementCursor cursor(node);
    ReadGeneral(cursor.Required("general"), root.General);
    ReadOptionalChild(cursor, "preProcessingActivities", root.PreProcessingActivities, ReadActivities);
    ReadOptionalChild(cursor, "postProcessingActivities", root.PostProcessingActivities, ReadActivities);
    cursor.Repeated("mapStack", 0, [&](Node item) { ReadMapStack(item, root.MapStack.AddNew()); });
    ReadOptionalChild(cursor, "parameters", root.Parameters, ReadParameters);
    ReadOptionalChild(cursor, "jobs", root.Jobs, ReadJobs);
    ReadOptionalChild(cursor, "outputs", root.Outputs, ReadOutputs);
    cursor.Repeated("longitudinalProfileOutput", 0, [&](Node item) {
        ReadLongitudinalProfile(item, root.LongitudinalProfileOutput.AddNew());
    });
    ReadOptionalChild(cursor, "states", root.States, ReadStates);
    ReadOptionalChild(cursor, "sideViewPaths", root.SideViewPaths, ReadSideViewPaths);
    cursor.End();
}

// libxml2 reports a few problems, such as undecodable bytes, to its process-wide error functions
// instead of the parser context; while a batch document is parsed they are kept quiet, since the
// failure itself is raised with the context's last error.
class QuietXmlErrors {
  public:
    // Saves the current process-wide generic error handler and its context, then installs Ignore
    // in their place.
    QuietXmlErrors() : generic_(xmlGenericError), genericContext_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, Ignore);
    }
    // Restores the saved handler, including when parsing or reading throws.
    ~QuietXmlErrors() { xmlSetGenericErrorFunc(genericContext_, generic_); }
    // Copying is disabled, so the saved handler is restored exactly once.
    QuietXmlErrors(const QuietXmlErrors&) = delete;
    QuietXmlErrors& operator=(const QuietXmlErrors&) = delete;

  private:
    // Has the variadic signature that xmlGenericErrorFunc requires, and discards every message.
    static void Ignore(void*, const char*, ...) {}
    xmlGenericErrorFunc generic_;
    void* genericContext_;
};

// Lets unique_ptr free the parser context with libxml2's own function.
struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
// Lets unique_ptr free the parsed document tree with libxml2's own function.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

std::string ParseErrorText(xmlParserCtxt* context) {
    const xmlError* error = xmlCtxtGetLastError(context);
    if (!error || !error->message) {
        return "The document is not well-formed";
    }
    std::string message = error->message;
    // libxml2 messages end with a line break, which is removed before the text is embedded.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    // For parser errors, libxml2 stores the column in int2.
    return "Line " + std::to_string(error->line) + ", column " + std::to_string(error->int2) + ": " + message;
}

}  // namespace

veldoAdvancedBatch ParseBatchDocument(const std::string& text) {
    // xmlCtxtReadMemory takes its length as an int, so longer text is rejected before the cast
    // below could overflow.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw Failure(7, "Out of memory");
    }
    // Lives until the function returns, so the handlers stay muted during both parsing and
    // binding.
    const QuietXmlErrors quiet;
    const std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context) {
        throw Failure(7, "Out of memory");
    }
    // No network, no entity substitution, no DTD loading: the parser reads this text and nothing else.
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
    // A null URL and encoding let the parser detect the encoding from the text itself.
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(xmlCtxtReadMemory(
        context.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr, options));
    // The parse fails when no tree is returned or the context marks the text as not well-formed;
    // both cases report the last error with its position.
    if (!document || !context->wellFormed) {
        throw Failure(5, ParseErrorText(context.get()));
    }
    // An element in another namespace, or in no namespace, is rejected even when its local name is
    // veldoAdvancedBatch.
    const xmlNode* element = xmlDocGetRootElement(document.get());
    if (!element || std::string(reinterpret_cast<const char*>(element->name)) != "veldoAdvancedBatch" ||
        !element->ns || std::string(reinterpret_cast<const char*>(element->ns->href)) != kBatchNamespace) {
        throw Failure(5,
                      std::string("The document is not a batch: its root must be veldoAdvancedBatch in the "
                                  "namespace ") +
                          kBatchNamespace);
    }
    // The tree is bound into a fresh object, so no section starts out already set.
    veldoAdvancedBatch root;
    ReadRoot(element, root);
    return root;
}

// An empty result from ReadWholeFile is reported as error 53. Failures from parsing propagate
// unchanged.
veldoAdvancedBatch LoadBatchDocument(const std::string& file) {
    const auto text = platform::ReadWholeFile(file);
    if (!text) {
        throw Failure(53, "File not found: " + file);
    }
    return ParseBatchDocument(*text);
}

}  // namespace vld
