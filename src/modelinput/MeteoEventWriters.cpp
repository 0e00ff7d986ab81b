/*
 * Converts rainfall-shaped class files and points case registry aliases at them.
 * WriteMeteoEventFile and WriteMeteo_RR_TemperatureFile differ only in the EventFileKind they pass
 * to WriteEventShapedFile. That function registers a kept extension as it is, or converts a prn or
 * xml file through Convert into the current directory before registering. WriteRunoffRnfFile
 * always uses the PI XML converter and registers only when the case has RNFF.#, with
 * RunoffBesideEvent choosing the target otherwise. Each public writer runs inside
 * RunWriterReported under its own procedure name.
 */
#include "modelinput/MeteoEventWriters.h"

#include <algorithm>
#include <vector>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "modelinput/CaseRegistry.h"
#include "modelinput/JobUpdate.h"
#include "pi/RainEventConversion.h"
#include "pi/RainEventFile.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// What sets the event-shaped files apart.
struct EventFileKind {
    // These are compared with the lowered extension, so entries must be lower case.
    std::vector<std::string> kept;  // extensions registered as they are
    std::string extension;          // of a converted file
    const char* alias;
    const char* what;  // for the message on an extension that cannot be converted
    // False for temperature, so its conversion and registration produce no "Converted" or "Set"
    // lines.
    bool reports;      // "Converted" and "Set case registry" lines
};

// The source must exist before either converter runs. A prn file goes to the PRN converter with
// the skipped timesteps and the user's decimal separator; any other extension goes to the XML
// converter, which takes no skip count.
bool Convert(JobUpdate& update, const std::string& value, const std::string& extension,
             const std::string& file, int skipTimesteps, RainEventData& converted) {
    if (!MeteoSourceExists(update, value)) {
        return false;
    }
    if (extension == "prn") {
        return ConvertPRN2RainEvent(update.messages, value, file, skipTimesteps,
                                    update.settings.DecimalSeparator, converted);
    }
    return ConvertXML2RainEvent(update.messages, value, file, converted);
}

bool WriteEventShapedFile(JobUpdate& update, const std::string& value, int skipTimesteps,
                          const EventFileKind& kind, RainEventData& converted) {
    const SplitPathResult parts = SplitPath(value);
    const std::string extension = ToLowerAscii(parts.extension);
    std::string file = value;
    // Example for the event kind: storm.PRN lowers to prn, which is neither bui nor rks, so it
    // becomes storm.bui in the current directory; storm.bui is registered with its value
    // unchanged.
    if (std::find(kind.kept.begin(), kind.kept.end(), extension) == kind.kept.end()) {
        if (extension != "prn" && extension != "xml") {
            std::string taken;
            // Each entry is followed by ", " so the list runs into "prn or xml"; for the event
            // kind the message reads "only files with extension bui, rks, prn or xml are taken".
            for (const std::string& kept : kind.kept) {
                taken += kept + ", ";
            }
            ReportMessage(update.messages,
                          "Cannot convert " + value + " to " + kind.what + ": only files with extension " +
                              taken + "prn or xml are taken",
                          MsgBox::Exclamation, "", Level::Error, true);
            return false;
        }
        // Only the base name is kept, so the converted file lands in the current directory
        // whatever the source's directory.
        file = parts.baseName + "." + kind.extension;
        if (!Convert(update, value, extension, file, skipTimesteps, converted)) {
            return false;
        }
        if (kind.reports) {
            ReportMeteoStep(update.messages, "Converted " + value + " to " + file);
        }
    }
    if (kind.reports) {
        ReportMeteoStep(update.messages, "Set case registry reference to using " + file);
    }
    // A kept file is registered under its value as given, a converted one under its bare file
    // name.
    return RegisterCaseFile(update, kind.alias, file);
}

// The runoff file beside the registered event file; with none, in the current directory. A file it
// would overwrite there is kept as name + ".bak".
std::string RunoffBesideEvent(JobUpdate& update, const std::string& value) {
    ReportMessage(update.messages, "No RNF key found in case registry, so writing next to the BUI file",
                  MsgBox::Exclamation, "", Level::Debug, true);
    // The event file is the one the case registry gives for EVENT.#; its path may be relative and
    // is resolved before the runoff target is built beside it.
    const std::string event = RegisteredCaseFile(update, "EVENT.#");
    if (event.empty()) {
        return SplitPath(value).baseName + ".rnf";
    }
    const SplitPathResult parts = SplitPath(ResolveRelativePath(event));
    const std::string target = JoinPath(parts.directory, parts.baseName + ".rnf");
    if (FileExists(target)) {
        // Example: an event storm.bui in a directory named Fixed gives target storm.rnf there; if
        // that file exists, a warning is reported because "fixed" appears in the lowered
        // directory, and the file is then copied to storm.rnf.bak.
        if (ToLowerAscii(parts.directory).find("fixed") != std::string::npos) {
            ReportMessage(update.messages,
                          "RNF conversion overwrites existing file in FIXED directory: " + target,
                          MsgBox::Exclamation, "", Level::Warning, true);
        }
        std::string error;
        // The copy overwrites any earlier .bak; a failed copy throws Failure 75, so no conversion
        // runs over a file that was not backed up.
        if (!platform::CopyFileOverwrite(target, target + ".bak", error)) {
            throw Failure(75, "Path/File access error: " + target + ".bak (" + error + ")");
        }
    }
    return target;
}

}  // namespace

bool WriteMeteoEventFile(JobUpdate& update, const std::string& value, int skipTimesteps) {
    return RunWriterReported(update, "mod_Batch.WriteMeteoEventFile", [&] {
        // Without a job event, the converted event goes into this local and is discarded.
        RainEventData unused;
        return WriteEventShapedFile(update, value, skipTimesteps,
                                    {{"bui", "rks"}, "bui", "EVENT.#", "a rainfall event file", true},
                                    update.rainEvent != nullptr ? *update.rainEvent : unused);
    });
}

bool WriteMeteo_RR_TemperatureFile(JobUpdate& update, const std::string& value, int skipTimesteps) {
    return RunWriterReported(update, "mod_Batch.WriteMeteo_RR_TemperatureFile", [&] {
        // A temperature series is no rainfall event: it never gives the run's period.
        RainEventData notTheEvent;
        return WriteEventShapedFile(update, value, skipTimesteps,
                                    {{"tmp"}, "tmp", "TEMP.#", "a temperature file", false}, notTheEvent);
    });
}

bool WriteRunoffRnfFile(JobUpdate& update, const std::string& value) {
    return RunWriterReported(update, "mod_Batch.WriteRunoffRnfFile", [&] {
        if (!MeteoSourceExists(update, value)) {
            return false;
        }
        // Whether to register is decided before converting, from whether the case registry gives a
        // file for RNFF.#.
        const bool registered = !RegisteredCaseFile(update, "RNFF.#").empty();
        const std::string target =
            registered ? SplitPath(value).baseName + ".rnf" : RunoffBesideEvent(update, value);
        RainEventData notTheEvent;
        if (!ConvertXML2RainEvent(update.messages, value, target, notTheEvent)) {
            return false;
        }
        ReportMeteoStep(update.messages, "Converted " + value + " to " + target);
        // Without RNFF.# the file was written beside the event file or in the current directory,
        // and no alias is set, so success ends here.
        if (!registered) {
            return true;
        }
        ReportMeteoStep(update.messages, "Set case registry reference to using " + target);
        return RegisterCaseFile(update, "RNFF.#", target);
    });
}

}  // namespace vld
