/*
 * Builds the text of a rainfall event file and writes it atomically. EventFileText lays out
 * comment lines, the station count and quoted names, and the event count with the step seconds.
 * Then, per event, it writes a range comment, the event's header line and one line of rounded
 * station values per step. FormatRainEventHeader gives the header line used by the PI conversion.
 */
#include "pi/RainEventFile.h"

#include <cmath>
#include <sstream>

#include "base/NumberText.h"
#include "platform/FileSystem.h"
#include "services/ProgramVersion.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// A number as the classic Print statement writes it alone: the sign place (a blank for a positive
// number), the digits, one blank after.
std::string PrintedNumber(long n) {
    return (n < 0 ? "" : " ") + std::to_string(n) + " ";
}

// A number in a header line: a blank before it, or its minus sign in that place.
std::string HeaderNumber(long n) {
    return (n < 0 ? "" : " ") + std::to_string(n);
}

// A value taken to 4 decimals, a half going to the even neighbour, in the short number form.
std::string RoundedValue(float value) {
    // Example: 0.123456 becomes 1234.56, then 1235, then 0.1235 before formatting.
    return FormatShortSingle(static_cast<float>(std::nearbyint(static_cast<double>(value) * 1e4) / 1e4));
}

std::string EventFileText(const Reporter& messages, const RainEventData& data) {
    std::ostringstream out;
    out << "* Written by " << WriterVersionText(messages.ProgramTitle) << "\r\n";
    out << "* \r\n* \r\n* \r\n";
    out << PrintedNumber(1) << "\r\n";
    out << "*Aantal stations\r\n" << PrintedNumber(static_cast<long>(data.Stations.size())) << "\r\n";
    out << "*Namen van stations\r\n";
    for (const std::string& station : data.Stations) {
        out << '\'' << station << "'\r\n";
    }
    out << "*Aantal gebeurtenissen\r\n*en het aantal seconden per waarnemingstijdstap\r\n";
    // PrintedNumber's trailing blank plus the separator give three blanks: 1 event of 3600 seconds
    // writes ' 1   3600 '.
    out << PrintedNumber(static_cast<long>(data.Events.size())) << ' ' << PrintedNumber(data.StepSeconds)
        << "\r\n";
    out << "*Elke commentaarregel wordt begonnen met een * (asteriks).\r\n"
           "*Meteo data: neerslag stations; voor elk station: neerslag intensiteit in mm\r\n"
           "*Eerste record bevat start datum & tijd.( En nog wat anders)\r\n";
    for (std::size_t k = 0; k < data.Events.size(); ++k) {
        const RainEvent& event = data.Events[k];
        // An event with no steps gets empty times in its range comment.
        out << "* Event " << k + 1 << ": from "
            << (event.StepTimes.empty() ? "" : DefaultDateTimeText(event.StepTimes.front())) << " to "
            << (event.StepTimes.empty() ? "" : DefaultDateTimeText(event.StepTimes.back())) << "\r\n";
        out << event.Header << "\r\n";
        for (const std::vector<float>& values : event.StepValues) {
            for (float value : values) {
                // Each value is followed by a blank, the last one too.
                out << RoundedValue(value) << ' ';
            }
            out << "\r\n";
        }
    }
    return out.str();
}

}  // namespace

std::string FormatRainEventHeader(Timestamp start, long stepSeconds, long steps) {
    DateTimeParts s = SplitTimestamp(start);
    // Example: 30 steps of 3600 seconds make 108000, written as 1 day, 6 hours, 0 minutes, 0
    // seconds: ' 1 6 0 0'.
    long duration = stepSeconds * steps;
    return HeaderNumber(s.year) + HeaderNumber(s.month) + HeaderNumber(s.day) + HeaderNumber(s.hour) +
           HeaderNumber(s.minute) + HeaderNumber(s.second) + HeaderNumber(duration / 86400) +
           HeaderNumber(duration % 86400 / 3600) + HeaderNumber(duration % 3600 / 60) +
           HeaderNumber(duration % 60);
}

bool WriteRainEventFile(Reporter& messages, const std::string& path, const RainEventData& data,
                        RainEventData& lastWritten) {
    std::string error;
    try {
        if (platform::WriteFileAtomically(path, EventFileText(messages, data), error)) {
            // lastWritten changes only after a successful write.
            lastWritten = data;
            return true;
        }
    } catch (const std::exception& exception) {
        // A failure while building the text is reported the same way as a failed write.
        error = exception.what();
    }
    ReportMessage(messages,
                  "Error writing meteo file " + path + "\r\n" + error + "\r\n\r\nOperation Cancelled.",
                  MsgBox::Information, "Error:", Level::Error, true);
    return false;
}

}  // namespace vld
