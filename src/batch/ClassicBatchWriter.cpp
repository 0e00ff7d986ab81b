/*
 * Builds the classic batch file text in memory and writes it in one step. ClassicFileText calls
 * the section writers in a fixed order into one ClassicText, whose helpers give the key=value
 * lines, CR LF ends and -1/0 booleans that the reader parses. Deleted parameter sets and outputs
 * are skipped and the rest renumbered. Job class indices are written only for kept sets, so they
 * stay aligned with the renumbered sets. The pre-processing, post-processing and map-stack
 * sections are copied from their stored text, and WriteJobs also fills empty store folders in the
 * batch itself.
 */
#include <string>

#include "base/DecimalText.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "batch/ClassicBatchFile.h"
#include "batch/cCase.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The text of a classic batch file, built line by line with CR LF ends.
class ClassicText {
  public:
    void Header(const char* section) { text_.append("[").append(section).append("]\r\n"); }
    void Key(const std::string& key, const std::string& value) {
        text_.append(key).append("=").append(value).append("\r\n");
    }
    void Key(const std::string& key, long value) { Key(key, std::to_string(value)); }
    // -1 stands for true, and the reader's Boolean takes any non-zero number as true.
    void Flag(const std::string& key, bool value) { Key(key, value ? "-1" : "0"); }
    void Blank() { text_.append("\r\n"); }
    void Body(const std::string& text) { text_.append(text).append("\r\n"); }
    // Returns the buffer by reference so that PutXMLSeriesData can append its lines in place.
    std::string& Text() { return text_; }

  private:
    std::string text_;
};

std::string Numbered(int i, const char* suffix) {
    return std::to_string(i) + suffix;
}

// The base case's folders and the diagnostics file are written relative to Maindir; DataPath and
// the his file are written as held.
void WriteGeneral(const BatchEnvironment& environment, const BatchDefinition& batch, ClassicText& out) {
    const cCase& baseCase = environment.CurrentCase;
    out.Header("General");
    out.Key("Version", ShortestDecimalText(batch.Version));
    out.Key("Maindir", environment.Maindir);
    out.Key("NetDir", environment.NetDir);
    out.Flag("ShowTablesFlipped", environment.ShowTablesFlipped);
    out.Key("CaseDir", MakeRelativePath(baseCase.CaseDir, environment.Maindir));
    out.Key("CaseName", baseCase.CaseName);
    out.Key("ProjectDir", MakeRelativePath(baseCase.ProjectDir, environment.Maindir));
    out.Key("ResultsHisFile", batch.ResultsHisFile);
    out.Key("DataPath", batch.DataPath);
    out.Flag("ResultsSaved", batch.ResultsSaved);
    out.Key("ParInfoFile", batch.ParInfoFile);
    out.Flag("StoreWorkDir", batch.StoreWorkDir);
    out.Flag("WorkDirStored", batch.WorkDirStored);
    out.Flag("StoreOutputInOneFile", batch.StoreOutputInOneFile);
    out.Flag("StoreFLOXState", batch.StoreFLOXState);
    out.Key("FloxDiagnosticsFile", MakeRelativePath(environment.FloxDiagnosticsFile, environment.Maindir));
    out.Key("SkipTimesteps", batch.SkipTimesteps);
    out.Flag("ClearWorkingDirectories", batch.ClearWorkingDirectories);
    out.Flag("UseParsenUpdateMode", batch.UseParsenUpdateMode);
    out.Key("ParsenMinimumTimeSeriesLength", batch.ParsenMinimumTimeSeriesLength);
    out.Key("ParsenSourceFiles", batch.ParsenSourceFiles);
}

// Strips leading and trailing spaces only: "  a b " gives "a b", and a path of spaces alone gives
// empty text.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void WriteSideViewPaths(const BatchDefinition& batch, ClassicText& out) {
    out.Header("SideViewPaths");
    out.Key("NumberOfSideViewPaths", batch.NumberOfSideViewPaths());
    for (int i = 1; i <= batch.NumberOfSideViewPaths(); ++i) {
        out.Key(Numbered(i, " SideViewPath"), Trimmed(batch.SideViewPaths[static_cast<std::size_t>(i - 1)]));
    }
}

// A sub-parameter with fewer class entries than its set has classes writes the missing ones empty.
const ClassEntry& ClassAt(const SubParameter& subParameter, int k) {
    // A single static empty entry is returned for every missing class, so nothing is added to the
    // sub-parameter.
    static const ClassEntry empty;
    const auto at = static_cast<std::size_t>(k - 1);
    return at < subParameter.Classes.size() ? subParameter.Classes[at] : empty;
}

void WriteSubParameter(Reporter& messages, const ParameterSet& set, const SubParameter& subParameter, int i,
                       int j, ClassicText& out) {
    const std::string key = std::to_string(i) + " SubPar" + std::to_string(j);
    out.Blank();
    // The type is written in the current numbering; the reader converts it only when the file's
    // Version is below 2.1.
    out.Key(key + "Type", static_cast<long>(subParameter.Type));
    // ObjectID, which the reader fills from this key, takes priority; Description is written only
    // when ObjectID is empty.
    out.Key(key + "Description",
            subParameter.ObjectID.empty() ? subParameter.Description : subParameter.ObjectID);
    // Loops over the set's class count, not over the entries held, so the classes of every
    // sub-parameter line up.
    for (int k = 1; k <= set.NumberOfClasses; ++k) {
        const ClassEntry& entry = ClassAt(subParameter, k);
        out.Key(key + "Class" + std::to_string(k), entry.Value);
        // The PI series lines go directly after their class line.
        PutXMLSeriesData(messages, out.Text(), i, j, k, entry.Value, entry.Series);
    }
}

void WriteParameters(Reporter& messages, const BatchDefinition& batch, ClassicText& out) {
    // The count line comes before the sets, so the kept sets are counted first.
    long written = 0;
    for (const ParameterSet& set : batch.Parameters) {
        written += set.Deleted ? 0 : 1;
    }
    out.Header("Parameters");
    out.Key("NumberOfParameters", written);
    int i = 0;
    for (const ParameterSet& set : batch.Parameters) {
        if (set.Deleted) {
            continue;
        }
        // Kept sets are numbered consecutively: with sets 1 to 3 and set 2 deleted, set 3 is
        // written as 2.
        ++i;
        out.Blank();
        out.Key(Numbered(i, " Description"), set.Description);
        out.Key(Numbered(i, " NumberOfSubPar"), set.NumberOfSubPar());
        out.Key(Numbered(i, " NumberOfClasses"), set.NumberOfClasses);
        for (int j = 1; j <= set.NumberOfSubPar(); ++j) {
            WriteSubParameter(messages, set, set.SubParameters[static_cast<std::size_t>(j - 1)], i, j, out);
        }
    }
    out.Blank();
    out.Blank();
}

// The class indices of the sets that are written, so that they keep matching the renumbered sets.
void WriteJobs(BatchDefinition& batch, ClassicText& out) {
    out.Header("Jobs");
    // Jobs are neither dropped nor renumbered; only their class columns are.
    out.Key("NumberOfJobs", batch.NumberOfJobs);
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        const std::string key = std::to_string(job) + " Job, ";
        out.Blank();
        int j = 0;
        // Example: with three sets and set 2 deleted, Par 1 takes column 1 and Par 2 takes column
        // 3 of the job's row.
        for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
            if (!batch.Parameters[static_cast<std::size_t>(set - 1)].Deleted) {
                out.Key(key + "Par " + std::to_string(++j), batch.JobClassIndex(job, set));
            }
        }
        // An empty store folder gets its default both in the file and in the batch, so the batch
        // in memory matches what was written.
        if (batch.StoreDir[job].empty()) {
            batch.StoreDir.Set(job, DefaultStoreDir(batch.DataPath, job));
        }
        out.Key(key + "StoreDir", batch.StoreDir[job]);
        out.Key(key + "JobName", batch.JobName[job]);
    }
    out.Blank();
    out.Blank();
}

void WriteOutput(const OutputDefinition& output, int i, ClassicText& out) {
    out.Key(Numbered(i, " Output ID"), output.OutputID);
    out.Key(Numbered(i, " Output Export Location"), output.OutputExportLocation);
    out.Key(Numbered(i, " Output Export Parameter"), output.OutputExportParameter);
    out.Key(Numbered(i, " Output File"), output.OutputFile);
    out.Key(Numbered(i, " Output FileIdx"), output.OutputFileIdx);
    out.Key(Numbered(i, " Output ParamIdx"), output.OutputParamIdx);
    out.Key(Numbered(i, " Output TimeShift"), ShortestDecimalText(output.OutputTimeShift));
    out.Key(Numbered(i, " Output FunctionIdx"), output.OutputFunctionIdx);
    out.Key(Numbered(i, " Output FormatIdx"), output.OutputFormatIdx);
    // The reader reads HisFile only for function index 0, which matches this condition.
    if (output.OutputFunctionIdx == 0) {
        out.Key(Numbered(i, " Output HisFile"), output.OutputHisFile);
    }
}

void WriteOutputs(const BatchDefinition& batch, ClassicText& out) {
    long written = 0;
    for (const OutputDefinition& output : batch.Outputs) {
        written += output.Deleted ? 0 : 1;
    }
    out.Header("Output");
    out.Key("NumberOfOutputVariables", written);
    out.Blank();
    int i = 0;
    for (const OutputDefinition& output : batch.Outputs) {
        if (!output.Deleted) {
            WriteOutput(output, ++i, out);
        }
        // The blank line follows every output, deleted ones included.
        out.Blank();
    }
    out.Blank();
}

// An empty text leaves the whole section out. The reader then gets empty text back, and for the
// map stack that means no stack.
void WriteVerbatimSection(const char* section, const std::string& body, ClassicText& out) {
    if (body.empty()) {
        return;
    }
    out.Header(section);
    out.Body(body);
    out.Blank();
}

void WriteStates(const BatchDefinition& batch, ClassicText& out) {
    out.Header("States");
    out.Key("StateXmlOutputFile", batch.StateXmlOutputFile);
    out.Key("NrOfStates", batch.NrOfStates());
    out.Blank();
    for (int i = 1; i <= batch.NrOfStates(); ++i) {
        const StateDefinition& state = batch.States[static_cast<std::size_t>(i - 1)];
        // Locations are made relative when written; the reader's Path makes them absolute again
        // against the current directory.
        out.Key(Numbered(i, " ReadLocation"), MakeRelativePath(state.ReadLocation));
        out.Key(Numbered(i, " WriteLocation"), MakeRelativePath(state.WriteLocation));
    }
    out.Blank();
}

// The whole text is built before any file is touched, so a failure while building leaves the
// existing batch file as it was.
std::string ClassicFileText(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch) {
    ClassicText out;
    WriteGeneral(environment, batch, out);
    out.Blank();
    WriteSideViewPaths(batch, out);
    out.Blank();
    WriteParameters(messages, batch, out);
    WriteJobs(batch, out);
    WriteOutputs(batch, out);
    WriteVerbatimSection("PreProcessing", batch.PreProcessingText, out);
    WriteVerbatimSection("PostProcessing", batch.PostProcessingText, out);
    WriteStates(batch, out);
    WriteVerbatimSection("MapStack", batch.MapStackText, out);
    // Moves the buffer out instead of copying it.
    return std::move(out.Text());
}

}  // namespace

void PutXMLSeriesData(Reporter& messages, std::string& file, int i, int j, int k,
                      const std::string& classValue, const SeriesReference& series) {
    try {
        if (!IsPiXmlFile(classValue)) {
            return;
        }
        const std::string key =
            std::to_string(i) + " SubPar" + std::to_string(j) + "Class" + std::to_string(k);
        // An explicit marker line comes first, then the two series keys that GetXMLSeriesData
        // reads back.
        file.append(key).append("IsXML_FLOX_PI_File=-1\r\n");
        file.append(key).append("LocationID=").append(series.LocationID).append("\r\n");
        file.append(key).append("ParameterID=").append(series.ParameterID).append("\r\n");
    } catch (...) {
        // Failures are reported and not rethrown, so the rest of the file text is still built.
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "PutXMLSeriesData of Module mod_Batch"),
                      MsgBox::Information, "", Level::Error, true);
    }
}

bool Write_VBF_File(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch) {
    try {
        const std::string text = ClassicFileText(messages, environment, batch);
        std::string error;
        // The folder of the batch file is created first. error holds only what the write reported,
        // so it stays empty when the folder step fails.
        if (!CreatePathForFile(messages, batch.BatchFile) ||
            !platform::WriteFileAtomically(batch.BatchFile, text, error)) {
            ReportMessage(messages, "Could not open VbfFile " + batch.BatchFile + "\r\nError: " + error,
                          MsgBox::Exclamation, "Error:", Level::Error, true);
            return false;
        }
        return true;
    } catch (...) {
        // A failure while building the text is reported as a warning, and the file is not written.
        ReportMessage(messages,
                      ProcedureErrorText(CurrentFailure(), "Write_VBF_File of Module mod_VldAdvBatch"),
                      MsgBox::Information, "", Level::Warning, true);
        return false;
    }
}

}  // namespace vld
