/*
 * Turns either a PI file or a Flox text table into one rainfall event and hands it to
 * WriteRainEventFile. For PI input, ConvertXML2RainEvent takes the step count from the first
 * series, and EventOfSeries fills a steps-by-stations matrix, reporting missing values through
 * MissingValueReport. For a table, ReadStations reads the station count and names, and TimeLines
 * collects the remaining data lines with their separators blanked. EventOfLines then derives the
 * step from the first two kept lines and reads one value per station per line. Both entry points
 * turn any std::exception into one error report and a false result.
 */
#include "pi/RainEventConversion.h"

#include <array>
#include <cmath>
#include <sstream>

#include "base/EntityParser.h"
#include "base/Failure.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "pi/FloxTextTable.h"
#include "pi/PiError.h"
#include "pi/PiSeriesReader.h"
#include "pi/RainEventFile.h"
#include "pi/SeriesRows.h"
#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Missing values reported one by one before the single summary warning.
constexpr int kListedMissingValues = 10;

void ReportConversionError(Reporter& messages, const std::exception& exception) {
    ReportMessage(messages, "Error while converting floxfile: " + ErrorOf(exception).description,
                  MsgBox::Information, "Error:", Level::Error, true);
}

// Reports the first missing values of a file one by one, then once that there are more.
class MissingValueReport {
  public:
    explicit MissingValueReport(Reporter& messages) : messages_(messages) {}

    void Add(const std::string& station, Timestamp time) {
        // The count keeps rising past the limit, so the summary is given only at the eleventh
        // missing value.
        ++count_;
        if (count_ <= kListedMissingValues) {
            Warn("Time series contains missing value for station " + station + " at " +
                 DefaultDateTimeText(time));
        } else if (count_ == kListedMissingValues + 1) {
            Warn("Time series contains too many missing values to list all messages....");
        }
    }

  private:
    void Warn(const std::string& text) {
        ReportMessage(messages_, text, MsgBox::Exclamation, "Warning:", Level::Warning, false);
    }

    Reporter& messages_;
    int count_ = 0;
};

RainEventData EventOfSeries(Reporter& messages, const std::vector<clsSeries>& series, int steps) {
    const clsSeries& first = series.front();
    RainEventData data;
    // The step is the gap between the first two times of the first series, e.g. 3600 for hourly
    // data.
    data.StepSeconds = static_cast<long>(first.dtEventDate(2) - first.dtEventDate(1));
    RainEvent event;
    event.Header = FormatRainEventHeader(first.dtEventDate(1), data.StepSeconds, steps);
    // A steps-by-stations matrix, zero-filled, then filled one station column at a time.
    event.StepValues.assign(static_cast<std::size_t>(steps), std::vector<float>(series.size()));
    MissingValueReport missing(messages);
    for (std::size_t j = 0; j < series.size(); ++j) {
        const clsSeries& station = series[j];
        data.Stations.push_back(station.sLocationID);
        // Every series must reach as far as the first; longer ones are cut to its step count.
        if (station.lValCounter() < steps + 1) {
            throw Failure(9, "Subscript out of range");
        }
        for (int k = 1; k <= steps; ++k) {
            float value = station.sngValues(k + 1);
            if (IsMissing(value, station.sngMissingValue)) {
                missing.Add(station.sLocationID, station.dtEventDate(k));
                value = 0;
            } else if (std::isinf(value)) {
                throw InfiniteValueFailure(station, k + 1);
            }
            event.StepValues[k - 1][j] = value;
        }
    }
    for (int k = 1; k <= steps; ++k) {
        // Step times run from the first series' start, one step apart, and are not read from each
        // series: 24 steps of 3600 seconds go from start + 1 h to start + 24 h.
        event.StepTimes.push_back(first.dtEventDate(1) + k * data.StepSeconds);
    }
    data.Events.push_back(std::move(event));
    return data;
}

// A data line of a Flox table: its separators "-", ":", "/", ";", "," and tabs read as blanks (so a
// minus sign is lost, as the tables have always been read).
std::string Blanked(std::string line) {
    for (char& c : line) {
        if (c == '-' || c == ':' || c == '/' || c == ';' || c == ',' || c == '\t') {
            c = ' ';
        }
    }
    return line;
}

// The next data line; false after the report when it is the last line of the file.
bool ReadTableLine(Reporter& messages, std::istream& file, std::string& line) {
    bool endOfFile = false;
    line = Blanked(ReadNextDataLine(file, "*", &endOfFile));
    if (endOfFile) {
        ReportMessage(messages, "Error while reading floxfile: unexpected end of file.", MsgBox::Information,
                      "Error:", Level::Error, true);
    }
    return !endOfFile;
}

// The station count and names: on the first data line, or the names on the lines after it.
bool ReadStations(Reporter& messages, std::istream& file, std::vector<std::string>& stations) {
    std::string line;
    if (!ReadTableLine(messages, file, line)) {
        return false;
    }
    // The first token, rounded, gives the count, e.g. 3 in '3 A B C'; the rest of the line may
    // hold the names.
    long count = std::lround(LeadingNumber(EntityParser::NextToken(line)));
    // The first line alone decides whether names may come on later lines: only when nothing
    // follows the count.
    bool namesFollow = line.find_first_not_of(' ') == std::string::npos;
    // A count of zero or less reads no names.
    while (static_cast<long>(stations.size()) < count) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            if (!namesFollow) {
                // Names started on the first line must all fit on it.
                throw Failure(62, "Input past end of file");
            }
            if (!ReadTableLine(messages, file, line)) {
                return false;
            }
            continue;
        }
        // Several names may share a line; NextToken takes them off the line one by one.
        stations.push_back(EntityParser::NextToken(line));
    }
    return true;
}

// The data lines after the stations; blank lines and a closing comment are none.
std::vector<std::string> TimeLines(std::istream& file) {
    std::vector<std::string> lines;
    // An empty remainder gives no lines without reading.
    bool endOfFile = file.peek() == std::char_traits<char>::eof();
    while (!endOfFile) {
        std::string line = ReadNextDataLine(file, "*", &endOfFile);
        if (!IsCommentLine(line, "*") && line.find_first_not_of(" \t") != std::string::npos) {
            lines.push_back(Blanked(line));
        }
    }
    return lines;
}

// Year, month, day, hour, minute and second of a table line: its first six parts, split at single
// blanks.
std::array<float, 6> TimeParts(const std::string& line) {
    std::array<float, 6> parts{};
    std::size_t from = 0;
    for (float& part : parts) {
        // After Blanked, '2000-01-02 03:04:05' reads as 2000 01 02 03 04 05; parts beyond the
        // line's end are read from empty text.
        std::size_t blank = line.find(' ', from);
        part = static_cast<float>(LeadingNumber(line.substr(from, blank - from)));
        from = blank == std::string::npos ? line.size() : blank + 1;
    }
    return parts;
}

Timestamp TimeOf(const std::array<float, 6>& parts) {
    // Parts are rounded to whole numbers before the timestamp is made.
    auto part = [&](int i) { return static_cast<int>(std::lround(parts[i])); };
    return MakeTimestamp({part(0), part(1), part(2), part(3), part(4), part(5)});
}

// One value per station after the six time tokens.
std::vector<float> LineValues(std::string line, std::size_t stations, const std::string& decimalSeparator) {
    // The six time tokens are dropped first; values past the station count are ignored.
    for (int i = 0; i < 6; ++i) {
        EntityParser::NextToken(line);
    }
    std::vector<float> values;
    while (values.size() < stations) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            throw Failure(62, "Input past end of file");
        }
        values.push_back(ParseSingle(EntityParser::NextToken(line), decimalSeparator));
    }
    return values;
}

RainEvent EventOfLines(const std::vector<std::string>& lines, std::size_t skip, std::size_t stations,
                       const std::string& decimalSeparator, long& stepSeconds) {
    // Two lines after the skipped ones are needed to measure the step.
    if (skip + 2 > lines.size()) {
        throw Failure(62, "Input past end of file");
    }
    std::array<float, 6> startParts = TimeParts(lines[skip]);
    Timestamp start = TimeOf(startParts);
    // Example: lines at 00:00 and 01:00 give 3600.
    stepSeconds = static_cast<long>(TimeOf(TimeParts(lines[skip + 1])) - start);
    // Every line after the skipped ones is a step, including the two that set the start and the
    // step.
    auto steps = static_cast<long>(lines.size() - skip);
    RainEvent event;
    for (float number : startParts) {
        event.Header += " " + FormatShortSingle(number);
    }
    // The duration is written as 0 days, hours and minutes, with all of it in seconds: 24 hourly
    // lines give 0 0 0 86400.
    event.Header += " 0 0 0 " + std::to_string(stepSeconds * steps);
    for (long i = 1; i <= steps; ++i) {
        // The first kept line's values get the time start + step, the next start + 2 steps and so
        // on, whatever the later lines' own times.
        event.StepTimes.push_back(start + i * stepSeconds);
        event.StepValues.push_back(
            LineValues(lines[skip + static_cast<std::size_t>(i) - 1], stations, decimalSeparator));
    }
    return event;
}

}  // namespace

bool ConvertXML2RainEvent(Reporter& messages, const std::string& xmlFile, const std::string& outputPath,
                          RainEventData& lastWritten) {
    try {
        std::vector<clsSeries> series;
        std::string errorText;
        // A reading failure is reported twice: first its own text, then the routine name.
        if (!getSeriesFromXML(messages, xmlFile, series, errorText)) {
            ReportMessage(messages, errorText, MsgBox::Critical, "", Level::Error, true);
            ReportMessage(messages, "Critical error in routine modBatch.ConvertXML2RainEvent",
                          MsgBox::Critical, "", Level::Error, true);
            return false;
        }
        // steps is the first series' value count less one, so fewer than two values means no
        // steps.
        int steps = series.empty() ? 0 : series.front().lValCounter() - 1;
        if (steps <= 0) {
            ReportMessage(messages, "No timesteps found in the series in file " + xmlFile,
                          MsgBox::Exclamation, "", Level::Error, true);
            return false;
        }
        return WriteRainEventFile(messages, outputPath, EventOfSeries(messages, series, steps), lastWritten);
    } catch (const std::exception& exception) {
        ReportConversionError(messages, exception);
        return false;
    }
}

bool ConvertPRN2RainEvent(Reporter& messages, const std::string& tablePath, const std::string& outputPath,
                          int& skipTimesteps, const std::string& decimalSeparator,
                          RainEventData& lastWritten) {
    if (!FileExists(tablePath)) {
        return false;
    }
    try {
        // The file is read whole through platform::ResolveCase, and the parsing below works on the
        // text in memory.
        std::optional<std::string> content = platform::ReadWholeFile(platform::ResolveCase(tablePath));
        if (!content) {
            throw Failure(75, "Path/File access error");
        }
        std::istringstream file(*content);
        RainEventData data;
        if (!ReadStations(messages, file, data.Stations)) {
            return false;
        }
        // The check follows the station names, so a bad station block is reported first;
        // skipTimesteps is also reset in the caller's variable.
        if (skipTimesteps < 0) {
            ReportMessage(messages, "Illegal value of SkipTimesteps: not allowed to be < 0.\r\nPut to zero.",
                          MsgBox::Exclamation, "Error:", Level::Warning, true);
            skipTimesteps = 0;
        }
        // EventOfLines also sets data.StepSeconds.
        data.Events.push_back(EventOfLines(TimeLines(file), static_cast<std::size_t>(skipTimesteps),
                                           data.Stations.size(), decimalSeparator, data.StepSeconds));
        return WriteRainEventFile(messages, outputPath, data, lastWritten);
    } catch (const std::exception& exception) {
        ReportConversionError(messages, exception);
        return false;
    }
}

}  // namespace vld
