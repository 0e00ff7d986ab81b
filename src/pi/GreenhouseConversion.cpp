/*
 * Rebuilds the GEBR entity of the greenhouse water usage file from one series of a PI file.
 * Convert first switches on NewFormatKasdata in the ini file when needed and reads KasDefinition.
 * It then checks the three data files and follows the KASD entity to its ki and kg ids; INIT ki
 * and GEBR kg must both exist. The series whose location is kg, or else the first series, is
 * written to a PRN file in the current directory. That file becomes the table of the GEBR entity.
 * Any failure thrown on the way is caught and reported, giving false.
 */
#include "pi/GreenhouseConversion.h"

#include <vector>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/PathUtilities.h"
#include "entity/EntityFile.h"
#include "entity/EntityText.h"
#include "pi/ConversionReports.h"
#include "pi/SeriesRows.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

constexpr const char* kRoutine = "ConvertXML2GreenhouseWaterUsageFile";
constexpr const char* kPrnFile = "greenhouse_water_usage.prn";  // in the current directory

// The final flag of ReportMessage is set for levels up to Warning.
void Say(Reporter& messages, const std::string& text, int buttons, int level) {
    ReportMessage(messages, text, buttons, "", level, level <= Level::Warning);
}

// The new format of the greenhouse data, switched on in the ini file when it is not yet; the definition
// it names, empty after a report.
std::string KasDefinition(Reporter& messages, const std::string& iniFile, const GreenhouseFiles& files) {
    if (!FileExists(iniFile)) {
        throw Failure(53, "File not found: " + iniFile);
    }
    // A missing value reads as "0". When it is off, "-1" is written and the two reports follow.
    if (!IniBoolean(IniAccess::ReadIniValue("Options", "NewFormatKasdata", "0", iniFile))) {
        bool ok = false;
        WriteProfileString("Options", "NewFormatKasdata", "-1", iniFile, &ok);
        if (!ok) {
            throw Failure(75, "Could not write [Options] NewFormatKasdata into " + iniFile);
        }
        Say(messages, "Updated kesto3b.ini file with [Options]NewFormatKasdata=-1", MsgBox::Information,
            Level::Warning);
        Say(messages,
            "Ensure setting the reference to the temporary input file in veldo_3b.fnm, line 110, to '" +
                files.KasGebrDataFile + "'",
            MsgBox::Information, Level::Warning);
    }
    // An empty KasDefinition is reported here, and the empty result stops Convert.
    const std::string definition = IniAccess::ReadIniValue("Options", "KasDefinition", "", iniFile);
    if (definition.empty()) {
        Say(messages,
            "No [Options]KasDefinition defined in kesto3b.ini file. This is required when using the "
            "NewFormatKasdata. See the veldo manual.",
            MsgBox::Information, Level::Error);
    }
    return definition;
}

bool FilesExist(Reporter& messages, const GreenhouseFiles& files) {
    const std::string critical =
        "Critical error in routine modBatch.ConvertXML2GreenhouseWaterUsageFile: file does "
        "not exist = ";
    // The two input files are checked in order; the first that is missing ends the check with
    // three reports and false.
    const std::pair<const std::string*, const char*> inputs[] = {{&files.KasDefFile, "KasDefFile"},
                                                                 {&files.KasInitDataFile, "KasInitDataFile"}};
    for (const auto& [path, key] : inputs) {
        if (!FileExists(*path)) {
            Say(messages,
                std::string("Define the file to use in the vldbatch inifile as [General]") + key + "=....",
                MsgBox::Information, Level::Info);
            Say(messages, "Ensure that your current case is setup to using existing file " + *path,
                MsgBox::Information, Level::Info);
            Say(messages, critical + *path, MsgBox::Critical, Level::Error);
            return false;
        }
    }
    // The usage file must exist too, because its GEBR entity is replaced in place.
    if (!FileExists(files.KasGebrDataFile)) {
        const std::string& path = files.KasGebrDataFile;
        Say(messages, "The module ConvertXML2GreenhouseWaterUsageFile will update the existing file " + path,
            MsgBox::Information, Level::Info);
        Say(messages, "Define the file to use in the vldbatch inifile as [General]KasGebrDataFile.",
            MsgBox::Information, Level::Info);
        Say(messages, "Ensure that your current case is setup to using existing file " + path,
            MsgBox::Information, Level::Info);
        Say(messages, critical + path, MsgBox::Critical, Level::Error);
        return false;
    }
    return true;
}

// The body of keyword id in file, with a report either way: found (level 4) or not (level 1).
std::string FoundEntity(Reporter& messages, const std::string& file, const std::string& keyword,
                        const std::string& id, const std::string& found, const std::string& notFound) {
    // An empty body means the entity was not found.
    std::string body = EntityFile::FindEntity(file, keyword, id);
    if (body.empty()) {
        Say(messages, notFound, MsgBox::Critical, Level::Error);
    } else {
        Say(messages, found, MsgBox::Information, Level::Debug);
    }
    return body;
}

const clsSeries& SeriesOfLocation(Reporter& messages, const std::vector<clsSeries>& series,
                                  const std::string& kg) {
    // kg is matched exactly against each location id, and the first match wins.
    for (const clsSeries& one : series) {
        if (one.sLocationID == kg) {
            return one;
        }
    }
    Say(messages, "No locationID found in XML input file that matches the defined kg ID", MsgBox::Critical,
        Level::Error);
    // The caller has already made sure there is at least one series.
    Say(messages, "To continue, the first time series is used: " + series.front().sLocationID,
        MsgBox::Critical, Level::Error);
    return series.front();
}

bool Convert(Reporter& messages, const std::string& xmlFile, const GreenhouseFiles& files,
             const std::string& iniFile) {
    Say(messages,
        "Converting Greenhouse water usage from XML file " + xmlFile + " to " + files.KasGebrDataFile,
        MsgBox::Information, Level::Debug);
    const std::string definition = KasDefinition(messages, iniFile, files);
    if (definition.empty() || !FilesExist(messages, files)) {
        return false;
    }
    const std::string kasd =
        FoundEntity(messages, files.KasDefFile, "KASD", definition,
                    "Defined KasDefinition '" + definition +
                        "'in kesto3b.ini is found in kas definition file" + files.KasDefFile,
                    "Defined KasDefinition '" + definition +
                        "'in kesto3b.ini is not found in kas definition file" + files.KasDefFile);
    if (kasd.empty()) {
        return false;
    }
    const std::string ki = EntityParser::GetAttributeValue(kasd, "ki");
    const std::string kg = EntityParser::GetAttributeValue(kasd, "kg");
    // The INIT entity is only checked for presence; its body is not used further.
    if (FoundEntity(
            messages, files.KasInitDataFile, "INIT", ki,
            "Defined KasInit definition '" + ki + "' found in kas init file" + files.KasInitDataFile,
            "Defined KasInit definition '" + ki + "' not found in kas init file" + files.KasInitDataFile)
            .empty()) {
        return false;
    }
    std::string gebr = FoundEntity(
        messages, files.KasGebrDataFile, "GEBR", kg,
        "Defined KasGebruik definition '" + kg + "' found in kas init file" + files.KasGebrDataFile,
        "Defined KasGebruik definition '" + kg + "' not found in kas init file" + files.KasGebrDataFile);
    std::vector<clsSeries> series;
    if (gebr.empty() || !ReadSeriesToConvert(messages, xmlFile, kRoutine, series)) {
        return false;
    }
    if (series.empty()) {
        throw Failure(5, "No time series in " + xmlFile);
    }
    long rows = 0;
    std::string error;
    // The PRN file always has the same name, so each run overwrites it; a write failure becomes
    // Failure 75 with the writer's text.
    if (!WritePrnFile(kPrnFile, SeriesOfLocation(messages, series, kg), rows, error, false, false)) {
        throw Failure(75, error);
    }
    // The old table is dropped and line breaks stripped. A table placeholder is appended so that
    // ReplaceEntityWithTable puts the PRN rows in its place.
    gebr = entity::WithoutTablePart(gebr);
    Strip_VbCrLf_FromEntity(gebr);
    if (!EntityFile::ReplaceEntityWithTable(files.KasGebrDataFile, "GEBR", kg,
                                            gebr + TablePlaceholder("\r\n"), kPrnFile)) {
        throw Failure(75, "Path/File access error: " + files.KasGebrDataFile);
    }
    return true;
}

}  // namespace

bool ConvertXML2GreenhouseWaterUsageFile(Reporter& messages, const std::string& xmlFile,
                                         const GreenhouseFiles& files, const std::string& iniName,
                                         const std::string& workDir) {
    try {
        // The ini file is looked for in the work directory.
        return Convert(messages, xmlFile, files, JoinPath(workDir, iniName));
    } catch (...) {
        ReportMessage(messages,
                      ProcedureErrorText(CurrentFailure(), std::string(kRoutine) + " of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld
