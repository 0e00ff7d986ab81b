#include "pi/SeriesRows.h"

#include <cmath>
#include <sstream>

#include "base/DateTime.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// The rows are gathered in a text of about this size and written together: a stream's work per piece
// would cost more than the formatting.
constexpr std::size_t kRowBlock = 64 * 1024;

long WriteRows(std::ostream& out, const clsSeries& series, char dateSeparator, const std::string& endText,
               const std::string& middleText) {
    const bool middle = middleText.find_first_not_of(' ') != std::string::npos;
    std::string block;
    block.reserve(kRowBlock + kDateTimeTextRoom + kShortNumberRoom + middleText.size() + endText.size() + 8);
    const auto flush = [&] {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
    };
    long rows = 0;
    static_assert(kDateTimeTextRoom >= kShortNumberRoom);
    char text[kDateTimeTextRoom];  // the timestamp, then the value
    DateTimeWriter timestamps(dateSeparator);
    for (std::int32_t i = 1; i <= series.lValCounter(); ++i) {
        const float value = series.sngValues(i);
        if (IsMissing(value, series.sngMissingValue)) {
            continue;
        }
        if (std::isinf(value)) {
            flush();
            throw InfiniteValueFailure(series, i);
        }
        block += '\'';
        block.append(text, timestamps.Write(text, series.dtEventDate(i)));
        block += "' ";
        if (middle) {
            block += middleText;
            block += ' ';
        }
        block.append(text, FormatShortSingleTo(text, value));
        block += endText;
        block += "\r\n";
        ++rows;
        if (block.size() >= kRowBlock) {
            flush();
        }
    }
    flush();
    return rows;
}

}  // namespace

Failure InfiniteValueFailure(const clsSeries& series, std::int32_t i) {
    return Failure(6, "Infinite value at " + DefaultDateTimeText(series.dtEventDate(i)) +
                          " in series with location '" + series.sLocationID + "' and parameter '" +
                          series.sParameterID + "': a model file holds finite numbers only");
}

bool WriteSeriesRows(std::ostream& out, const clsSeries& series, char dateSeparator,
                     const std::string& endText, const std::string& middleText) {
    return WriteRows(out, series, dateSeparator, endText, middleText) > 0;
}

bool WritePrnFile(const std::string& path, const clsSeries& series, long& count, std::string& errorText,
                  bool withHeader, bool withZeroColumn) {
    count = 0;
    errorText.clear();
    std::ostringstream text;
    if (withHeader) {
        text << "* Location: " << series.sLocationID << ", Parameter: " << series.sParameterID << "\r\n";
    }
    long rows = 0;
    try {
        rows = WriteRows(text, series, ';', withZeroColumn ? " 0 <" : " <", "");
    } catch (const Failure& failure) {
        errorText = "Error in mod_Library.WritePrnFile: " + failure.description();
        return false;
    }
    std::string error;
    if (!platform::WriteFileAtomically(path, text.str(), error)) {
        errorText = "Error in mod_Library.WritePrnFile: " + error;
        return false;
    }
    count = rows;
    return true;
}

}  // namespace vld
