/*
 * Formats series values as text rows. WriteRows builds each row directly in a char block and
 * writes the block to the stream whenever kRowBlock bytes have gathered. It skips missing values
 * and throws on infinite ones. WriteSeriesRows passes its rows to any stream. WritePrnFile first
 * gathers a header and the rows in a string stream, and only then hands the whole text to
 * WriteFileAtomically, so a formatting failure never reaches the file.
 */
#include "pi/SeriesRows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "base/DateTime.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// The rows are gathered in a block of about this size and written together: a stream's work per piece
// would cost more than the formatting.
constexpr std::size_t kRowBlock = 64 * 1024;

long WriteRows(std::ostream& out, const clsSeries& series, char dateSeparator, const std::string& endText,
               const std::string& middleText) {
    // A middleText that is empty or only spaces adds nothing to the row, not even its separating
    // space.
    const bool middle = middleText.find_first_not_of(' ') != std::string::npos;
    static_assert(kDateTimeTextRoom >= kShortNumberRoom);
    // Each row is written at the end of the block, which has room for one more beyond kRowBlock.
    const std::size_t rowRoom =
        4 + kDateTimeTextRoom + middleText.size() + 1 + kShortNumberRoom + endText.size();
    const std::unique_ptr<char[]> block(new char[kRowBlock + rowRoom]);
    char* end = block.get();
    const auto flush = [&] {
        out.write(block.get(), end - block.get());
        end = block.get();
    };
    long rows = 0;
    DateTimeWriter timestamps(dateSeparator);
    for (std::int32_t i = 1; i <= series.lValCounter(); ++i) {
        const float value = series.sngValues(i);
        if (IsMissing(value, series.sngMissingValue)) {
            continue;
        }
        // Rows already formatted are flushed before the throw, so the stream keeps every row that
        // precedes the infinite value.
        if (std::isinf(value)) {
            flush();
            throw InfiniteValueFailure(series, i);
        }
        *end++ = '\'';
        end = timestamps.Write(end, series.dtEventDate(i));
        *end++ = '\'';
        *end++ = ' ';
        if (middle) {
            end = std::copy(middleText.begin(), middleText.end(), end);
            *end++ = ' ';
        }
        end = FormatShortSingleTo(end, value);
        end = std::copy(endText.begin(), endText.end(), end);
        *end++ = '\r';
        *end++ = '\n';
        ++rows;
        // The flush happens only after a row has pushed the fill to kRowBlock or past it, which is
        // why the block carries one row's room beyond kRowBlock.
        if (static_cast<std::size_t>(end - block.get()) >= kRowBlock) {
            flush();
        }
    }
    // Writes the last, partly filled block; with no rows this writes nothing.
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
    // A series whose values are all missing writes nothing and gives false.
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
        // PRN rows use ';' between date and time, have no middle text, and end in " <", or " 0 <"
        // with the zero column.
        rows = WriteRows(text, series, ';', withZeroColumn ? " 0 <" : " <", "");
    } catch (const Failure& failure) {
        // An infinite value becomes errorText here instead of leaving the function, and path is
        // not touched.
        errorText = "Error in mod_Library.WritePrnFile: " + failure.description();
        return false;
    }
    std::string error;
    // Path is replaced only once every row has been formatted, with the whole text in one call.
    if (!platform::WriteFileAtomically(path, text.str(), error)) {
        errorText = "Error in mod_Library.WritePrnFile: " + error;
        return false;
    }
    // count is set only on success; every false return leaves it 0.
    count = rows;
    return true;
}

}  // namespace vld
