/*
 * Writes a water-quality time-function file from all series of a PI file. ConvertXML2WqFile runs
 * Convert through RunConversion. Convert reads the series and throws for a file without any. It
 * then writes each series through WriteFunction into a ReplacingOutput, which takes the target's
 * place only at Commit.
 */
#include "pi/WaterQualityConversion.h"

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "pi/ConversionReports.h"
#include "pi/SeriesRows.h"
#include "services/ReplacingOutput.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

constexpr const char* kRoutine = "ConvertXML2WqFile";

void Debug(Reporter& messages, const std::string& text) {
    ReportMessage(messages, text, MsgBox::Information, "", Level::Debug, false);
}

// Location-specific output is an ITEM block, with the location as item and the parameter as
// substance and data name; otherwise it is a FUNCTIONS block named by the parameter. Each block
// ends in a blank line.
void WriteFunction(Reporter& messages, std::ostream& out, const clsSeries& series, bool useLocationSpecific) {
    const std::string& location = series.sLocationID;
    const std::string& parameter = series.sParameterID;
    if (useLocationSpecific) {
        Debug(messages, "Writing WQ file location-parameter " + location + "-" + parameter);
        out << "ITEM\r\nUSEFOR '" << location << "' '" << location
            << "' \r\nABSOLUTE TIME\r\nCONCENTRATION\r\n"
            << "USEFOR '" << parameter << "' '" << parameter << "' \r\nDATA   '" << parameter << "' \r\n";
    } else {
        Debug(messages, "Writing WQ file parameter " + parameter);
        out << "FUNCTIONS   '" << parameter << "' \r\nLINEAR DATA\r\n";
    }
    // The result is ignored: a series whose values are all missing still gets its heading and
    // closing blank line.
    WriteSeriesRows(out, series, '-', "");
    out << "\r\n";
}

bool Convert(Reporter& messages, const std::string& xmlFile, const std::string& outputPath,
             bool useLocationSpecific) {
    // A wrong extension is only reported; the conversion still goes on.
    if (ToLowerAscii(SplitPath(xmlFile).extension) != "xml") {
        ReportMessage(messages, "Input file format not support (should be pi-xml): " + xmlFile,
                      MsgBox::Information, "", Level::Error, false);
    }
    std::vector<clsSeries> series;
    if (!ReadSeriesToConvert(messages, xmlFile, kRoutine, series)) {
        return false;
    }
    if (series.empty()) {
        // Thrown rather than returned, so RunConversion reports Failure 9, and the target is left
        // alone because no ReplacingOutput exists yet.
        throw Failure(9, "Subscript out of range: no series in " + xmlFile);
    }
    ReplacingOutput output(outputPath);
    Debug(messages, "Writing WQ file " + outputPath +
                        ", with option useLocationSpecific = " + (useLocationSpecific ? "True" : "False"));
    for (const clsSeries& s : series) {
        WriteFunction(messages, output.Stream(), s, useLocationSpecific);
    }
    // Until this Commit the target is untouched, so a throw from any series leaves it as it was.
    output.Commit();
    return true;
}

}  // namespace

bool ConvertXML2WqFile(Reporter& messages, const std::string& xmlFile, const std::string& outputPath,
                       bool useLocationSpecific) {
    return RunConversion(messages, kRoutine,
                         [&] { return Convert(messages, xmlFile, outputPath, useLocationSpecific); });
}

}  // namespace vld
