/*
 * Shared reporting steps for the PI converters. ReadSeriesToConvert reads the series of a PI file
 * and reports the reader's text when that fails. RunConversion runs a converter so that any
 * std::exception it throws becomes a report and a false result, rather than leaving the call.
 */
#include "pi/ConversionReports.h"

#include "pi/PiError.h"
#include "pi/PiSeriesReader.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

bool ReadSeriesToConvert(Reporter& messages, const std::string& xmlFile, const std::string& routine,
                         std::vector<clsSeries>& series) {
    std::string errorText;
    if (getSeriesFromXML(messages, xmlFile, series, errorText)) {
        return true;
    }
    // The reader's own error text is reported first, then the line that names the routine, so both
    // stay together in the report.
    ReportMessage(messages, errorText, MsgBox::Critical, "", Level::Error, true);
    ReportMessage(messages, "Critical error in routine modBatch." + routine, MsgBox::Critical, "",
                  Level::Error, true);
    return false;
}

void ReportConversionFailure(Reporter& messages, const std::exception& exception,
                             const std::string& routine) {
    // The number and description in the text come from the PiError that ErrorOf makes of the
    // exception.
    const PiError error = ErrorOf(exception);
    ReportMessage(messages,
                  "Error " + std::to_string(error.number) + " (" + error.description + ") in procedure " +
                      routine + " of Module mod_Batch",
                  MsgBox::Information, "", Level::Info, true);
}

bool RunConversion(Reporter& messages, const std::string& routine, const std::function<bool()>& convert) {
    try {
        // Only std::exception and the types derived from it are caught; anything else that is
        // thrown still leaves the call.
        return convert();
    } catch (const std::exception& exception) {
        ReportConversionFailure(messages, exception, routine);
        return false;
    }
}

}  // namespace vld
