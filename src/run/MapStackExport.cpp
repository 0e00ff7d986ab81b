/*
 * Exports a map stack: a PI XML file that lists the 2D ASCII maps a run produced, with one event
 * per map time. CreateMapStack first gets the seconds between maps from the case settings through
 * MapOutputInterval. It then picks the first map time from the file mask and builds the timeStep
 * attribute text. Finally WriteMapStack writes the header elements, the event list and the closing
 * tags, and commits the file. Overflow and other failures are thrown as Failure and caught in
 * CreateMapStack, which reports them and returns false.
 */
#include "run/MapStackExport.h"

#include <cmath>

#include "base/DecimalText.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/PathUtilities.h"
#include "base/TextEncoding.h"
#include "base/XmlText.h"
#include "batch/BatchRecords.h"
#include "entity/WaqCompStep.h"
#include "pi/PiAttributeText.h"
#include "pi/PiTextFile.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/IniAccess.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// These are the codes stack.Module holds; ModuleName shows any other code as its number.
constexpr std::int32_t kFlowModule = 0;
constexpr std::int32_t kWaqModule = 1;

std::string ModuleName(std::int32_t module) {
    return module == kFlowModule ? "2dflow" : module == kWaqModule ? "2dwaq" : std::to_string(module);
}

double SettingsNumber(const std::string& section, const std::string& key, const std::string& file) {
    // A missing key reads as the default text "0", so an absent step part adds nothing.
    return LeadingNumber(IniAccess::ReadIniValue(section, key, "0", file));
}

std::int64_t Product(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    // __builtin_mul_overflow returns true when the exact product does not fit in 64 bits; that
    // case throws Failure 6.
    if (__builtin_mul_overflow(a, b, &product)) {
        throw Failure(6, "Overflow");
    }
    return product;
}

// The simulation step of the settings file, in whole seconds.
std::int64_t SimulationStep(const std::string& settingsFile) {
    // The step adds up its parts in seconds. For example, VeldoHours 1 and VeldoMinutes 30, with
    // the others 0, give 3600 + 1800 = 5400.
    const double seconds = 86400 * SettingsNumber("Timesteps", "VeldoDays", settingsFile) +
                           3600 * SettingsNumber("Timesteps", "VeldoHours", settingsFile) +
                           60 * SettingsNumber("Timesteps", "VeldoMinutes", settingsFile) +
                           SettingsNumber("Timesteps", "VeldoSeconds", settingsFile);
    // The 1e15 bound keeps the value far inside the int64 range that llround must return in, and
    // non-finite sums fail here too.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) {
        throw Failure(6, "Overflow");
    }
    return std::llround(seconds);
}

// The time zone as the timeStep attribute gives it: "GMT+1", "GMT-3"; empty for none or zero.
std::string TimeZoneAttribute(const std::string& timeZone) {
    // The hours parse with "." as decimal separator. A text that parses to 0 or to a non-finite
    // value gives no attribute, and the leading space lets the result be appended directly to the
    // step text.
    const double hours = ParseDouble(timeZone, ".");
    if (hours == 0 || !std::isfinite(hours)) {
        return "";
    }
    return std::string(" timeZone=\"GMT") + (hours > 0 ? "+" : "-") + ShortestDecimalText(std::fabs(hours)) +
           "\"";
}

// The attribute text of the timeStep element; empty, after the report, for a TimeStep of the batch that
// cannot stand in a tag.
std::string TimeStepText(Reporter& messages, const MapStack& stack, std::int64_t interval) {
    // A blank TimeStep is derived from the interval. For example, 3600 gives multiplier="3600"
    // unit="second", and 0 gives unit="nonequidistant".
    if (entity::TrimBlanks(stack.TimeStep).empty()) {
        const std::string step = interval > 0
                                     ? "multiplier=\"" + std::to_string(interval) + "\" unit=\"second\""
                                     : "unit=\"nonequidistant\"";
        return step + TimeZoneAttribute(stack.TimeZone);
    }
    const std::string verbatim = ToXmlText(stack.TimeStep);
    // A given TimeStep goes into the tag verbatim, so it must already be name="value" text. The
    // empty return tells CreateMapStack to stop.
    if (!IsXmlAttributeText(verbatim)) {
        ReportMessage(
            messages,
            "The TimeStep '" + stack.TimeStep +
                "' of the map stack is no attribute text (name=\"value\" pairs). Export of MapStack "
                "cancelled.",
            MsgBox::Information, "", Level::Warning, true);
        return "";
    }
    return verbatim;
}

void CheckMapFiles(Reporter& messages, const std::string& outputPath, const std::string& fileMask) {
    const std::string mask = JoinPath(SplitPath(outputPath).directory, fileMask);
    const SplitPathResult parts = SplitPath(mask);
    // Finding no maps only gives a warning; the export still goes on.
    if (platform::ListFiles(parts.directory, parts.fileName).empty()) {
        ReportMessage(messages,
                      "No ASC files detected in " + mask +
                          "Notice that the outputfiles from VELDO should be copied/moved by a PostProcessing "
                          "activity!",
                      MsgBox::Information, "", Level::Warning, true);
    }
}

void WriteMapStack(Reporter& messages, const MapStack& stack, const MapStackSources& sources,
                   const std::string& path, const std::string& timeStep, Timestamp first,
                   std::int64_t interval) {
    // All lines are gathered first and the file is committed only after the closing tag.
    PiTextFile file(messages, path);
    file.StartDocument("MapStacks", messages.PiNamespace, "pi_mapstacks.xsd", stack.GeoDatum, stack.TimeZone);
    file.Line("  <mapStack>");
    file.Line("  <locationId>" + EscapeXmlText(stack.LocationId) + "</locationId>");
    file.Line("  <parameterId>" + EscapeXmlText(stack.ParameterId) + "</parameterId>");
    file.Line("  <timeStep " + timeStep + " />");
    file.Line("  <startDate " + FormatPIDateTime(first) + " />");
    file.Line("  <endDate " + FormatPIDateTime(sources.EndTime) + " />");
    CheckMapFiles(messages, path, stack.FileMask);
    file.Line("  <file>");
    file.Line("    <ascii file=\"" + EscapeXmlText(stack.FileMask) + "\"/>");
    file.Line("  </file>");
    // The one string is reused through assign, so each event line keeps the same buffer.
    std::string event;
    for (Timestamp t = first; t <= sources.EndTime;) {
        event.assign("  <event ").append(FormatPIDateTime(t)).append(" />");
        file.Line(event);
        // The gap is checked before adding, so t never steps past EndTime. For example, first 0,
        // end 8000 and interval 3600 give events at 0, 3600 and 7200. With interval 0 or less
        // there is only the single event at first.
        if (interval <= 0 || sources.EndTime - t < interval) {
            break;
        }
        t += interval;
    }
    file.Line("  </mapStack>");
    file.Line("</MapStacks>");
    file.Commit();
}

}  // namespace

std::optional<std::int64_t> MapOutputInterval(Reporter& messages, const MapStack& stack,
                                              const MapStackSources& sources) {
    const std::string& settings = sources.SettingsFile;
    if (stack.Module == kWaqModule) {
        std::string errorText;
        const std::int64_t maps =
            IniAccess::ReadIniInteger("2D Water Quality", "MapOutputInterval", 0, settings);
        // For water quality, the map count per output times the computation step gives seconds;
        // Product throws on overflow.
        return Product(maps, GetWAQCompStep(messages, sources.WaqInputFile, errorText));
    }
    if (stack.Module != kFlowModule) {
        // Other modules get 0, which CreateMapStack accepts only when a single map at the end is
        // listed.
        return 0;
    }
    // Without ASCII output there are no maps to point at. None tells the caller that the report
    // has already been made.
    if (IniAccess::ReadIniInteger("Overland Flow", "AsciiOutput", 0, settings) == 0) {
        ReportMessage(messages,
                      "No ASCII output for the 2D Flow module available. Export of MapStack cancelled.",
                      MsgBox::Information, "", Level::Warning, true);
        return std::nullopt;
    }
    const std::int64_t steps = IniAccess::ReadIniInteger("Overland Flow", "MAPOutputTimesteps", 0, settings);
    // For example, MAPOutputTimesteps 4 with a step of 5400 s gives 21600 s between maps.
    return Product(steps, SimulationStep(settings));
}

bool CreateMapStack(Reporter& messages, const MapStack& stack, const MapStackSources& sources) {
    if (!stack.MapStackActive) {
        return true;
    }
    try {
        const std::optional<std::int64_t> interval = MapOutputInterval(messages, stack, sources);
        if (!interval) {
            return false;
        }
        // Numbered maps cover the period; without numbers there is one map, of the end time.
        const Timestamp first =
            stack.FileMask.find("?.") != std::string::npos ? sources.StartTime : sources.EndTime;
        // A series of maps needs a positive interval. A single map at EndTime makes first equal
        // EndTime, so interval 0 still passes.
        if (first < sources.EndTime && *interval <= 0) {
            ReportMessage(messages,
                          "No map output interval for module " + ModuleName(stack.Module) +
                              ". Export of MapStack cancelled.",
                          MsgBox::Information, "", Level::Warning, true);
            return false;
        }
        const std::string timeStep = TimeStepText(messages, stack, *interval);
        if (timeStep.empty()) {
            return false;
        }
        const std::string path = ResolveRelativePath(stack.FileName, sources.Maindir);
        WriteMapStack(messages, stack, sources, path, timeStep, first, *interval);
        ReportMessage(messages, "Created MapStack " + path, MsgBox::Information, "", Level::Debug, true);
        return true;
    } catch (...) {
        // Failures caught here are reported at Info level with the procedure name, and the export
        // reports false.
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "CreateMapStack of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld
