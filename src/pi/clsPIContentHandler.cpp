/*
 * A SAX content handler that turns a PI time-series XML file into clsSeries objects gathered in
 * collSeries. startDocument checks the file, lists companion file candidates, and opens the
 * companion when ReadAllSeries is set. startElement and endElement drive a small state machine. A
 * series element resets current_, and header elements choose a text target in state_. characters
 * gathers text in pendingText_, and CommitText stores it when the next tag opens or closes. At a
 * series' end its values come from the companion when it is open; the series is finished and kept
 * unless it is empty and skipEmptySeries is set.
 */
#include "pi/clsPIContentHandler.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "pi/PiAttributeText.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Built once on first use; event days before it are refused in EventTime.
Timestamp Year1900() {
    static const Timestamp year1900 = MakeTimestamp(DateTimeParts{1900, 1, 1, 0, 0, 0});
    return year1900;
}

// Element names in lower case; longer names than the buffer are none of ours.
class LowerName {
  public:
    // Names longer than 24 characters leave size_ at 0, so view() is empty and matches none of the
    // element names. Only ASCII A–Z are lowered, and nothing is allocated.
    explicit LowerName(std::string_view name) {
        if (name.size() > buffer_.size()) {
            return;
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            char c = name[i];
            buffer_[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        size_ = name.size();
    }
    std::string_view view() const { return {buffer_.data(), size_}; }

  private:
    std::array<char, 24> buffer_{};
    std::size_t size_ = 0;
};

struct HeaderText {
    std::string_view name;
    // The clsSeries string member that the element's trimmed text is stored in.
    std::string clsSeries::*member;
};

constexpr HeaderText kHeaderTexts[] = {
    {"type", &clsSeries::sType},
    {"locationid", &clsSeries::sLocationID},
    {"parameterid", &clsSeries::sParameterID},
    {"qualifierid", &clsSeries::sQualifierID},
    {"longname", &clsSeries::sLongName},
    {"stationname", &clsSeries::sStationName},
    {"units", &clsSeries::sUnits},
    {"sourceorganisation", &clsSeries::sSourceOrganisation},
    {"sourcesystem", &clsSeries::sSourceSystem},
    {"filedescription", &clsSeries::sFileDescription},
    {"region", &clsSeries::sRegion},
};

// Whether a parser's name equals a literal; written out so that the compiler unrolls it, as it runs for
// every attribute of every event.
template <std::size_t N>
bool NameIs(const char* name, const char (&literal)[N]) {
    // The literal's terminating zero is compared too, so "date" does not match "dates"; a shorter
    // name differs at its own terminator, and the loop stops there.
    for (std::size_t i = 0; i < N; ++i) {
        if (name[i] != literal[i]) {
            return false;
        }
    }
    return true;
}

// Empty text counts as blank as well.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

clsPIContentHandler::clsPIContentHandler(Reporter& messages) : messages_(messages) {}

void clsPIContentHandler::CheckXmlFile() const {
    // Both problems throw Failure 1001 before any element is handled.
    if (XmlFile.empty()) {
        throw Failure(1001, "PI XML Filename not defined in class clsPIContentHandler");
    }
    if (!FileExists(XmlFile)) {
        throw Failure(1001, "File does not exist: " + XmlFile);
    }
}

void clsPIContentHandler::startDocument() {
    CheckXmlFile();
    // The candidates are kept for ReportNoValuesFound, which lists them as the paths tried.
    companionPaths_ = PiCompanionCandidates(XmlFile);
    if (ReadAllSeries) {
        companion_.Open(companionPaths_);
    }
}

void clsPIContentHandler::startElement(std::string_view localName, const SaxAttributes& attributes) {
    // Any tag ends the previous element's text, so that text is stored before the new element
    // changes state_.
    CommitText();
    LowerName lower(localName);
    std::string_view name = lower.view();
    if (name == "event") {
        // Events outside a series, without ReadAllSeries, or with fewer than three attributes are
        // skipped entirely.
        if (ReadAllSeries && inSeries_ && attributes.Count() >= 3) {
            ReadEvent(attributes);
        }
        return;
    }
    if (name == "timeseries") {
        CheckVersion(attributes);
        return;
    }
    if (name == "series") {
        current_ = clsSeries();
        inSeries_ = true;
        return;
    }
    // Any other element clears the text target, so text of unknown elements is dropped; only
    // missval and the kHeaderTexts names set a target. timestep and the two date elements read
    // their attributes right away.
    state_ = HeaderState{};
    if (name == "missval") {
        state_.target = TextTarget::MissingValue;
    } else if (name == "timestep") {
        ReadTimeStep(attributes);
    } else if (name == "startdate") {
        ReadHeaderDate(attributes, current_.dtStartDate, current_.dtStartTime);
    } else if (name == "enddate") {
        ReadHeaderDate(attributes, current_.dtEndDate, current_.dtEndTime);
    } else {
        for (const HeaderText& header : kHeaderTexts) {
            if (name == header.name) {
                state_ = HeaderState{TextTarget::Member, header.member};
                break;
            }
        }
    }
}

void clsPIContentHandler::endElement(std::string_view localName) {
    CommitText();
    state_ = HeaderState{};
    if (inSeries_ && EqualsIgnoreCase(localName, "series")) {
        EndSeries();
    }
}

void clsPIContentHandler::characters(std::string_view text) {
    // Text counts only inside a series and for an element with a target. The parser may hand one
    // text node over in several pieces, hence the append.
    if (state_.target != TextTarget::None && inSeries_) {
        pendingText_.append(text);
    }
}

void clsPIContentHandler::endDocument() {
    companion_.Close();
}

void clsPIContentHandler::CheckVersion(const SaxAttributes& attributes) {
    std::optional<std::string_view> version = attributes.Value("version");
    // A missing version, or one whose leading number is 1.2 (such as "1.20"), passes silently; any
    // other only warns, and parsing goes on.
    if (!version || LeadingNumber(std::string(*version)) == 1.2) {
        return;
    }
    ReportMessage(messages_,
                  "Unhandled version number of XML schema in file " + XmlFile +
                      " (version should be 1.2, but is " + std::string(*version) +
                      " )\r\nWe will try it, but do not trust the results.",
                  MsgBox::Information, "", Level::Warning, true);
}

void clsPIContentHandler::ReadTimeStep(const SaxAttributes& attributes) {
    if (!inSeries_ || attributes.Count() < 1) {
        return;
    }
    current_.sTimeStepUnit = attributes.ValueOrEmpty("unit");
    // A companion file with a nonequidistant unit is only warned about.
    if (companion_.IsOpen() && EqualsIgnoreCase(current_.sTimeStepUnit, "nonequidistant")) {
        ReportMessage(messages_,
                      "Combination of .bin and nonequidistant timeseries is not allowed and may result into "
                      "unexpected errors. ",
                      MsgBox::Information, "", Level::Warning, true);
    }
    // Without a multiplier the step is one unit, the schema's default.
    std::optional<std::string_view> multiplierText = attributes.Value("multiplier");
    // The leading number is rounded to the nearest integer. A result beyond the int32 range throws
    // Failure 6, and so does NaN, since the negated comparison is true for it.
    double multiplier = multiplierText ? std::nearbyint(LeadingNumber(std::string(*multiplierText))) : 1;
    if (!(std::fabs(multiplier) <= std::numeric_limits<std::int32_t>::max())) {
        throw Failure(6, "Overflow");
    }
    current_.lTimeStepMultiplier = static_cast<std::int32_t>(multiplier);
}

void clsPIContentHandler::ReadHeaderDate(const SaxAttributes& attributes, Timestamp& date, Timestamp& time) {
    // Needs at least two attributes inside a series; both date and time must then parse, or
    // Failure 13 names them.
    if (!inSeries_ || attributes.Count() < 2) {
        return;
    }
    std::string_view dateText = attributes.ValueOrEmpty("date");
    std::string_view timeText = attributes.ValueOrEmpty("time");
    std::optional<Timestamp> day = ReadPiDate(dateText);
    std::optional<Timestamp> seconds = ReadPiTime(timeText);
    if (!day || !seconds) {
        throw InvalidDateTime(dateText, timeText);
    }
    date = *day;
    time = *seconds;
}

void clsPIContentHandler::ReadEvent(const SaxAttributes& attributes) {
    // One pass over the attributes: this runs for every event of the file.
    std::string_view date, time, value, flag;
    // Other attributes are ignored; an absent one stays an empty view and goes to parsing as such.
    for (int a = 0; a < attributes.Count(); ++a) {
        const char* name = attributes.LocalName(a);
        if (NameIs(name, "date")) {
            date = attributes.ValueAt(a);
        } else if (NameIs(name, "time")) {
            time = attributes.ValueAt(a);
        } else if (NameIs(name, "value")) {
            value = attributes.ValueAt(a);
        } else if (NameIs(name, "flag")) {
            flag = attributes.ValueAt(a);
        }
    }
    Timestamp eventTime = EventTime(date, time);
    // Indices are 1-based: the counter grows by one before slot i is written.
    std::int32_t i = current_.lValCounter() + 1;
    current_.SetValCounter(i);
    current_.dtEventDate(i) = eventTime;
    current_.sngValues(i) = ValueOf(value);
    if (ReadFlags) {
        current_.SetFlag(i, ReadLeadingInteger(flag));
    }
}

Timestamp clsPIContentHandler::EventTime(std::string_view date, std::string_view time) {
    std::optional<Timestamp> seconds = ReadPiTime(time);
    // When the date text equals the last event's, all 10 characters, the cached day is reused and
    // only the time is parsed, so a run of events on one day parses its date once. A time that
    // fails to parse always takes the full path and throws.
    bool sameDay = date.size() == lastDateText_.size() && date.size() == 10 &&
                   std::memcmp(date.data(), lastDateText_.data(), 10) == 0;
    if (!sameDay || !seconds) {
        std::optional<Timestamp> day = ReadPiDate(date);
        if (!day || !seconds) {
            throw InvalidDateTime(date, time);
        }
        // Failure 999 for any day before 1900.
        if (*day < Year1900()) {
            throw Failure(999, "not possible to read times before 1900.");
        }
        // The cache changes only after a valid day was read.
        lastDateText_.assign(date);
        lastDate_ = *day;
    }
    return lastDate_ + *seconds;
}

Failure clsPIContentHandler::InvalidDateTime(std::string_view date, std::string_view time) const {
    return Failure(
        13, "Invalid date or time '" + std::string(date) + " " + std::string(time) + "' in file " + XmlFile);
}

// Unreadable or out-of-range text throws Failure 6 naming the file.
float clsPIContentHandler::ValueOf(std::string_view text) const {
    std::optional<float> value = ReadPiValue(text);
    if (!value) {
        throw Failure(6, "Value '" + std::string(text) + "' is beyond single precision in file " + XmlFile);
    }
    return *value;
}

void clsPIContentHandler::CommitText() {
    if (pendingText_.empty()) {
        return;
    }
    std::string text;
    // The swap leaves pendingText_ empty for the next element.
    text.swap(pendingText_);
    for (char& c : text) {
        // Line breaks, tabs and zero bytes become spaces so that a multi-line value keeps its
        // words apart. A text of only spaces leaves the member unchanged.
        if (c == '\n' || c == '\r' || c == '\t' || c == '\0') {
            c = ' ';
        }
    }
    if (IsBlank(text)) {
        return;
    }
    if (state_.target == TextTarget::Member) {
        current_.*state_.member = std::move(text);
    } else if (state_.target == TextTarget::MissingValue) {
        // The missing value is read like an event value, so a bad one throws Failure 6.
        current_.sngMissingValue = ValueOf(text);
    }
}

void clsPIContentHandler::EndSeries() {
    // Cleared first, so text and events after the closing tag no longer reach this series.
    inSeries_ = false;
    if (companion_.IsOpen()) {
        fillSeriesFromBinFile(current_);
    } else if (ReadAllSeries && current_.lValCounter() == 0 && current_.IsEquidistant()) {
        ReportNoValuesFound(current_);
    }
    current_.FinishSeries();
    // An empty series is dropped only when skipEmptySeries is set, and this is decided after
    // FinishSeries.
    if (current_.lValCounter() == 0 && skipEmptySeries) {
        return;
    }
    collSeries.push_back(std::move(current_));
}

// A series whose header promises values at regular steps and that has none: most likely its companion
// file was not handed over with it, which the user should hear of rather than find an empty table.
void clsPIContentHandler::ReportNoValuesFound(const clsSeries& series) {
    // The candidate paths are joined with " and " for the message.
    std::string tried = companionPaths_.front();
    for (std::size_t i = 1; i < companionPaths_.size(); ++i) {
        tried += " and " + companionPaths_[i];
    }
    ReportMessage(messages_,
                  "Series with location '" + series.sLocationID + "' and parameter '" + series.sParameterID +
                      "' in file " + XmlFile +
                      " has no events, and no companion file with its values was found (tried " + tried + ")",
                  MsgBox::Exclamation, "", Level::Warning, true);
}

void clsPIContentHandler::fillSeriesFromBinFile(clsSeries& series) {
    // A varying step throws Failure 1002 before anything is read from the companion.
    if (series.HasVaryingStep()) {
        throw Failure(1002, "The time step unit '" + series.sTimeStepUnit + "' of series with location '" +
                                series.sLocationID + "' and parameter '" + series.sParameterID +
                                "' in file " + XmlFile +
                                " varies in length, so the values of its companion file " +
                                companion_.Path() + " cannot be given their times");
    }
    try {
        long step = series.TimeStep();
        if (step == 0) {
            throw Failure(11, "Division by zero");
        }
        Timestamp start = series.StartTime();
        // The count spans start to end inclusive and is rounded: an end six steps after the start
        // gives 1 + 6 = 7 values.
        double count = std::nearbyint(1.0 + static_cast<double>(series.EndTime() - start) / step);
        // A negative count, from an end before the start, throws Failure 9.
        if (count < 0) {
            throw Failure(9, "Subscript out of range");
        }
        if (count > std::numeric_limits<std::int32_t>::max()) {
            throw Failure(6, "Overflow");
        }
        // Checked before reading, so the companion is never read past the values it has left.
        if (count > static_cast<double>(companion_.RemainingValues())) {
            throw Failure(62, "Input past end of file");
        }
        auto n = static_cast<std::int32_t>(count);
        series.SetValCounter(n);
        companion_.Read(series.ValueData(), n);
        // Value i gets the time start + step × (i − 1).
        for (std::int32_t i = 1; i <= n; ++i) {
            series.dtEventDate(i) = start + step * (i - 1);
        }
    } catch (const Failure& failure) {
        // Every Failure inside, including those thrown above, is rethrown as 1002 carrying the
        // inner number and description.
        throw Failure(1002, "Error " + std::to_string(failure.number) + " (" + failure.description() + ")");
    }
}

}  // namespace vld
