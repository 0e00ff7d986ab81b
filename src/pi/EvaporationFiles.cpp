/*
 * Writes the evaporation file in two ways. From a PI file, each series is a station, and
 * StationCursor walks its values alongside the days of the first series. From a PRN table, each
 * row's yyyy/mm/dd timestamp becomes year, month and day zones, and the rest of the row follows.
 * Both write through a ReplacingOutput that is committed only after the last line. A failure
 * thrown before that point goes to RunConversion as a report and a false result. Every line
 * written ends in CR LF.
 */
#include "pi/EvaporationFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "base/DateTime.h"
#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "base/TextEncoding.h"
#include "pi/ConversionReports.h"
#include "pi/PrintZoneLine.h"
#include "pi/SeriesRows.h"
#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/ProgramVersion.h"
#include "services/ReplacingOutput.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The two lines that name what the file holds, after the given comment start ("*" or "* ").
std::string MeteoLines(const std::string& start) {
    return start + "Meteo data: evaporation intensity in mm/day\r\n" + start +
           "Datum (year month day), verdamping (mm/dag) voor elk weerstation\r\n";
}

// Ends with Next, so the first value the caller adds starts in a fresh zone after the day.
PrintZoneLine DateZones(const DateTimeParts& date) {
    PrintZoneLine line;
    line.Number(date.year).Next().Number(date.month).Next().Number(date.day).Next();
    return line;
}

// The value of a station at time t: the series' times ascend, so each station's search goes on where
// its last one ended. None when the station has no value at t.
class StationCursor {
  public:
    explicit StationCursor(const clsSeries& series) : series_(series) {}

    // Example: times 1, 2, 4 and a call for 3 moves next_ to index 3 (time 4) and gives none. A
    // later call for 4 starts at that same index and matches. Indices are 1-based, up to
    // lValCounter.
    std::optional<float> ValueAt(Timestamp t) {
        while (next_ <= series_.lValCounter() && series_.dtEventDate(next_) < t) {
            ++next_;
        }
        if (next_ > series_.lValCounter() || series_.dtEventDate(next_) != t) {
            return std::nullopt;
        }
        return series_.sngValues(next_);
    }

  private:
    const clsSeries& series_;
    // Never moves back, so the calls must come in ascending time, or earlier values are skipped.
    std::int32_t next_ = 1;
};

void WriteEvaporationLines(Reporter& messages, std::ostream& out, const std::vector<clsSeries>& series) {
    PrintZoneLine names;
    names.Text("* Station name(s): ");
    for (std::size_t s = 0; s < series.size(); ++s) {
        names.Next().Text(series[s].sLocationID);
    }
    out << names.str() << "\r\n";
    // One cursor per series, in the same order. Each cursor holds a reference to its series, so
    // the series vector must outlive the cursors.
    std::vector<StationCursor> stations(series.begin(), series.end());
    // The caller makes sure the list is not empty. Only the first series decides which times get a
    // line; values that other stations have at other times are never written.
    const clsSeries& days = series.front();
    for (std::int32_t j = 1; j <= days.lValCounter(); ++j) {
        const Timestamp t = days.dtEventDate(j);
        PrintZoneLine line = DateZones(SplitTimestamp(t));
        for (std::size_t s = 0; s < series.size(); ++s) {
            const std::optional<float> value = stations[s].ValueAt(t);
            // No value at t and a missing value are treated alike: a warning, and "0.0" in that
            // station's zone.
            if (!value || IsMissing(*value, series[s].sngMissingValue)) {
                ReportMessage(messages,
                              "Evaporation data contain missing value for station " + series[s].sLocationID +
                                  " at " + DefaultDateTimeText(t),
                              MsgBox::Exclamation, "Warning:", Level::Warning, false);
                line.Text("0.0");
            } else if (std::isinf(*value)) {
                // An infinite value stops the whole file. Because the output is never committed,
                // the target stays as it was.
                throw InfiniteValueFailure(series[s], j);
            } else {
                line.Text(FormatShortSingle(*value));
            }
            // Next only between stations, so the line has no empty zone after the last value.
            if (s + 1 < series.size()) {
                line.Next();
            }
        }
        out << line.str() << "\r\n";
    }
}

// Empty text does not count as digits, so a stamp shorter than the checked ranges cannot pass.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Year, month and day of a PRN timestamp, characters 1 to 4, 6 to 7 and 9 to 10 of yyyy/mm/dd.
DateTimeParts DateOfStamp(const std::string& stamp) {
    // Example: "2001/03/15" takes 2001, 03 and 15 from positions 0-3, 5-6 and 8-9. The separators
    // at positions 4 and 7 are not checked, so any character passes there.
    if (stamp.size() < 10 || !IsDigits(std::string_view(stamp).substr(0, 4)) ||
        !IsDigits(std::string_view(stamp).substr(5, 2)) || !IsDigits(std::string_view(stamp).substr(8, 2))) {
        throw Failure(13, "Type mismatch: no date yyyy/mm/dd at the start of the row '" + stamp + "'");
    }
    DateTimeParts date{std::stoi(stamp.substr(0, 4)), std::stoi(stamp.substr(5, 2)),
                       std::stoi(stamp.substr(8, 2))};
    // Only the ranges are checked: month 1 to 12 and day 1 to 31, whatever the month.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
        throw Failure(13, "Type mismatch: no date yyyy/mm/dd at the start of the row '" + stamp + "'");
    }
    return date;
}

// A row of the table as a line of the evaporation file.
std::string EvaporationRow(std::string row) {
    // The first token is the timestamp; row keeps the rest of the line.
    std::string stamp = EntityParser::NextToken(row);
    // A quoted stamp such as "2001/03/15" with its double quotes loses the quotes before it is
    // parsed.
    if (stamp.size() >= 2 && stamp.front() == '"' && stamp.back() == '"') {
        stamp = stamp.substr(1, stamp.size() - 2);
    }
    // Every '<' is removed, wherever it stands in the rest of the row.
    std::erase(row, '<');
    return DateZones(DateOfStamp(stamp)).Text(std::string(entity::TrimBlanks(row))).str();
}

}  // namespace

bool ConvertXML2Evap(Reporter& messages, const std::string& xmlFile, const std::string& outputPath) {
    return RunConversion(messages, "ConvertXML2Evap", [&] {
        std::vector<clsSeries> series;
        if (!ReadSeriesToConvert(messages, xmlFile, "ConvertXML2Evap", series)) {
            return false;
        }
        // An empty series list would leave no days to write, so it is a failure here rather than
        // an empty file.
        if (series.empty()) {
            throw Failure(9, "Subscript out of range: no series in " + xmlFile);
        }
        // The output is only opened once the series have been read.
        ReplacingOutput output(outputPath);
        std::ostream& out = output.Stream();
        out << "* Name of this file: " << outputPath << "\r\n";
        out << "* Date and time of construction: " << DefaultDateTimeText(LocalNow()) << " by "
            << WriterVersionText(messages.ProgramTitle) << "\r\n";
        out << MeteoLines("* ");
        WriteEvaporationLines(messages, out, series);
        output.Commit();
        return true;
    });
}

// A table that does not exist gives false before RunConversion, so no report is made.
bool ConvertPRN2Evap(Reporter& messages, const std::string& prnFile, const std::string& target) {
    if (!FileExists(prnFile)) {
        return false;
    }
    return RunConversion(messages, "ConvertPRN2Evap", [&] {
        const std::optional<std::string> content = platform::ReadWholeFile(platform::ResolveCase(prnFile));
        if (!content) {
            throw Failure(75, "Path/File access error: " + prnFile);
        }
        ReplacingOutput output(target);
        std::ostream& out = output.Stream();
        out << "*Name of this file: " << target << "\r\n";
        out << PrintZoneLine()
                   .Text("*Date and time of construction: ")
                   .Next()
                   .Text(DefaultDateTimeText(LocalNow()))
                   .str()
            << "\r\n";
        out << MeteoLines("*");
        // Split at every line break: a final one gives a last, empty line.
        const std::string_view text = SkipUtf8Bom(*content);
        for (std::size_t begin = 0;;) {
            const std::size_t end = text.find('\n', begin);
            // With no further line break, npos takes the rest of the text as the last line.
            std::string line(text.substr(begin, end == std::string_view::npos ? end : end - begin));
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Blank lines and lines that start with '*' in the first column are copied. A '*'
            // after leading blanks makes the line a row, and such a row fails the date check.
            // line.front() is only reached when the line is not blank, so it is never empty there.
            const bool copied = entity::TrimBlanks(line).empty() || line.front() == '*';
            out << (copied ? line : EvaporationRow(line)) << "\r\n";
            if (end == std::string_view::npos) {
                break;
            }
            begin = end + 1;
        }
        output.Commit();
        return true;
    });
}

}  // namespace vld
