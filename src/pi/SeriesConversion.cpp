/*
 * Turns one series of a PI file into a PRN time table. ConvertXML2PRN clears prnPath, then runs
 * Convert inside a catch that reports any std::exception by the number and description ErrorOf
 * gives it. Convert reads all series with getSeriesFromXML, picks the one whose location and
 * parameter ids match exactly, and hands it to WritePrnFile at the path PrnPathFor derives. Each
 * refusal returns false, and all but the one for a series without values report first; prnPath is
 * set only once rows were written.
 */
#include "pi/SeriesConversion.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "pi/PiError.h"
#include "pi/PiSeriesReader.h"
#include "pi/SeriesRows.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The name is the SplitPath base name plus ".prn". With bareName it is returned alone, so it
// resolves against the current directory; otherwise it is joined to the PI file's directory. For
// example, "data/run.xml" gives "data/run.prn", or "run.prn" with bareName.
std::string PrnPathFor(const std::string& xmlFile, bool bareName) {
    SplitPathResult parts = SplitPath(xmlFile);
    std::string name = parts.baseName + ".prn";
    return bareName ? name : JoinPath(parts.directory, name);
}

bool Convert(Reporter& messages, const std::string& xmlFile, const std::string& locationId,
             const std::string& parameterId, bool bareName, bool zeroColumn, std::string& prnPath) {
    std::vector<clsSeries> series;
    std::string errorText;
    // A read failure reports the reader's own text first, then a second critical line naming the
    // routine.
    if (!getSeriesFromXML(messages, xmlFile, series, errorText)) {
        ReportMessage(messages, errorText, MsgBox::Critical, "", Level::Error, true);
        ReportMessage(messages, "Critical error in routine modBatch.ConvertXML2PRN", MsgBox::Critical, "",
                      Level::Error, true);
        return false;
    }
    if (series.empty()) {
        ReportMessage(messages, "No series not found in XMLFile\r\nXMLFile = " + xmlFile + "\r\n",
                      MsgBox::Exclamation, "Warning:", Level::Error, true);
        return false;
    }
    // std::find_if stops at the first match, so a later series with the same two ids is never
    // used.
    auto wanted = std::find_if(series.begin(), series.end(), [&](const clsSeries& s) {
        return s.sLocationID == locationId && s.sParameterID == parameterId;
    });
    if (wanted == series.end()) {
        ReportMessage(messages,
                      "Defined series not found in XMLFile\r\nLocationID = '" + locationId +
                          "',\r\nParameterID = '" + parameterId + "',\r\nXMLFile = '" + xmlFile + "'.\r\n",
                      MsgBox::Exclamation, "Warning:", Level::Error, true);
        return false;
    }
    // A matching series with no values at all returns false without any report, unlike the other
    // refusals.
    if (wanted->lValCounter() == 0) {
        return false;
    }
    std::string path = PrnPathFor(xmlFile, bareName);
    long rows = 0;
    if (!WritePrnFile(path, *wanted, rows, errorText, true, zeroColumn)) {
        ReportMessage(messages, errorText, MsgBox::Information, "", Level::Error, true);
        return false;
    }
    // When every value is missing, WritePrnFile has still written the file, holding just the
    // header line. The zero row count is reported here and prnPath stays empty.
    if (rows == 0) {
        ReportMessage(messages,
                      "No valid timesteps found not found in XMLFile: \r\nSeriesID.LocationID = '" +
                          locationId + "',\r\nSeriesID.ParameterID = '" + parameterId + "',\r\nXMLFile = '" +
                          xmlFile + "'.\r\n",
                      MsgBox::Exclamation, "Warning:", Level::Error, true);
        return false;
    }
    prnPath = path;
    return true;
}

}  // namespace

bool ConvertXML2PRN(Reporter& messages, const std::string& xmlFile, const std::string& locationId,
                    const std::string& parameterId, bool bareName, bool zeroColumn, std::string& prnPath) {
    // Cleared first, so every false return, including the one from the catch, leaves prnPath
    // empty.
    prnPath.clear();
    try {
        return Convert(messages, xmlFile, locationId, parameterId, bareName, zeroColumn, prnPath);
    } catch (const std::exception& exception) {
        PiError error = ErrorOf(exception);
        ReportMessage(messages,
                      "Error " + std::to_string(error.number) + " (" + error.description +
                          ") in procedure ConvertXML2PRN of Module mod_Batch",
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

}  // namespace vld
