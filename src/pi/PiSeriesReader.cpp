/*
 * Reads PI time-series files into clsSeries through ParsePiFile. Both public readers share
 * ReadSeries and differ only in whether the handler reads every series' data and whether empty
 * series are skipped; flags are never read.
 */
#include "pi/PiSeriesReader.h"

#include "pi/PiError.h"
#include "pi/PiSaxParser.h"
#include "pi/clsPIContentHandler.h"
#include "services/FileUtilities.h"

namespace vld {

namespace {

bool ReadSeries(Reporter& messages, const std::string& xmlFile, std::vector<clsSeries>& collSeries,
                std::string& errorText, bool readAllSeries, bool skipEmptySeries) {
    // Both outputs are cleared first, so on false the vector is empty and errorText holds only
    // this call's text.
    collSeries.clear();
    errorText.clear();
    if (!FileExists(xmlFile)) {
        errorText = "XML InputFile does not exist: " + xmlFile;
        return false;
    }
    clsPIContentHandler handler(messages);
    handler.XmlFile = xmlFile;
    handler.ReadAllSeries = readAllSeries;
    handler.ReadFlags = false;
    handler.skipEmptySeries = skipEmptySeries;
    try {
        ParsePiFile(messages, handler);
    } catch (const std::exception& exception) {
        // Only the description is kept; the number that ErrorOf gives is dropped.
        errorText = ErrorOf(exception).description;
        return false;
    }
    if (handler.ErrorState.IsSet()) {
        // Parse errors and the handler's own errors get the reading function and the file added.
        errorText = handler.ErrorState.description + " in getSeriesFromXML while reading file " + xmlFile;
        return false;
    }
    collSeries = std::move(handler.collSeries);
    return true;
}

}  // namespace

bool getSeriesFromXML(Reporter& messages, const std::string& xmlFile, std::vector<clsSeries>& collSeries,
                      std::string& errorText, bool skipEmptySeries) {
    return ReadSeries(messages, xmlFile, collSeries, errorText, true, skipEmptySeries);
}

bool getSeriesHeadersFromXML(Reporter& messages, const std::string& xmlFile,
                             std::vector<clsSeries>& collSeries, std::string& errorText) {
    // Passes ReadAllSeries false and never skips empty series.
    return ReadSeries(messages, xmlFile, collSeries, errorText, false, false);
}

}  // namespace vld
