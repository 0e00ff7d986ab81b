/*
 * Reads a classic batch file section by section into a BatchDefinition and its BatchEnvironment.
 * ReadBatch sets the order: General first, then the base-case confirmation, then side-view paths,
 * parameters, jobs, outputs, states, the two activity sections and the map stack. Each of these
 * opens its own Section reader on the same file. Every count read from the file goes through
 * Count, which clamps negatives to zero and charges one ItemBudget, made from the file, before any
 * vector is sized. Conversion failures raise Failure values; Load_VBF_File catches them at the top
 * and reports them, while the activity and PI-series readers catch and report their own.
 */
#include <cmath>
#include <limits>
#include <string>

#include "base/DecimalText.h"
#include "base/NumberText.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/BatchDefinition.h"
#include "batch/ClassicBatchFile.h"
#include "batch/cCase.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"
#include "services/clsReadIniSection.h"

namespace vld {

namespace {

// Error 13 is raised for a boolean or required integer whose text the classic conversions cannot
// accept.
const Failure kTypeMismatch(13, "Type mismatch");

// Rounds to the nearest integer in the current rounding mode, then checks the 32-bit range. A NaN
// fails both comparisons and so also raises error 6. Example: 2.5 gives 2 under the default
// round-to-even mode, and 3e9 raises Overflow.
std::int32_t ToInt32(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        throw Failure(6, "Overflow");
    }
    return static_cast<std::int32_t>(rounded);
}

// One section of the file with the conversions of the classic format.
class Section {
  public:
    // The whole section is read once, at construction. The activity and map-stack readers pass
    // storeKeys as true before they ask the reader for SectionTotalContents.
    Section(const std::string& file, const char* name, bool storeKeys = false) {
        reader_.File = file;
        reader_.Section = name;
        reader_.ReadSection(storeKeys);
    }

    // fallback is handed to GetKey as its default, and it is the empty string unless given.
    std::string Text(const std::string& key, const std::string& fallback = "") const {
        return reader_.GetKey(key, fallback);
    }
    // A path made absolute against the current directory; an empty one stays empty.
    std::string Path(const std::string& key) const { return ResolveRelativePath(Text(key)); }
    // Integers take the leading number of the text; a text without one gives 0.
    std::int32_t Integer(const std::string& key, const std::string& fallback) const {
        // The number then passes through ToInt32, so a value beyond the 32-bit range raises
        // Overflow rather than wrapping.
        return ToInt32(LeadingNumber(Text(key, fallback)));
    }
    // A number or the words True and False; any other text is a read error.
    bool Boolean(const std::string& key, const std::string& fallback) const {
        const std::string text = Text(key, fallback);
        // Any whole number counts, so the writer's "-1" and "0" read as true and false, and so
        // would "5".
        if (const auto number = WholeNumber(text)) {
            return *number != 0;
        }
        // The words are matched without regard to case, so "TRUE" and "false" are accepted.
        if (EqualsIgnoreCase(text, "True") || EqualsIgnoreCase(text, "False")) {
            return EqualsIgnoreCase(text, "True");
        }
        throw kTypeMismatch;
    }
    // An integer that must be there: a missing or non-numeric value is a read error.
    std::int32_t RequiredInteger(const std::string& key) const {
        // No fallback is passed, so an absent key reaches WholeNumber as empty text. The failure
        // stops the whole load through Load_VBF_File's handler.
        const auto number = WholeNumber(Text(key));
        if (!number) {
            throw kTypeMismatch;
        }
        return ToInt32(*number);
    }
    // Exposes the raw reader for the helpers that take a clsReadIniSection directly: the
    // activities, the PI series and the section text.
    const clsReadIniSection& Reader() const { return reader_; }

  private:
    clsReadIniSection reader_;
};

// Builds the key of numbered item i: Numbered(3, " Description") gives "3 Description".
std::string Numbered(int i, const char* suffix) {
    return std::to_string(i) + suffix;
}

// A count of items the budget allows; negative counts make no items.
int Count(std::int32_t count, ItemBudget& budget, std::int64_t itemsEach = 1) {
    // Example: NumberOfJobs=4 with 2 parameter sets charges 4 × 3 = 12 items and returns 4; a
    // count of -5 charges nothing and returns 0.
    const int items = count > 0 ? count : 0;
    budget.Take(items * itemsEach);
    return items;
}

// Keys whose fallback is the environment's or batch's current value leave that value unchanged
// when absent. The other keys reset to empty, 0 or false.
void ReadGeneral(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                 const std::string& file) {
    const Section general(file, "General");
    // Files saved under a locale with a decimal comma hold "2,1": the same version as "2.1".
    const double version = ParseDouble(general.Text("Version", "-1"), ".");
    // ToSingle narrows the parsed value to the float that batch.Version holds; the -1 test still
    // uses the double.
    batch.Version = ToSingle(version);
    // -1 is the fallback, so an absent Version key ends here. The file is then read as version 1,
    // and ConvertedType maps its types from the oldest numbering.
    if (version == -1) {
        ReportMessage(messages,
                      "Can not read version number from VBF_File. Unexpected other errors may occur.",
                      MsgBox::Exclamation, "", Level::Warning, true);
        batch.Version = 1;
    }
    environment.Maindir = general.Text("Maindir", environment.Maindir);
    environment.NetDir = general.Text("NetDir", environment.NetDir);
    environment.ShowTablesFlipped =
        general.Boolean("ShowTablesFlipped", environment.ShowTablesFlipped ? "-1" : "0");
    cCase& baseCase = environment.CurrentCase;
    baseCase.CaseDir = general.Text("CaseDir");
    baseCase.CaseName = general.Text("CaseName");
    baseCase.ProjectDir = general.Text("ProjectDir");
    // The project name is derived from the project folder's path rather than read from the file.
    baseCase.ProjectName = FileTitleWithoutExtension(baseCase.ProjectDir);
    batch.ResultsSaved = general.Boolean("ResultsSaved", "0");
    batch.ResultsHisFile = general.Text("ResultsHisFile");
    batch.DataPath = general.Text("DataPath");
    // A data path whose folder cannot be created is cleared rather than failing the load.
    if (!CreatePath(messages, batch.DataPath)) {
        batch.DataPath.clear();
    }
    batch.StoreWorkDir = general.Boolean("StoreWorkDir", "0");
    batch.WorkDirStored = general.Boolean("WorkDirStored", "0");
    batch.StoreOutputInOneFile = general.Boolean("StoreOutputInOneFile", "0");
    batch.StoreFLOXState = general.Boolean("StoreFLOXState", "0");
    batch.UseXMLBinFileType = general.Boolean("UseXMLBinFileType", "0");
    batch.ParInfoFile = general.Text("ParInfoFile");
    batch.SkipTimesteps = general.Integer("SkipTimesteps", "0");
    environment.FloxDiagnosticsFile = general.Text("FloxDiagnosticsFile");
    // Falls back to the value the batch already holds, passed as "-1" or "0" so that Boolean can
    // parse it.
    batch.ClearWorkingDirectories =
        general.Boolean("ClearWorkingDirectories", batch.ClearWorkingDirectories ? "-1" : "0");
    batch.UseParsenUpdateMode = general.Boolean("UseParsenUpdateMode", "0");
    batch.ParsenMinimumTimeSeriesLength = general.Integer("ParsenMinimumTimeSeriesLength", "0");
    batch.ParsenSourceFiles = general.Text("ParsenSourceFiles");
}

// A missing numbered path key gives an empty entry at that position.
void ReadSideViewPaths(BatchDefinition& batch, const std::string& file, ItemBudget& budget) {
    const Section section(file, "SideViewPaths");
    const int count = Count(section.Integer("NumberOfSideViewPaths", "0"), budget);
    batch.SideViewPaths.assign(static_cast<std::size_t>(count), {});
    for (int i = 1; i <= count; ++i) {
        batch.SideViewPaths[static_cast<std::size_t>(i - 1)] = section.Text(Numbered(i, " SideViewPath"));
    }
}

// Type numbers of older files: version 1 numbered the rainfall-runoff, evaporation and RTC types
// differently, version 2 had three types fewer before the 2D types.
enmSubParType ConvertedType(std::int32_t type, float version) {
    // Version 1 example: types 101 to 108 become 29 to 36, 150 becomes 37, and 201 to 204 become
    // 38 to 41. Other types pass unchanged.
    if (version < 2) {
        if (type >= 101 && type <= 108) {
            type -= 101 - 29;
        } else if (type == 150) {
            type = 37;
        } else if (type >= 201 && type <= 204) {
            type -= 201 - 38;
        }
    } else if (version < 2.1f && type > 19) {
        type -= 3;
    }
    return static_cast<enmSubParType>(type);
}

// The keys of sub-parameter j of set i run together, as in "2 SubPar3Type". The description key
// fills ObjectID, which the writer writes back under the same key.
void ReadSubParameter(Reporter& messages, const Section& section, float version, int i, int j, int classes,
                      SubParameter& subParameter) {
    const std::string key = std::to_string(i) + " SubPar" + std::to_string(j);
    subParameter.ObjectID = section.Text(key + "Description");
    // An absent Type reads as 0 and is then converted with the file's version.
    subParameter.Type = ConvertedType(section.Integer(key + "Type", ""), version);
    // classes is the set's clamped class count, so every sub-parameter of a set gets the same
    // number of class entries.
    subParameter.Classes.assign(static_cast<std::size_t>(classes), {});
    for (int k = 1; k <= classes; ++k) {
        ClassEntry& entry = subParameter.Classes[static_cast<std::size_t>(k - 1)];
        entry.Value = section.Text(key + "Class" + std::to_string(k));
        // For a PI XML class value, this also reads the series location and parameter stored under
        // the class key. The flag records whether that happened.
        entry.IsXML_FLOX_PI_File =
            GetXMLSeriesData(messages, section.Reader(), i, j, k, entry.Value, entry.Series);
    }
}

// Must follow ReadGeneral, because batch.Version still holds the file's version here and drives
// the type conversion.
void ReadParameters(Reporter& messages, BatchDefinition& batch, const std::string& file, ItemBudget& budget) {
    const Section section(file, "Parameters");
    const int count = Count(section.Integer("NumberOfParameters", "0"), budget);
    batch.Parameters.assign(static_cast<std::size_t>(count), {});
    for (int i = 1; i <= count; ++i) {
        ParameterSet& set = batch.Parameters[static_cast<std::size_t>(i - 1)];
        set.Description = section.Text(Numbered(i, " Description"));
        // The sub-parameter count has an empty fallback, so an absent key gives a set with no
        // sub-parameters.
        const int subParameters = Count(section.Integer(Numbered(i, " NumberOfSubPar"), ""), budget);
        set.SubParameters.assign(static_cast<std::size_t>(subParameters), {});
        // The raw value stays in NumberOfClasses even when it is negative; only the clamped count
        // sizes the classes.
        set.NumberOfClasses = section.RequiredInteger(Numbered(i, " NumberOfClasses"));
        // Charges one item per class per sub-parameter: 3 sub-parameters of 4 classes take 12.
        const int classes = Count(set.NumberOfClasses, budget, subParameters);
        for (int j = 1; j <= subParameters; ++j) {
            ReadSubParameter(messages, section, batch.Version, i, j, classes,
                             set.SubParameters[static_cast<std::size_t>(j - 1)]);
        }
    }
}

void ReadJobs(BatchDefinition& batch, const std::string& file, ItemBudget& budget) {
    const Section section(file, "Jobs");
    const int sets = batch.NumberOfParameters();
    batch.NumberOfJobs = Count(section.Integer("NumberOfJobs", "0"), budget, sets + 1);
    // With no jobs, the class-index matrix and the store and name tables are left as they were.
    if (batch.NumberOfJobs == 0) {
        return;
    }
    // Without parameter sets no matrix is sized, and the inner loop below never touches it.
    if (sets >= 1) {
        batch.JobClassIndex.Recreate(batch.NumberOfJobs, sets);
    }
    batch.StoreDir.Recreate(batch.NumberOfJobs);
    batch.JobName.Recreate(batch.NumberOfJobs);
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        const std::string key = std::to_string(job) + " Job, ";
        for (int set = 1; set <= sets; ++set) {
            // A missing "Par n" key reads as class -1.
            batch.JobClassIndex(job, set) = section.Integer(key + "Par " + std::to_string(set), "-1");
        }
        // Store folders are made absolute against the current directory. The name defaults to "Job
        // n".
        batch.StoreDir.Set(job, section.Path(key + "StoreDir"));
        batch.JobName.Set(job, section.Text(key + "JobName", "Job " + std::to_string(job)));
    }
}

void ReadOutput(const Section& section, const std::string& decimalSeparator, int i, int jobs,
                OutputDefinition& output) {
    // Files without an export location take it from the older Output Description key.
    output.OutputExportLocation = section.Text(Numbered(i, " Output Export Location"),
                                               section.Text(Numbered(i, " Output Description")));
    output.OutputExportParameter = section.Text(Numbered(i, " Output Export Parameter"));
    output.OutputID = section.Text(Numbered(i, " Output ID"));
    output.OutputFile = section.Text(Numbered(i, " Output File"));
    // FileIdx has an empty fallback and so reads 0 when absent, while ParamIdx defaults to 1.
    output.OutputFileIdx = section.Integer(Numbered(i, " Output FileIdx"), "");
    output.OutputParamIdx = section.Integer(Numbered(i, " Output ParamIdx"), "1");
    // The time shift is parsed with the environment's decimal separator, not the fixed "." used
    // for the version.
    output.OutputTimeShift =
        ParseDouble(section.Text(Numbered(i, " Output TimeShift"), "0"), decimalSeparator);
    output.OutputFunctionIdx = section.Integer(Numbered(i, " Output FunctionIdx"), "0");
    output.OutputFormatIdx = section.Integer(Numbered(i, " Output FormatIdx"), "0");
    // The his file is read only for function index 0, as the writer writes that key only then.
    if (output.OutputFunctionIdx == 0) {
        output.OutputHisFile = section.Text(Numbered(i, " Output HisFile"));
    }
    output.Values.Recreate(jobs, 1);
}

void ReadOutputs(const std::string& decimalSeparator, BatchDefinition& batch, const std::string& file,
                 ItemBudget& budget) {
    const Section section(file, "Output");
    const int count = Count(section.Integer("NumberOfOutputVariables", "0"), budget);
    batch.Outputs.assign(static_cast<std::size_t>(count), {});
    for (int i = 1; i <= count; ++i) {
        ReadOutput(section, decimalSeparator, i, batch.NumberOfJobs,
                   batch.Outputs[static_cast<std::size_t>(i - 1)]);
    }
}

// The state locations and the state XML output file are made absolute; the writer stores the
// locations as relative paths again.
void ReadStates(BatchDefinition& batch, const std::string& file, ItemBudget& budget) {
    const Section section(file, "States");
    batch.StateXmlOutputFile = section.Path("StateXmlOutputFile");
    const int count = Count(section.Integer("NrOfStates", "0"), budget);
    batch.States.assign(static_cast<std::size_t>(count), {});
    for (int i = 1; i <= count; ++i) {
        StateDefinition& state = batch.States[static_cast<std::size_t>(i - 1)];
        state.ReadLocation = section.Path(Numbered(i, " ReadLocation"));
        state.WriteLocation = section.Path(Numbered(i, " WriteLocation"));
    }
}

// The section is read with stored keys so its whole text can be kept. The writer writes that text
// back, not the parsed activities, so an edit to the parsed list alone does not reach the classic
// file.
void ReadActivitySection(Reporter& messages, const std::string& file, const char* name, std::string& text,
                         ProcessingActivities& activities, ItemBudget& budget) {
    const Section section(file, name, true);
    text = section.Reader().SectionTotalContents();
    Load_VBF_Activities(messages, activities, section.Reader(), budget);
}

// At most one map stack is read. An empty section leaves the list empty, and the kept text is what
// the writer puts back.
void ReadMapStack(BatchDefinition& batch, const std::string& file) {
    const Section section(file, "MapStack", true);
    batch.MapStackText = section.Reader().SectionTotalContents();
    batch.MapStacks.clear();
    if (batch.MapStackText.empty()) {
        return;
    }
    MapStack& stack = batch.MapStacks.emplace_back();
    stack.FileName = section.Text("FileName");
    stack.FileMask = section.Text("FileMask");
    stack.GeoDatum = section.Text("GeoDatum");
    stack.LocationId = section.Text("locationId");
    stack.ParameterId = section.Text("parameterId");
    stack.TimeStep = section.Text("TimeStepString");
    stack.TimeZone = section.Text("TimeZone");
    stack.Module = section.Integer("Module", "0");
    // A stack is active only when it names a file.
    stack.MapStackActive = !stack.FileName.empty();
}

// Sections are read in a dependent order. Parameters come before jobs, whose matrix needs the set
// count, and jobs come before outputs, whose values are sized by NumberOfJobs.
bool ReadBatch(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
               const ConfirmBaseCase& confirmBaseCase) {
    const std::string& file = batch.BatchFile;
    // One budget covers every count read below, so the items that earlier sections charge reduce
    // what later ones may use.
    ItemBudget budget = ItemBudget::OfFile(file);
    ReadGeneral(messages, environment, batch, file);
    // The base case is confirmed after [General] has filled CurrentCase's folders and names. A
    // refusal stops the load, with the General values already applied.
    if (!confirmBaseCase()) {
        ReportMessage(messages, "Fatal error(s) while loading file.\r\nOperation Cancelled.",
                      MsgBox::Exclamation, "", Level::Info, true);
        return false;
    }
    ReadSideViewPaths(batch, file, budget);
    ReadParameters(messages, batch, file, budget);
    ReadJobs(batch, file, budget);
    ReadOutputs(environment.DecimalSeparator, batch, file, budget);
    ReadStates(batch, file, budget);
    ReadActivitySection(messages, file, "PreProcessing", batch.PreProcessingText,
                        batch.PreProcessingActivities, budget);
    ReadActivitySection(messages, file, "PostProcessing", batch.PostProcessingText,
                        batch.PostProcessingActivities, budget);
    ReadMapStack(batch, file);
    // After reading, all types are in the current numbering, so the batch is marked 2.1 and a
    // later write records that version.
    batch.Version = 2.1f;
    return true;
}

// Appends count activities of one kind, each filled from its numbered keys.
template <typename Fill>
void AddActivities(const clsReadIniSection& section, const char* countKey, ActivityAction action,
                   ItemBudget& budget, std::vector<Activity>& activities, Fill fill) {
    // The count follows the same leading-number and range rules as Section::Integer. Each kind
    // numbers its keys from 1, as in "2 CopyFileSource".
    const int count = Count(ToInt32(LeadingNumber(section.GetKey(countKey, "0"))), budget);
    for (int n = 1; n <= count; ++n) {
        Activity& activity = activities.emplace_back();
        activity.Action = action;
        fill(activity, std::to_string(n));
    }
}

}  // namespace

void Load_VBF_Activities(Reporter& messages, ProcessingActivities& activities,
                         const clsReadIniSection& section, ItemBudget& budget) {
    // The list is cleared once here, and the four kinds are then appended in turn.
    activities.Activities.clear();
    try {
        // The key SkipPreProcessing is read whichever of the two sections the reader holds.
        activities.SkipActivities = LeadingNumber(section.GetKey("SkipPreProcessing", "0")) != 0;
        auto& list = activities.Activities;
        AddActivities(section, "FilesToKill", ActivityAction::Destroy, budget, list,
                      [&](Activity& a, const std::string& n) { a.Source = section.GetKey(n + " KillFile"); });
        AddActivities(section, "FilesToCopy", ActivityAction::Copy, budget, list,
                      [&](Activity& a, const std::string& n) {
                          a.Source = section.GetKey(n + " CopyFileSource");
                          a.Target = section.GetKey(n + " CopyFileDestination");
                      });
        AddActivities(section, "FilesToMove", ActivityAction::Move, budget, list,
                      [&](Activity& a, const std::string& n) {
                          a.Source = section.GetKey(n + " MoveFileSource");
                          a.Target = section.GetKey(n + " MoveFileDestination");
                      });
        AddActivities(section, "NrOfTasks", ActivityAction::Run, budget, list,
                      [&](Activity& a, const std::string& n) {
                          a.TaskRun = section.GetKey(n + " Task");
                          a.TaskRunDiagnosticsFile = section.GetKey(n + " TaskDiagFile");
                      });
    } catch (...) {
        // The failure is reported and not rethrown, so the activities appended so far stay and the
        // load goes on.
        ReportMessage(messages,
                      "Error while loading data in routine Load_VBF_Activities: " +
                          CurrentFailure().description() + "\r\nOperation Cancelled",
                      MsgBox::Exclamation, "", Level::Info, true);
    }
}

bool GetXMLSeriesData(Reporter& messages, const clsReadIniSection& section, int i, int j, int k,
                      const std::string& classValue, SeriesReference& series) {
    try {
        // The decision rests on the class value alone; the IsXML_FLOX_PI_File key that the writer
        // adds is not read.
        if (!IsPiXmlFile(classValue)) {
            return false;
        }
        const std::string key =
            std::to_string(i) + " SubPar" + std::to_string(j) + "Class" + std::to_string(k);
        series.LocationID = section.GetKey(key + "LocationID");
        series.ParameterID = section.GetKey(key + "ParameterID");
        return true;
    } catch (...) {
        // A failure is reported and gives false, and series keeps whatever was set before it.
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "GetXMLSeriesData of Module mod_Batch"),
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

bool Load_VBF_File(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                   const ConfirmBaseCase& confirmBaseCase) {
    // A missing file gives false without any message.
    if (!FileExists(batch.BatchFile)) {
        return false;
    }
    try {
        return ReadBatch(messages, environment, batch, confirmBaseCase);
    } catch (...) {
        // Any failure while reading ends here, including the range and type errors that Section
        // raises. The batch keeps the values read before it.
        ReportMessage(messages,
                      "Error while loading file in routine Load_VBF_File: " + CurrentFailure().description() +
                          "\r\nOperation Cancelled",
                      MsgBox::Exclamation, "", Level::Error, true);
        return false;
    }
}

}  // namespace vld
