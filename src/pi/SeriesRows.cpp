#include "pi/SeriesRows.h"

#include <cmath>
#include <sstream>

#include "base/DateTime.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

long WriteRows(std::ostream& out, const clsSeries& series, char dateSeparator, const std::string& endText,
               const std::string& middleText) {
    const bool middle = middleText.find_first_not_of(' ') != std::string::npos;
    long rows = 0;
    for (std::int32_t i = 1; i <= series.lValCounter(); ++i) {
        const float value = series.sngValues(i);
        if (IsMissing(value, series.sngMissingValue)) {
            continue;
        }
        if (std::isinf(value)) {
            throw InfiniteValueFailure(series, i);
        }
        out << '\'' << FormatDateTimeText(series.dtEventDate(i), dateSeparator) << "' ";
        if (middle) {
            out << middleText << ' ';
        }
        out << FormatShortSingle(value) << endText << "\r\n";
        ++rows;
    }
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
