/*
 * Writes a case manager description into the current directory, built from the base case's
 * description. From the first drawn-task line onward, each line's file is copied into the work
 * directory once per path and the line's path is rewritten. DescriptionRewriter does the line work
 * and keeps the shared Progress on the file line it is handling, so PrepareFiles can name that
 * line when any step throws.
 */
#include "run/WorkDirectory.h"

#include <set>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "casemanager/CaseManagerFiles.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/RunPaths.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ProgramSettings.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// These are the output kinds, the only lines whose file is redirected to the work directory even
// though it does not exist yet.
bool IsOutputKind(const std::string& kind) {
    return kind == "OIO" || kind == "OI" || kind == "OO";
}

// The file line being handled and its new path, for the failure report.
struct Progress {
    std::string file;
    std::string newFile;
};

// Rewrites the base case's description line by line for the case manager's work directory.
class DescriptionRewriter {
  public:
    DescriptionRewriter(AppContext& ctx, std::set<std::string> drawnIds, std::string relativeWorkDir,
                        Progress& progress)
        : ctx_(ctx),
          drawnIds_(std::move(drawnIds)),
          relativeWorkDir_(std::move(relativeWorkDir)),
          progress_(progress) {}

    // Lines before the first drawn-task line are dropped, except '#' comments. A line whose first
    // token, lower-cased, is a drawn id is kept and opens the task blocks, and every later line is
    // read as a kind followed by a file. For example, with drawn id 'rr', the lines 'x a', '#c',
    // 'RR 1', 'OI f.txt' keep '#c' and the 'RR' line, rewrite the 'OI' line, and lose 'x a'.
    std::string Rewrite(std::string_view description, const std::string& caseName) {
        std::string out = "#" + caseName + "\r\n";
        TextLines lines(description);
        std::string_view line;
        bool inTaskBlocks = false;
        while (lines.Next(line)) {
            std::string rest(line);
            const std::string first = EntityParser::NextToken(rest);
            if (drawnIds_.contains(ToLowerAscii(first))) {
                out += first + " " + rest + "\r\n";
                inTaskBlocks = true;
            } else if (inTaskBlocks) {
                out += FileLine(first, rest) + "\r\n";
                // Lets the observer handle pending events once per file line, since each line may
                // copy a file.
                ctx_.Observer->ProcessPendingEvents();
            } else if (line.starts_with('#')) {
                out += std::string(line) + "\r\n";
            }
        }
        return out;
    }

  private:
    std::string FileLine(const std::string& kind, std::string rest) {
        const std::string file = EntityParser::NextToken(rest);
        const std::string inWorkDir = JoinPath(relativeWorkDir_, SplitPath(file).fileName);
        // Progress is set before the copy so that a failure names this line. The new path stays
        // the old one unless the file exists or is an output in a '#' folder.
        progress_ = {file, file};
        if (FileExists(file)) {
            progress_.newFile = inWorkDir;
            CopyOnce(file, inWorkDir);
        } else if (IsOutputKind(kind) && SplitPath(file).directory.find('#') != std::string::npos) {
            progress_.newFile = inWorkDir;
        }
        return kind + " " + CaseDescriptionToken(progress_.newFile) + " " + rest;
    }

    void CopyOnce(const std::string& file, const std::string& copy) {
        // Keyed by the path as written, so two spellings of one file are copied twice.
        if (!copied_.insert(file).second) {
            return;
        }
        std::string error;
        if (!platform::CopyFileOverwrite(file, copy, error)) {
            throw Failure(75, "Path/File access error: " + error);
        }
    }

    AppContext& ctx_;
    const std::set<std::string> drawnIds_;  // lower case
    const std::string relativeWorkDir_;
    Progress& progress_;
    std::set<std::string> copied_;  // source paths as written in the description
};

}  // namespace

bool PrepareFiles(AppContext& ctx, const BatchDefinition& batch) {
    ctx.Observer->StatusText("Prepare files ..");
    ReportMessage(ctx.Messages, "Copying files to work directory", MsgBox::Information, "", Level::Debug,
                  true);
    Progress progress;
    try {
        const clsFileNames& names = *ctx.FileNames;
        DescriptionRewriter rewriter(ctx,
                                     DrawnTaskIds(ReadCaseManagerFile(JoinPath(
                                         ctx.Environment.CurrentCase.ProjectDir, names.CaseDrawCmt))),
                                     MakeRelativePath(batch.WorkDir, batch.CmtWorkDir), progress);
        const std::string content =
            rewriter.Rewrite(ReadCaseManagerFile(JoinPath(batch.CaseDir, names.CaseDescCmt)),
                             std::string(entity::TrimBlanks(LastFolderName(batch.CaseDir))));
        std::string error;
        // The description goes to a relative name, so it lands in the current directory, and it is
        // replaced only as a whole.
        if (!platform::WriteFileAtomically(names.CaseDescCmt, content, error)) {
            throw Failure(75, "Path/File access error: " + error);
        }
    } catch (...) {
        // If the failure comes before any file line is reached, both Progress paths in the report
        // are empty.
        const Failure failure = CurrentFailure();
        ReportMessage(ctx.Messages,
                      ProcedureErrorText(failure, "PrepareFiles of Module mod_Batch") +
                          "\r\nFile = " + progress.file + "\r\nNewfile = " + progress.newFile,
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
    ReportMessage(ctx.Messages, "Done with copying files", MsgBox::Information, "", Level::Debug, true);
    return true;
}

}  // namespace vld
