/*
 * Builds the flow model's wind file and a water-quality wind file from a PI file. Classify groups
 * the series by location into stations in file order, sorting each series into speed or direction
 * by its lower-cased parameter id. CheckFailure then demands equal speed and direction counts and
 * exactly two series per station. WindFileWriter writes the global wind from the first speed and
 * direction series and, with several stations, a WSTA block per station; WriteWqWind writes those
 * same two series as linear functions. Both outputs are ReplacingOutputs committed only at the
 * end.
 */
#include "pi/WindConversion.h"

#include <map>
#include <optional>
#include <vector>

#include "base/Failure.h"
#include "base/TextCase.h"
#include "pi/ConversionReports.h"
#include "pi/SeriesRows.h"
#include "services/ReplacingOutput.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

constexpr const char* kRoutine = "ConvertXML2Wind";

// One location and its series. The pointers point into the vector Convert reads, which lives until
// both files are written, and stay null until Take fills them.
struct WindStation {
    std::string id;
    const clsSeries* speed = nullptr;
    const clsSeries* direction = nullptr;
};

// The stations in file order with their series, and the first speed and direction series found.
struct WindSeries {
    std::vector<WindStation> stations;
    const clsSeries* firstSpeed = nullptr;
    const clsSeries* firstDirection = nullptr;
    // Counts of series sorted as speed and as direction across all stations, compared in
    // CheckFailure.
    int speeds = 0;
    int directions = 0;
};

// Fills a station's slot only once; a second speed, or a second direction, series at the same
// location throws Failure 5.
void Take(const clsSeries*& slot, const clsSeries& series, const char* what) {
    if (slot != nullptr) {
        throw Failure(5, "Invalid procedure call: a second wind " + std::string(what) +
                             " series for location " + series.sLocationID);
    }
    slot = &series;
}

WindSeries Classify(const std::vector<clsSeries>& series) {
    WindSeries wind;
    std::map<std::string, std::size_t> stationOf;
    for (const clsSeries& s : series) {
        // emplace keeps the first index for a location, so each station sits where its location
        // first appears, and later series of that location reach the same station.
        auto [at, added] = stationOf.emplace(s.sLocationID, wind.stations.size());
        if (added) {
            wind.stations.push_back({s.sLocationID});
        }
        WindStation& station = wind.stations[at->second];
        const std::string parameter = ToLowerAscii(s.sParameterID);
        // The two tests are independent. An id containing both "speed" and "dir" fills both slots.
        // One containing neither fills none, yet still makes its location a station.
        if (parameter.find("speed") != std::string::npos) {
            Take(station.speed, s, "speed");
            wind.firstSpeed = wind.firstSpeed != nullptr ? wind.firstSpeed : &s;
            ++wind.speeds;
        }
        if (parameter.find("dir") != std::string::npos) {
            Take(station.direction, s, "direction");
            wind.firstDirection = wind.firstDirection != nullptr ? wind.firstDirection : &s;
            ++wind.directions;
        }
    }
    return wind;
}

// The first failed check's message, in the order they are made; none when the series fit.
std::optional<std::string> CheckFailure(const WindSeries& wind, std::size_t seriesCount,
                                        const std::string& xmlFile) {
    // The checks run in this order, so a file with neither kind of series reports the missing
    // speed.
    if (wind.speeds == 0) {
        return "Can not find any parameter Wind Speed in the XML file " + xmlFile;
    }
    if (wind.directions == 0) {
        return "Can not find any parameter Wind Direction in the XML file " + xmlFile;
    }
    if (wind.speeds != wind.directions) {
        return "Number of wind speed and direction time series should be equal in the XML file " + xmlFile;
    }
    if (wind.stations.empty()) {
        return "Can not find any Wind station in the XML file " + xmlFile;
    }
    // Catches series outside the pairs. For example, station A with only a speed and station B
    // with only a direction pass the count test (1 and 1) but give 2 series against 2 × 2 = 4.
    if (seriesCount != 2 * wind.stations.size()) {
        return "Not every wind location has both a wind speed and wind direction time series in the XML "
               "file " +
               xmlFile;
    }
    return std::nullopt;
}

void Inform(Reporter& messages, const std::string& text, int level) {
    ReportMessage(messages, text, MsgBox::Information, "", level, level <= Level::Warning);
}

// Writes the wind file; false when a table got no row (each such table is reported).
class WindFileWriter {
  public:
    WindFileWriter(Reporter& messages, std::ostream& out) : messages_(messages), out_(out) {}

    // The first speed and direction series in file order give the global tables; the front
    // station's id only names them in the empty-table messages.
    void Global(const WindSeries& wind) {
        const std::string& first = wind.stations.front().id;
        out_ << "GLMT MTEO nm 'global wind' ss 0 id 0 ci -1 lc 9.9999e+009 wu 1\r\n";
        Table("wv tv 1 0 9.9999e+009 'Wind Velocity' PDIN 0 0 '' pdin", wind.firstSpeed,
              "Only missing wind speed values found for " + first);
        Table("wd td 1 0 9.9999e+009 'Wind Direction' PDIN 0 0 '' pdin", wind.firstDirection,
              "Only missing wind direction values found for " + first);
        out_ << "mteo glmt\r\n";
    }

    // The direction table here uses 100 as its second number, unlike the global one; each station
    // block closes with "wsta".
    void Station(const WindStation& station) {
        Table("WSTA id '" + station.id + "' nm '" + station.id +
                  "' wu 1 wv tv 1 0 9.9999e+009 'Wind Velocity' PDIN 0 0 '' pdin",
              station.speed, "Only missing wind speed values found for " + station.id);
        Table("wd td 1 100 9.9999e+009 'Wind Direction' PDIN 0 0 '' pdin", station.direction,
              "Only missing wind dir values found for " + station.id);
        out_ << "wsta\r\n";
    }

    bool Failed() const { return failed_; }

  private:
    // A station missing one of its series throws Failure 5. A table without rows still gets its
    // TBLE/tble frame and sets failed_, and writing carries on, so each empty table is reported.
    void Table(const std::string& head, const clsSeries* series, const std::string& emptyText) {
        if (series == nullptr) {
            throw Failure(5, "Invalid procedure call: a wind station without its series");
        }
        out_ << head << "\r\nTBLE\r\n";
        if (!WriteSeriesRows(out_, *series, ';', " <")) {
            Inform(messages_, emptyText, Level::Warning);
            failed_ = true;
        }
        out_ << "tble\r\n";
    }

    Reporter& messages_;
    std::ostream& out_;
    bool failed_ = false;
};

// Runs only after Global's tables of these same series got rows, so the row results are not
// checked. Rows here use '-' between date and time and no end text.
void WriteWqWind(std::ostream& out, const WindSeries& wind) {
    out << "FUNCTIONS   'VWIND' \r\nLINEAR DATA\r\n";
    WriteSeriesRows(out, *wind.firstSpeed, '-', "");
    out << "FUNCTIONS   'WINDDIR' \r\nLINEAR DATA\r\n";
    WriteSeriesRows(out, *wind.firstDirection, '-', "");
}

bool Convert(Reporter& messages, const std::string& xmlFile, const std::string& windPath,
             const std::string& wqWindPath) {
    std::vector<clsSeries> series;
    if (!ReadSeriesToConvert(messages, xmlFile, kRoutine, series)) {
        return false;
    }
    const WindSeries wind = Classify(series);
    if (const std::optional<std::string> failure = CheckFailure(wind, series.size(), xmlFile)) {
        ReportMessage(messages, *failure, MsgBox::Information, "", Level::Error, true);
        return false;
    }
    Inform(
        messages,
        "Number of wind stations found in XML file " + xmlFile + ": " + std::to_string(wind.stations.size()),
        Level::Debug);
    Inform(messages, "Writing wind file " + windPath, Level::Debug);
    Inform(messages, "Wind of station " + wind.stations.front().id + " is used as global wind definition",
           Level::Debug);
    // The wind file is opened only after all checks passed. Neither output is committed until both
    // have been fully written, and an early return or throw skips both commits.
    ReplacingOutput windFile(windPath);
    WindFileWriter writer(messages, windFile.Stream());
    writer.Global(wind);
    // With a single station only the global block is written. With more, every station, the first
    // included, also gets its own WSTA block.
    if (wind.stations.size() > 1) {
        for (const WindStation& station : wind.stations) {
            Inform(messages, "Multiple wind station found: " + station.id + " in XML file " + xmlFile,
                   Level::Debug);
            writer.Station(station);
        }
    }
    if (writer.Failed()) {
        // The tables without values were each reported; the job's failure shows as an error.
        ReportMessage(messages, "Wind time series without any value found in XML file " + xmlFile,
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
    // Opened only after the wind file's tables all had rows.
    Inform(messages, "Writing WQ Wind file (with global wind definition) " + wqWindPath, Level::Debug);
    ReplacingOutput wqWindFile(wqWindPath);
    WriteWqWind(wqWindFile.Stream(), wind);
    windFile.Commit();
    wqWindFile.Commit();
    return true;
}

}  // namespace

bool ConvertXML2Wind(Reporter& messages, const std::string& xmlFile, const std::string& windPath,
                     const std::string& wqWindPath) {
    return RunConversion(messages, kRoutine,
                         [&] { return Convert(messages, xmlFile, windPath, wqWindPath); });
}

}  // namespace vld
