/*
 * Writes the evaporation and wind class values into the case registry, first converting PRN or PI
 * XML sources into files in the current directory. Both public writers wrap a private worker in
 * RunWriterReported. ConvertedBaseName renames a converted file whose base name equals a reserved
 * name, compared without regard to case.
 */
#include "modelinput/MeteoFileWriters.h"

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "casemanager/clsCMT.h"
#include "modelinput/CaseRegistry.h"
#include "modelinput/JobUpdate.h"
#include "pi/EvaporationFiles.h"
#include "pi/WindConversion.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The base name of a converted file: the class file's, or replacement when that is reserved (any case).
std::string ConvertedBaseName(const std::string& baseName, const char* reserved, const char* replacement) {
    // Example: base name Evap with reserved evap gives evap_vld; base name rain stays rain.
    return EqualsIgnoreCase(baseName, reserved) ? replacement : baseName;
}

bool Evaporation(JobUpdate& update, const std::string& value) {
    const SplitPathResult parts = SplitPath(value);
    const std::string extension = ToLowerAscii(parts.extension);
    std::string file = value;
    if (extension == "prn" || extension == "xml") {
        // The name is worked out before the source is checked; for example, Evap.PRN becomes
        // evap_vld.evp and rain.xml becomes rain.evp.
        file = ConvertedBaseName(parts.baseName, "evap", "evap_vld") + ".evp";
        if (!MeteoSourceExists(update, value)) {
            return false;
        }
        // Only prn takes the PRN converter; xml, the only other extension that reaches here, takes
        // the PI XML converter.
        const bool converted = extension == "prn" ? ConvertPRN2Evap(update.messages, value, file)
                                                  : ConvertXML2Evap(update.messages, value, file);
        if (!converted) {
            return false;
        }
        ReportMeteoStep(update.messages, "Converted " + value + " to " + file);
    }
    ReportMeteoStep(update.messages, "Set case registry reference to using " + file);
    return RegisterCaseFile(update, "EVAPOR.#", file);
}

bool Wind(JobUpdate& update, const std::string& value) {
    const SplitPathResult parts = SplitPath(value);
    std::string windFile = value;
    std::string wqWindFile = ".\\" + parts.baseName + ".qwt";
    if (ToLowerAscii(parts.extension) != "xml") {
        ReportMeteoStep(update.messages, "Set case registry reference to using " + windFile);
        ReportMeteoStep(update.messages, "Set case registry reference to using " + wqWindFile);
    } else {
        const std::string baseName = ConvertedBaseName(parts.baseName, "wind", "wind_vld");
        windFile = ".\\" + baseName + ".wnd";
        wqWindFile = ".\\" + baseName + ".qwt";
        // Example: Wind.xml is converted into .\wind_vld.wnd and .\wind_vld.qwt, but only after
        // the source is found.
        if (!MeteoSourceExists(update, value) ||
            !ConvertXML2Wind(update.messages, value, windFile, wqWindFile)) {
            return false;
        }
        ReportMeteoStep(update.messages, "Converted " + value + " to " + windFile);
        ReportMeteoStep(update.messages, "Converted " + value + " to " + wqWindFile);
    }
    // A failed wind alias returns here, so the water-quality alias is never set on its own.
    if (!RegisterCaseFile(update, "WIND.#", windFile)) {
        return false;
    }
    // The water-quality wind is a courtesy: a case without water quality has no such role.
    if (update.cmt != nullptr && (!update.cmt->CmtInUse || update.cmt->HasAlias("WQ_WIND.#"))) {
        update.cmt->Vervang("WQ_WIND.#", wqWindFile);
    }
    return true;
}

}  // namespace

bool WriteEvapFile(JobUpdate& update, const std::string& value) {
    return RunWriterReported(update, "WriteEvapFile of Module mod_Batch",
                             [&] { return Evaporation(update, value); });
}

bool WriteWindFile(JobUpdate& update, const std::string& value) {
    return RunWriterReported(update, "WriteWindFile of Module mod_Batch",
                             [&] { return Wind(update, value); });
}

}  // namespace vld
