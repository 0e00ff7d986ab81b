/*
 * Fills PI output files with values from result files after a batch run. ReadOutputDefFiles finds
 * each result file in the work directory and calls FillXmlOutputfileFromHisFile. That function
 * reads the series headers of the PI file, and CollectRequest gathers their distinct location and
 * parameter ids and their export keys. FillFromResults then reads those ids from the result file
 * and writes the PI file again. A file that cannot be filled is reported and the loop goes on;
 * exceptions are caught in both public functions and reported with their failure number.
 */
#include "run/AdapterOutput.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "pi/PiSeriesReader.h"
#include "pi/PiSeriesWriter.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "run/AppContext.h"
#include "run/ResultFilePaths.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// The series a request file lists: the distinct location and parameter ids in order of first
// appearance, and the export keys of the combinations.
struct Request {
    std::vector<std::string> locations;
    std::vector<std::string> parameters;
    std::vector<std::string> exportList;
};

// Keeps the order of first appearance, and a repeated id is not added again.
void AddDistinct(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

// False, after the report, when two series name the same location and parameter.
bool CollectRequest(AppContext& ctx, const std::vector<clsSeries>& series, Request& request) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        const clsSeries& one = series[i];
        AddDistinct(request.locations, one.sLocationID);
        AddDistinct(request.parameters, one.sParameterID);
        // Series (L1,Q), (L2,Q), (L1,H) give locations L1, L2, parameters Q, H and three keys; a
        // fourth series (L1,Q) would be reported as series 4.
        std::string key = PiExportKey(one.sLocationID, one.sParameterID);
        if (std::find(request.exportList.begin(), request.exportList.end(), key) !=
            request.exportList.end()) {
            ReportMessage(
                ctx.Messages,
                "No unique series found. Notice that only the location and parameter IDs are used to "
                "identify a series. Problem in Series " +
                    std::to_string(i + 1) + " for location " + one.sLocationID,
                MsgBox::Critical, "", Level::Error, false);
            // Returning here leaves the request partly filled, and the caller then reads nothing.
            return false;
        }
        request.exportList.push_back(std::move(key));
    }
    return true;
}

void ReportUnreadable(AppContext& ctx, const std::string& resultFile, const ResultData& data) {
    ReportMessage(ctx.Messages, "Could not read the data from hisfile " + resultFile, MsgBox::Critical,
                  "Error:", Level::Error, false);
    if (data.parameters.empty()) {
        ReportMessage(ctx.Messages,
                      "Probably the requested parameters are not avaible. The IDs should fit exactly.",
                      MsgBox::Information, "", Level::Error, false);
    }
    if (data.locations.empty()) {
        ReportMessage(ctx.Messages,
                      "Probably the requested locations are not avaible. The IDs should fit exactly.",
                      MsgBox::Information, "", Level::Error, false);
    }
}

bool FillFromResults(AppContext& ctx, const std::string& piFile, const std::string& resultFile,
                     Request& request) {
    ResultFileObject results;
    results.Open(resultFile, resultFile);
    // A missing result file ends here without a report of its own; ReadOutputDefFiles reports the
    // failure to fill.
    if (!results.Files(1).Exists) {
        return false;
    }
    ResultData data;
    // The read asks for the distinct id lists and not the pairs, so the pairs travel separately,
    // as export keys in the selection.
    int code = results.GetData(resultFile, {request.locations, request.parameters, {}}, data);
    // A read that returns Ok but leaves any list empty also counts as unreadable, and the report
    // names which id lists came back empty.
    if (code != ResultCode::Ok || data.locations.empty() || data.parameters.empty() || data.times.empty()) {
        ReportUnreadable(ctx, resultFile, data);
        return false;
    }
    // A copy: the writer turns it off for times that are not equidistant, the run mode stays.
    bool useCompanion = ctx.Messages.BatchMode;
    // The export list is moved out, so the request must not be used after this.
    PiExportSelection selection{std::move(request.exportList), std::nullopt, ""};
    PiError error;
    if (!WritePIXmlFile(ctx.Messages, piFile, ReadPiRootAttributes(ctx.ProgramIniFile), data, 1, useCompanion,
                        selection, error)) {
        // A failed write becomes a Failure with the writer's number and text, which
        // FillXmlOutputfileFromHisFile catches and reports.
        throw Failure(error.number, error.description);
    }
    return true;
}

}  // namespace

bool FillXmlOutputfileFromHisFile(AppContext& ctx, const std::string& piFile, std::string& resultFile) {
    try {
        // The normalized path is written back to the caller, so its later messages show that path.
        resultFile = NormalizeSeparators(resultFile, PathStyle::Native());
        // The request names the series wanted; values it may hold from an earlier run are of no use.
        std::vector<clsSeries> series;
        std::string errorText;
        if (!getSeriesHeadersFromXML(ctx.Messages, piFile, series, errorText)) {
            ReportMessage(ctx.Messages, errorText, MsgBox::Critical, "", Level::Error, false);
            ReportMessage(ctx.Messages, "Critical error in routine FillXmlOutputfileFromHisFile",
                          MsgBox::Critical, "", Level::Error, false);
            return false;
        }
        if (series.empty()) {
            ReportMessage(
                ctx.Messages,
                "No series found in file " + piFile + ". Operation canceled: FillXmlOutputfileFromHisFile",
                MsgBox::Information, "", Level::Info, false);
            // A PI file without series counts as done, since there is nothing to fill.
            return true;
        }
        Request request;
        return CollectRequest(ctx, series, request) && FillFromResults(ctx, piFile, resultFile, request);
    } catch (...) {
        // Any throw, including a write failure from FillFromResults, ends here as a report with
        // its failure number and a false result.
        Failure failure = CurrentFailure();
        ReportMessage(ctx.Messages,
                      "Error in mod_Batch.FillXmlOutputfileFromHisFile: " + std::to_string(failure.number) +
                          " (" + failure.description() + ")",
                      MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

bool ReadOutputDefFiles(AppContext& ctx, const std::vector<XmlOutputFile>& files,
                        const std::string& workDirectory) {
    try {
        for (const XmlOutputFile& file : files) {
            // The simulation wrote the result file into the work directory of the run.
            const std::string name = OutputOptionFileName(ctx, file.VeldoFile);
            // An empty option name gives an empty path, which goes through the same existence
            // check and report.
            std::string resultFile = name.empty() ? "" : JoinPath(workDirectory, name);
            if (!FileExists(resultFile)) {
                ReportMessage(
                    ctx.Messages,
                    "Required outputfile does not exist in mod_Batch.ReadOutputDefFiles: " + resultFile,
                    MsgBox::Information, "", Level::Error, false);
                // A missing result file skips only this output file, and the loop goes on.
                continue;
            }
            // This call catches its own errors, so a failing file only changes the message level
            // from Debug to Error.
            const bool filled = FillXmlOutputfileFromHisFile(ctx, file.XmlFile, resultFile);
            const std::string from = " from file " + resultFile;
            if (filled) {
                ReportMessage(ctx.Messages,
                              "Read and stored required output into output file " + file.XmlFile + from,
                              MsgBox::Information, "", Level::Debug, false);
            } else {
                ReportMessage(ctx.Messages,
                              "Failed to fill required output into output file " + file.XmlFile + from,
                              MsgBox::Information, "", Level::Error, false);
            }
        }
        // True even when some files were not filled; false only when a call in the loop other than
        // FillXmlOutputfileFromHisFile throws.
        return true;
    } catch (...) {
        Failure failure = CurrentFailure();
        ReportMessage(ctx.Messages,
                      "Error " + std::to_string(failure.number) + " (" + failure.description() +
                          ") in mod_Batch.ReadOutputDefFiles",
                      MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

}  // namespace vld
