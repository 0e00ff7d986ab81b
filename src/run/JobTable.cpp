/*
 * Builds the job table of a batch as comma-separated text and writes it next to the batch's data.
 * TableText writes the header of sub-parameter IDs, then one line per job with the class value
 * that job used for each sub-parameter. Along the way UsedFiles collects the file-type values in
 * order of first use, and a closing section lists each with its modification time.
 * Write_ParameterSettings makes the case manager's work directory current while this text is
 * built, so relative file names resolve there. Any failure, including a missing directory, ends in
 * a warning report and is never passed on to the caller.
 */
#include "run/JobTable.h"

#include <set>

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "batch/BatchJobs.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/RunPaths.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Makes a directory current for a scope and makes the previous one current again.
class DirectoryScope {
  public:
    // The previous directory is read before changing, so the destructor can return to it. When the
    // change fails, the throw leaves no object behind, so no directory is restored.
    explicit DirectoryScope(const std::string& directory) : previous_(platform::CurrentDirectory()) {
        if (!platform::ChangeDirectory(directory)) {
            throw Failure(76, "Path not found: " + directory);
        }
    }
    ~DirectoryScope() { platform::ChangeDirectory(previous_); }
    // Copying is deleted so that the previous directory is restored exactly once.
    DirectoryScope(const DirectoryScope&) = delete;
    DirectoryScope& operator=(const DirectoryScope&) = delete;

  private:
    std::string previous_;
};

// The sub-parameter types whose class values are files the job table lists with their dates.
bool TakesFile(enmSubParType type) {
    using enum enmSubParType;
    switch (type) {
        case rainfallfile:
        case rrrestart:
        case flowrestart:
        case flow_ht_boundary:
        case flow_qt_boundary:
        case flow_htref_boundary:
        case flow_qtref_boundary:
        case evapfile:
            return true;
        default:
            return false;
    }
}

const std::string& ClassValue(const SubParameter& sub, int classIndex) {
    // Class indices are 1-based; anything outside 1..size throws Failure 9 rather than reading
    // past the vector.
    if (classIndex < 1 || classIndex > static_cast<int>(sub.Classes.size())) {
        throw Failure(9, "Subscript out of range");
    }
    return sub.Classes[static_cast<std::size_t>(classIndex - 1)].Value;
}

// The files the jobs used, each once, in order of first use.
class UsedFiles {
  public:
    void Add(const std::string& file) {
        // The set decides whether the file is new, so a repeated file keeps its first position in
        // inOrder_.
        if (seen_.insert(file).second) {
            inOrder_.push_back(file);
        }
    }
    const std::vector<std::string>& InOrder() const { return inOrder_; }

  private:
    std::set<std::string> seen_;
    std::vector<std::string> inOrder_;
};

std::string HeaderLine(const BatchDefinition& batch) {
    std::string line = "Job";
    // The columns run over sets, then sub-parameters in their stored order, which is the same
    // order JobLine writes values in.
    for (const ParameterSet& set : batch.Parameters) {
        for (const SubParameter& sub : set.SubParameters) {
            line += "," + sub.ObjectID;
        }
    }
    return line + "\r\n";
}

std::string JobLine(const BatchDefinition& batch, int job, UsedFiles& files) {
    std::string line = std::to_string(job);
    for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
        // One class index per set applies to every sub-parameter of that set. For example, if job
        // 2 has class 3 in set 1, each sub-parameter of set 1 contributes its third class value.
        const int classIndex = batch.JobClassIndex(job, set);
        for (const SubParameter& sub : batch.Parameters[static_cast<std::size_t>(set - 1)].SubParameters) {
            const std::string& value = ClassValue(sub, classIndex);
            line += "," + value;
            if (TakesFile(sub.Type)) {
                files.Add(value);
            }
        }
    }
    return line + "\r\n";
}

// The file as written, else under its name in the case directory, else (for a name without
// extension) the first file of that name with any extension there.
std::string FoundFile(const std::string& file, const std::string& caseDir) {
    // The lookup order is the name as given (relative to the current directory), then its file
    // name inside caseDir, then for a name without extension a wildcard search. For example,
    // "rain" with no "rain" present picks the first listed "rain.*".
    if (FileExists(file)) {
        return file;
    }
    const SplitPathResult parts = SplitPath(file);
    const std::string inCase = JoinPath(caseDir, parts.fileName);
    if (FileExists(inCase)) {
        return inCase;
    }
    if (parts.extension.empty()) {
        const std::vector<std::string> matches = platform::ListFiles(caseDir, parts.fileName + ".*");
        if (!matches.empty()) {
            return JoinPath(caseDir, matches.front());
        }
    }
    return "";
}

std::string FileDateLine(const std::string& file, const std::string& caseDir) {
    const std::string found = FoundFile(file, caseDir);
    // A file that cannot be found, or whose time cannot be read, gets the text "File does not
    // exist!" in place of a date.
    const std::optional<std::int64_t> date = found.empty() ? std::nullopt : platform::ModificationTime(found);
    return file + "," + (date ? DefaultDateTimeText(LocalTimestamp(*date)) : "File does not exist!") + "\r\n";
}

std::string TableText(const BatchDefinition& batch) {
    std::string text = HeaderLine(batch);
    UsedFiles files;
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        text += JobLine(batch, job, files);
    }
    // The blank line after the job lines is always written; the date section follows only when
    // some job used a file-type value.
    text += "\r\n";
    if (!files.InOrder().empty()) {
        text += "Date/Time of used files:\r\n";
        for (const std::string& file : files.InOrder()) {
            text += FileDateLine(file, batch.CaseDir);
        }
    }
    return text;
}

}  // namespace

void Write_ParameterSettings(AppContext& ctx, BatchDefinition& batch) {
    try {
        // The structure is cleared first when items were deleted, so the table is built from the
        // cleared batch.
        if (batch.ItemsDeleted) {
            ClearBatchDataStructure(batch);
        }
        // The scope lasts until the end of the try block, covering the FileExists and ListFiles
        // lookups in TableText. It also restores the directory when a failure is thrown.
        const DirectoryScope inCmtWorkDir(batch.CmtWorkDir);
        // For example, a DataPath "runs/caseA" gives "runs/caseA/caseA_par.csv".
        batch.ParInfoFile = JoinPath(batch.DataPath, LastFolderName(batch.DataPath) + "_par.csv");
        const std::string text = TableText(batch);
        std::string error;
        // A write failure is reported with the platform's error text and is not thrown, so it does
        // not reach the catch below.
        if (!CreatePathForFile(ctx.Messages, batch.ParInfoFile) ||
            !platform::WriteFileAtomically(batch.ParInfoFile, text, error)) {
            ReportMessage(ctx.Messages, "Could not create the file " + batch.ParInfoFile + "\r\n" + error,
                          MsgBox::Exclamation, "", Level::Warning, true);
        }
    } catch (...) {
        ReportMessage(ctx.Messages,
                      ProcedureErrorText(CurrentFailure(), "Write_ParameterSettings of Module mod_Batch"),
                      MsgBox::Information, "", Level::Warning, true);
    }
}

}  // namespace vld
