/*
 * Runs the demo model once in the current directory and writes its outputs. The case description
 * resolves every input name, and the network, flow forcings, rainfall less evaporation,
 * structures, restart start and rainfall-runoff forcings are read in that order and handed to
 * DemoModel. A substance parameter is then added to the model's point results. Any Failure while
 * building or running ends the run with code 2 before anything is written. The writers then run as
 * a chain, each only while the error text is still empty, so the first write error stops the rest
 * and gives code 3.
 */
#include "demosim/DemoSimulation.h"

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "casemanager/clsFileNames.h"
#include "demosim/CaseInputFiles.h"
#include "demosim/DemoModel.h"
#include "demosim/DemoStructures.h"
#include "demosim/EndStateFiles.h"
#include "demosim/FloodplainMaps.h"
#include "demosim/InputLog.h"
#include "demosim/MeteoInputs.h"
#include "demosim/RainfallRunoff.h"
#include "demosim/RestartState.h"
#include "demosim/SubstanceTransport.h"
#include "platform/FileSystem.h"
#include "results/ResultFileObject.h"
#include "services/IniAccess.h"

namespace vld::demosim {

namespace {

// 48 hours in seconds (172800), the length of the fallback period.
constexpr Timestamp kDefaultDuration = 48 * 3600;

struct Period {
    Timestamp start;
    Timestamp end;
};

// [Simulation] <prefix>Year, Month, Day, Hour, Minute and Second of the settings file; none when the
// date is missing or invalid.
std::optional<Timestamp> SettingsTime(const std::string& settingsFile, const std::string& prefix) {
    DateTimeParts parts;
    const std::pair<int*, const char*> fields[] = {{&parts.year, "Year"},     {&parts.month, "Month"},
                                                   {&parts.day, "Day"},       {&parts.hour, "Hour"},
                                                   {&parts.minute, "Minute"}, {&parts.second, "Second"}};
    for (const auto& [field, name] : fields) {
        // A missing year, month or day reads as -1 so the parts fail validation, while a missing
        // hour, minute or second reads as 0, giving midnight.
        const bool dateField = field == &parts.year || field == &parts.month || field == &parts.day;
        *field = static_cast<int>(
            IniAccess::ReadIniInteger("Simulation", prefix + name, dateField ? -1 : 0, settingsFile));
    }
    return ValidTimestamp(parts);
}

Period SimulationPeriod(const std::optional<RainfallEvent>& rain, const std::string& settingsFile) {
    // The rainfall event wins over the settings, so a case with an event ignores the [Simulation]
    // begin and end keys.
    if (rain) {
        return {rain->Start(), rain->End()};
    }
    const std::optional<Timestamp> begin = SettingsTime(settingsFile, "Begin");
    const std::optional<Timestamp> end = SettingsTime(settingsFile, "End");
    // Both ends must be valid and the end not before the begin. A zero-length period passes, but
    // Begin 2000/01/02 with End 2000/01/01 falls through to the default.
    if (begin && end && *end >= *begin) {
        return {*begin, *end};
    }
    const Timestamp start = MakeTimestamp({2000, 1, 1, 0, 0, 0});
    return {start, start + kDefaultDuration};
}

// An output file in the current directory, and a second copy in the folder where the description puts
// the file named there.
std::vector<std::string> OutputPaths(const CaseInputFiles& files, const std::string& name,
                                     const std::string& describedName) {
    // The current-directory path always comes first. The second path is added only when the
    // description maps describedName to a different path whose folder exists, so an unmapped name
    // is written once.
    std::vector<std::string> paths{name};
    const std::string described = files.FileNamed(describedName);
    const std::string folder = SplitPath(described).directory;
    if (described != describedName && platform::IsDirectory(folder)) {
        paths.push_back(JoinPath(folder, name));
    }
    return paths;
}

// The result file in the current directory, and a second copy where the description puts it; the
// empty text, or what went wrong.
std::string WriteResults(const CaseInputFiles& files, const std::string& name, const ResultData& data,
                         const TitleLines& titles) {
    ResultFileObject results;
    // One writer serves both copies, and a non-zero code on the first path returns before the
    // second copy is tried.
    for (const std::string& path : OutputPaths(files, name, name)) {
        if (const int code = results.PutData(path, data, titles); code != 0) {
            return "Could not write " + path + ": result-file code " + std::to_string(code);
        }
    }
    return "";
}

// Evaporation registered under "EVAPOR.#" is taken off the rain.
void TakeOffEvaporation(std::optional<RainfallEvent>& rain, const CaseInputFiles& files) {
    const std::string file = files.FileOfAlias("EVAPOR.#");
    // Without the alias, or with an empty series or no event, the rain is left as read.
    const InputSeries evaporation = file.empty() ? InputSeries{} : ReadEvaporation(file);
    if (rain && !evaporation.samples.empty()) {
        const TimeTable daily = TimeTable::FromPoints(evaporation.samples);
        rain->TakeOffEvaporation([&](Timestamp t) { return daily.ValueAt(t); });
    }
}

// A substance of the 1D water-quality boundaries joins the points' results as a parameter of its own.
void AddSubstance(DemoModel::Results& results, const DemoNetwork& network,
                  const std::vector<NodeForcing>& forcings, const CaseInputFiles& files,
                  const clsFileNames& names) {
    const WaterQualityBoundaries boundaries =
        ReadWaterQualityBoundaries(files.FileNamed(names.WQ_1D_BoundDat));
    // An empty choice means no substance is carried, and the point results keep their parameters
    // unchanged.
    const std::string substance = SubstanceTransport::ChooseSubstance(boundaries);
    if (!substance.empty()) {
        const SubstanceTransport transport(network, boundaries, substance,
                                           files.FileNamed(names.NetworkCn()));
        results.points = WithSubstance(results.points, substance, transport.Run(results, forcings));
    }
}

std::vector<DemoModel::Weir> Weirs(const std::vector<DemoStructure>& structures) {
    // Only time-controlled weirs reach the model, each as its reach and crest table. The full
    // structure list is still used for the input log.
    std::vector<DemoModel::Weir> weirs;
    for (const DemoStructure& structure : structures) {
        if (IsTimeControlledWeir(structure)) {
            weirs.push_back({structure.reach, structure.table});
        }
    }
    return weirs;
}

// A text file beside the result files; the empty text, or what went wrong.
std::string WriteBesideResults(const CaseInputFiles& files, const std::string& name,
                               const std::string& text) {
    // The folder is taken from where the description puts calcpnt.his, so these text files land
    // beside the result copies even though the description does not name them.
    for (const std::string& path : OutputPaths(files, name, "calcpnt.his")) {
        if (std::string error; !platform::WriteFileAtomically(path, text, error)) {
            return "Could not write " + path + ": " + error;
        }
    }
    return "";
}

// The map tool's data list of the results, naming them the two ways the suite's programs do: relative
// to the work folder and with "@" for the folder the list lies in.
constexpr const char* kDataList =
    "[Wevlon Data List]\r\n"
    "Water levels and discharges=..\\work\\calcpnt.his\r\n"
    "Reach segments=@reachseg.his\r\n"
    "Input log=..\\work\\inputlog.txt\r\n";

// The end state and the floodplain maps, when the settings ask for them.
std::string WriteStateAndMaps(const std::string& settingsFile, const ResultData& points) {
    // Maps are attempted only after the end state was written or not asked for, and an end-state
    // error is returned as is.
    std::string error = WriteEndState(settingsFile, points);
    return error.empty() ? WriteFloodplainMaps(settingsFile, points) : error;
}

}  // namespace

suite::StandInResult RunDemoSimulation() {
    const clsFileNames names("");
    const CaseInputFiles files = CaseInputFiles::Read(names.CaseDescCmt, "../" + names.DescprotCmt);
    // These are declared outside the try because the writers need them. They are read only after
    // the try has completed, so results is always set there.
    Period period{};
    std::optional<DemoModel::Results> results;
    std::vector<DemoStructure> structures;
    try {
        const DemoNetwork network =
            DemoNetwork::Read(files.FileNamed(names.NetworkTp()), files.FileNamed(names.NetworkCn()),
                              files.FileNamed(names.NetworkObi()));
        std::vector<NodeForcing> forcings =
            ReadFlowForcings({files.FileNamed(names.BoundaryDat), files.FileNamed(names.LateralDat),
                              files.FileNamed(names.BoundLatDat), files.FileNamed(names.NetworkCn())},
                             network);
        const std::string eventFile = files.FileOfAlias("EVENT.#");
        std::optional<RainfallEvent> rain = eventFile.empty() ? std::nullopt : RainfallEvent::Read(eventFile);
        // The period is taken while rain still holds the event, because rain is moved into the
        // model below. ReadRainfallRunoff also reads rain before that move.
        period = SimulationPeriod(rain, files.FileNamed(names.SettingsDat));
        TakeOffEvaporation(rain, files);
        structures = ReadStructures({files.FileNamed(names.NetworkSt()), files.FileNamed(names.StructDat),
                                     files.FileNamed(names.ControlDef)},
                                    network);
        // A restart that the settings ask for but that is missing throws a Failure here and ends
        // in code 2.
        const RestartStart restart = ReadRestartStart(files, files.FileNamed(names.SettingsDat));
        for (NodeForcing& runoff :
             ReadRainfallRunoff(files, &network, rain, period.start, period.end, restart.storages).forcings) {
            forcings.push_back(std::move(runoff));
        }
        DemoModel model(network, forcings, std::move(rain), Weirs(structures));
        model.StartFrom(restart.levels);
        results = model.Run(period.start, period.end);
        AddSubstance(*results, network, forcings, files, names);
    } catch (const Failure& failure) {
        return {2, "Model input error: " + failure.description()};
    }
    const std::string from = "From " + DefaultDateTimeText(period.start);
    const std::string to = "To " + DefaultDateTimeText(period.end);
    std::string error = WriteBesideResults(
        files, "inputlog.txt", InputLogText(files, names.WQ_1D_BoundDat, structures, period.start));
    if (error.empty()) {
        error =
            WriteResults(files, "calcpnt.his", results->points, {"Demo model: calculation points", from, to});
    }
    if (error.empty()) {
        error =
            WriteResults(files, "reachseg.his", results->reaches, {"Demo model: reach segments", from, to});
    }
    if (error.empty()) {
        error = WriteBesideResults(files, "wevlon.dlf", kDataList);
    }
    if (error.empty()) {
        error = WriteStateAndMaps(files.FileNamed(names.SettingsDat), results->points);
    }
    // Any write error, including one from the end state or maps, gives code 3.
    return error.empty() ? suite::StandInResult{} : suite::StandInResult{3, error};
}

}  // namespace vld::demosim
