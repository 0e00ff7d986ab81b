#include "run/OutputSaving.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "pi/PiSeriesWriter.h"
#include "results/ResultCodeText.h"
#include "results/ResultFileObject.h"
#include "results/VeldoPrnFile.h"
#include "run/AdapterOutput.h"
#include "run/AppContext.h"
#include "run/ResultFilePaths.h"
#include "run/SavedOutputBlocks.h"
#include "services/BatchErrors.h"
#include "services/BusyCursor.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// A PI writer failure ends the save like any other unexpected error.
void WritePiFile(AppContext& ctx, const std::string& path, const ResultData& data, bool useCompanion,
                 std::optional<std::vector<std::string>> exportList) {
    PiExportSelection selection{std::move(exportList), std::nullopt, ""};
    PiError error;
    if (!WritePIXmlFile(ctx.Messages, path, ReadPiRootAttributes(ctx.ProgramIniFile), data, 1, useCompanion,
                        selection, error)) {
        throw Failure(error.number, error.description);
    }
}

void ReportWriteError(AppContext& ctx, const std::string& text) {
    ReportMessage(ctx.Messages, "Error while writing values to hisfile, code " + text, MsgBox::Exclamation,
                  "Error:", Level::Error, false);
}

// The file of the first output for the merged block. A statistics output gets no file name when it is
// collected, and the XML batch format stores none: then it is named as a series output's file is.
std::string MergedCompanionFile(const BatchDefinition& batch, const OutputDefinition& first) {
    if (!first.OutputFile.empty()) {
        return first.OutputFile;
    }
    return OutputFileStem(batch.DataPath, first) + (first.OutputFormatIdx == 2 ? ".xml" : ".prn");
}

// An export location that cannot be a file name as it stands names its files another way; the location
// id inside the files stays as it is.
void ReportUnsafeFileNames(AppContext& ctx, const BatchDefinition& batch) {
    for (std::size_t i = 0; i < batch.Outputs.size(); ++i) {
        const OutputDefinition& output = batch.Outputs[i];
        if (const std::string safe = SafeFileName(output.OutputExportLocation);
            !output.Deleted && safe != output.OutputExportLocation) {
            ReportMessage(ctx.Messages,
                          "Output definition " + std::to_string(i + 1) + ": the export location '" +
                              output.OutputExportLocation +
                              "' cannot be a file name as it stands, its files are named '" + safe + "'",
                          MsgBox::Exclamation, "Warning:", Level::Warning, false);
        }
    }
}

// A series output that no job collected anything for has no times; a deleted one is never collected.
bool NeverCollected(const OutputDefinition& output) {
    return !output.Deleted && output.OutputFunctionIdx == 0 && output.Times.empty();
}

class OutputSaver {
  public:
    OutputSaver(AppContext& ctx, BatchDefinition& batch) : ctx_(ctx), batch_(batch) {}

    // False when the merged block could not be made (no output to save).
    bool SaveMergedFile() {
        std::vector<std::string> duplicates;
        std::optional<ResultData> block = ctx_.Environment.ShowTablesFlipped
                                              ? AllOutputsBlock(ctx_, batch_, duplicates)
                                              : FunctionOutputsBlock(ctx_, batch_);
        if (!block) {
            return false;
        }
        const std::string& target = batch_.ResultsHisFile;
        if (int code = results_.PutData(target, *block, SaveTitles("Batch: " + batch_.BatchFile));
            code != 0) {
            ReportWriteError(ctx_, std::to_string(code));
        }
        SaveMergedCompanion(*block, std::move(duplicates));
        return true;
    }

    // False when a series output was never collected: its file is not written, never with another
    // output's values either. A series of one step has no file of its own.
    bool SaveOutputFiles() {
        bool allSaved = true;
        for (std::size_t i = 0; i < batch_.Outputs.size(); ++i) {
            OutputDefinition& output = batch_.Outputs[i];
            if (output.Deleted || output.OutputFunctionIdx != 0) {
                continue;
            }
            if (output.Values.Steps() >= 2) {
                SaveOutputFile(output);
            } else if (NeverCollected(output)) {
                ReportMessage(ctx_.Messages,
                              "Output definition " + std::to_string(i + 1) + " '" +
                                  output.OutputExportLocation +
                                  "' has no collected series: its output file is not written",
                              MsgBox::Exclamation, "Error:", Level::Error, false);
                allSaved = false;
            }
        }
        return allSaved;
    }

  private:
    void SaveMergedCompanion(const ResultData& block, std::vector<std::string> duplicates) {
        const OutputDefinition& first = *FirstSavedOutput(batch_);
        if (ctx_.Environment.ShowTablesFlipped) {
            const std::string name =
                JoinPath(batch_.DataPath, FileTitleWithoutExtension(batch_.ResultsHisFile));
            if (first.OutputFormatIdx == 1) {
                WriteVeldoPrnFile(ctx_.Messages, name + ".prn", block, true);
            } else if (first.OutputFormatIdx == 2 && batch_.StoreOutputInOneFile) {
                // The duplicate list names the block's own combinations only with one job.
                bool listFits = batch_.NumberOfJobs == 1;
                WritePiFile(ctx_, name + ".xml", block, batch_.UseXMLBinFileType,
                            listFits ? std::optional(std::move(duplicates)) : std::nullopt);
            }
        } else if (NeverCollected(first)) {
            return;  // output 1's file is for its own series, which is missing
        } else if (first.OutputFormatIdx == 1) {
            WriteVeldoPrnFile(ctx_.Messages, MergedCompanionFile(batch_, first), block, true);
        } else if (first.OutputFormatIdx == 2 && !batch_.StoreOutputInOneFile) {
            WritePiFile(ctx_, MergedCompanionFile(batch_, first), block, batch_.UseXMLBinFileType,
                        std::nullopt);
        }
    }

    void SaveOutputFile(OutputDefinition& output) {
        std::optional<ResultData> block = SingleOutputBlock(ctx_, batch_, output);
        if (!block) {
            return;
        }
        if (!ctx_.Environment.ShowTablesFlipped) {
            output.OutputHisFile = OutputFileStem(batch_.DataPath, output) + ".his";
            TitleLines titles =
                SaveTitles("Batch: " + batch_.BatchFile + ", Output def.: " + output.OutputExportLocation);
            if (int code = results_.PutData(output.OutputHisFile, *block, titles); code != 0) {
                ReportWriteError(ctx_, std::to_string(code) + "\r\n" + ResultCodeText(code));
            }
        }
        if (output.OutputFormatIdx == 1) {
            WriteVeldoPrnFile(ctx_.Messages, output.OutputFile, *block, true);
        } else if (output.OutputFormatIdx == 2) {
            WritePiFile(ctx_, output.OutputFile, *block, false, std::nullopt);
        }
    }

    AppContext& ctx_;
    BatchDefinition& batch_;
    ResultFileObject results_;
};

// Writes the merged file and the files per output. False when there was no output to save or a series
// output was never collected.
bool WriteOutputFiles(AppContext& ctx, BatchDefinition& batch) {
    BusyCursor busy(*ctx.Observer);
    OutputSaver saver(ctx, batch);
    bool anyFunction = std::any_of(
        batch.Outputs.begin(), batch.Outputs.end(),
        [](const OutputDefinition& output) { return !output.Deleted && output.OutputFunctionIdx > 0; });
    if ((anyFunction || ctx.Environment.ShowTablesFlipped) && !saver.SaveMergedFile()) {
        return false;
    }
    return batch.StoreOutputInOneFile || saver.SaveOutputFiles();
}

}  // namespace

bool SaveUserDefinedOutput(AppContext& ctx, BatchDefinition& batch) {
    try {
        if (!batch.XmlOutputFiles.empty()) {
            ReadOutputDefFiles(ctx, batch.XmlOutputFiles, batch.CmtWorkDir);
        }
        if (FirstSavedOutput(batch) == nullptr) {
            return true;
        }
        if (batch.DataPath.empty()) {
            ReportMessage(ctx.Messages, "You have to save the batch first before you can save the results!",
                          MsgBox::Information, "", Level::Info, false);
            return false;
        }
        ReportUnsafeFileNames(ctx, batch);
        CreatePathForFile(ctx.Messages, batch.ResultsHisFile);
        if (!WriteOutputFiles(ctx, batch)) {
            return false;
        }
        batch.ResultsSaved = true;
        ReportMessage(ctx.Messages, "Data is correctly saved to the output file(s).", MsgBox::Information, "",
                      Level::Info, false);
        return true;
    } catch (...) {
        ReportMessage(ctx.Messages,
                      ProcedureErrorText(CurrentFailure(), "mnuBatchSave_Click of Form frmMain"),
                      MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

}  // namespace vld
