/*
 * Applies one job's class values to the model input files in the batch work directory.
 * UpdateDataFilesForCurrentJob may first keep or restore a network baseline. It then sets up a
 * file cache, the CMT object and an optional network, and bundles them into one JobUpdate. Every
 * parameter set that is not deleted is walked, and each sub-parameter takes the class entry the
 * job selects. Its PRN table is prepared, and it is dispatched to the writer registered for its
 * type. Changes held in the cache are written to disk before each writer that does not use held
 * files, and once at the end even after a failure.
 */
#include "modelinput/JobInputUpdate.h"

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsCMT.h"
#include "entity/ModelFileCache.h"
#include "modelinput/JobNetwork.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/JobUpdateClosing.h"
#include "modelinput/SubParameterDispatch.h"
#include "modelinput/dams/NetworkBaseline.h"
#include "pi/RainEventFile.h"
#include "pi/SeriesConversion.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

void Inform(Reporter& messages, const std::string& message, int level) {
    ReportMessage(messages, message, MsgBox::Information, "", level, level <= Level::Warning);
}

// Always adds "Operation Cancelled" and shows a critical box, whatever the level.
void Cancel(Reporter& messages, const std::string& message, int level) {
    ReportMessage(messages, message + "\r\nOperation Cancelled", MsgBox::Critical, "", level, true);
}

// Writes the held files, so that whatever comes next finds them on disk.
void FlushHeldFiles(JobUpdate& update) {
    std::string error;
    if (!update.FlushFiles(error)) {
        // A failed flush becomes a Failure, which the surrounding Guarded call reports.
        throw Failure(75, "Path/File access error: " + error);
    }
}

// The PRN table of a class value: the value itself, or the table converted from its PI XML file into
// the current directory. False when the conversion fails; a missing file is only reported.
bool PrepareTable(JobUpdate& update, const SubParameter& sub, const ClassEntry& entry,
                  const SubParameterWriter& writer, SubParameterValue& value) {
    // Whole-file writers take the value as it stands, so no table is prepared for them.
    if (writer.wholeFile) {
        return true;
    }
    Reporter& messages = update.messages;
    // The extension is lowercased, so ".XML" and ".xml" both convert; any other extension leaves
    // the table unset.
    const std::string extension = ToLowerAscii(SplitPath(entry.Value).extension);
    if (extension == "xml") {
        if (!FileExists(entry.Value)) {
            Inform(
                messages,
                "Defined XML File does not exist for sub parameter '" + entry.Value + "'\r\n" + entry.Value,
                Level::Warning);
            // A missing XML file only warns and lets the dispatch go ahead without a converted
            // table.
            return true;
        }
        if (!ConvertXML2PRN(messages, entry.Value, entry.Series.LocationID, entry.Series.ParameterID, true,
                            writer.zeroColumn, value.tableFile)) {
            ReportMessage(messages, "Error while converting XML file to PRN file: " + entry.Value,
                          MsgBox::Exclamation, "Error:", Level::Info, true);
            return false;
        }
        // The converter wrote the table itself: a copy held for an earlier sub-parameter is out of date.
        update.files.Forget(value.tableFile);
        value.seriesParameterId = entry.Series.ParameterID;
    } else if (extension == "prn") {
        value.tableFile = entry.Value;
        // A PRN value is used in place; if the file is absent this only warns, and the writer
        // reports it later.
        if (!update.files.Exists(entry.Value)) {
            Inform(messages,
                   "Defined PRN File does not exist for sub parameter '" + sub.Description + "'\r\n" +
                       entry.Value,
                   Level::Warning);
        }
    }
    return true;
}

bool Dispatch(JobUpdate& update, const SubParameterWriter& writer, const SubParameterValue& value) {
    if (writer.write == nullptr) {
        Cancel(update.messages,
               "Sub parameter type '" + std::string(SubParTypeXmlString(value.type)) +
                   "' is not supported yet in UpdateDataFilesForCurrentJob.",
               Level::Error);
        return false;
    }
    // A writer that does not use held files reads from disk, so pending cached changes must be
    // written first.
    if (!writer.heldFiles) {
        FlushHeldFiles(update);
    }
    return writer.write(update, value);
}

bool UpdateSubParameter(JobUpdate& update, const SubParameter& sub, const ClassEntry& entry) {
    Inform(update.messages,
           "Updating input values for sub parameter " + sub.Description + ", " + sub.ObjectID +
               " with value: " + entry.Value,
           Level::Debug);
    if (sub.Type == enmSubParType::undefined) {
        Cancel(update.messages, "This should not occur: undefined parameter in UpdateDataFilesForCurrentJob",
               Level::Info);
        return false;
    }
    const SubParameterWriter* writer = FindSubParameterWriter(sub.Type);
    if (writer == nullptr) {
        Cancel(update.messages, "This should not occur in UpdateDataFilesForCurrentJob.", Level::Info);
        return false;
    }
    // The last two fields start empty; PrepareTable fills them for XML and PRN values.
    SubParameterValue value{sub.Type, sub.Description, sub.ObjectID, entry.Value, {}, {}};
    return PrepareTable(update, sub, entry, *writer, value) && Dispatch(update, *writer, value);
}

const ClassEntry& ClassOf(const SubParameter& sub, int classIndex) {
    // classIndex counts from 1, so with three classes index 3 gives Classes[2], while 0 or 4
    // throws.
    if (classIndex < 1 || classIndex > static_cast<int>(sub.Classes.size())) {
        throw Failure(9, "Subscript out of range");
    }
    return sub.Classes[static_cast<std::size_t>(classIndex - 1)];
}

bool UpdateParameterSets(JobUpdate& update, int job) {
    const BatchDefinition& batch = update.batch;
    // Sets are numbered from 1, matching the set number that JobClassIndex takes.
    for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
        const ParameterSet& parameters = batch.Parameters[static_cast<std::size_t>(set - 1)];
        if (parameters.Deleted) {
            continue;
        }
        Inform(update.messages, "Updating input values for parameter " + parameters.Description,
               Level::Debug);
        for (const SubParameter& sub : parameters.SubParameters) {
            // The first failing sub-parameter stops every remaining one; writes already made are
            // still flushed by the caller.
            if (!UpdateSubParameter(update, sub, ClassOf(sub, batch.JobClassIndex(job, set)))) {
                return false;
            }
        }
    }
    return true;
}

// Runs one stage of the update; an unexpected failure is reported and makes it false.
template <typename Stage>
bool Guarded(Reporter& messages, Stage stage) {
    try {
        return stage();
    } catch (...) {
        ReportMessage(messages,
                      "Unhandled error in UpdateDataFilesForCurrentJob: " + CurrentFailure().description(),
                      MsgBox::Exclamation, "", Level::Warning, true);
        return false;
    }
}

}  // namespace

bool UpdateDataFilesForCurrentJob(Reporter& messages, const JobInputSettings& settings,
                                  BatchDefinition& batch, int job, RainEventData& rainEvent) {
    // The rain event is cleared first, so a failed run never returns data left from an earlier
    // job.
    rainEvent = {};
    return Guarded(messages, [&] {
        // The baseline is kept or restored only when a holder is supplied and the batch needs it.
        if (settings.KeptNetwork != nullptr && NetworkBaseline::Needed(batch)) {
            settings.KeptNetwork->KeepOrRestore(batch.WorkDir, settings.FileNames);
        }
        ModelFileCache files;
        clsCMT cmt(messages);
        // The draw and protocol CMT files are taken from the parent directory, while the case
        // description file is not.
        cmt.CaseDrawFile = "..\\" + settings.FileNames.CaseDrawCmt;
        cmt.DescProtFile = "..\\" + settings.FileNames.DescprotCmt;
        cmt.CaseDescFile = settings.FileNames.CaseDescCmt;
        cmt.CmtInUse = !settings.RunFromTempDirWithoutCMT;
        cmt.Init();
        std::unique_ptr<JobNetwork> network =
            settings.CreateNetwork ? settings.CreateNetwork(messages, batch.WorkDir) : nullptr;
        JobUpdate update{messages, settings,      batch, batch.WorkDir, files,
                         &cmt,     network.get(), false, &rainEvent};
        // The files a job changed stay changed when a later sub-parameter fails: they are written either way.
        const bool updated = Guarded(messages, [&] { return UpdateParameterSets(update, job); });
        // The flush has its own guard, so it runs even when updating failed.
        const bool flushed = Guarded(messages, [&] {
            FlushHeldFiles(update);
            return true;
        });
        // FinishJobUpdate runs only after both the update and the flush succeeded.
        return updated && flushed && FinishJobUpdate(update);
    });
}

}  // namespace vld
