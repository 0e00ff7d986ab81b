/*
 * Turns a user's PRN time series into the table file that a model entity takes, and copies PRN
 * rows into an open output file. Both read the text with the byte-order mark skipped, trim each
 * line and pass over blank lines and lines starting with '*'. CheckAndWritePrnFile comes in two
 * forms: one writes the cleaned rows to disk, the other holds them in a ModelFileCache. Both
 * report a Failure and give the empty text.
 */
#include "entity/PrnFile.h"

#include <algorithm>

#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "entity/ModelFileCache.h"
#include "platform/FileSystem.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// A file that cannot be read throws Failure 53, which every caller here catches and reports.
std::string ReadPrnFile(const std::string& path) {
    std::optional<std::string> content = platform::ReadWholeFile(path);
    if (!content) {
        throw Failure(53, "File not found: " + path);
    }
    return std::move(*content);
}

bool IsComment(std::string_view row) {
    return row.starts_with('*');
}

// The first token is the timestamp and the second is the value. Separator decides which way the
// stamp's ';' and '-' are swapped: with ";" a stamp a;b becomes a-b, and with any other separator
// a-b becomes a;b.
void CopyRow(std::string_view row, std::ostream& out, const std::string& separator) {
    std::size_t pos = 0;
    entity::Token stamp;
    entity::Token value;
    entity::TakeToken(row, pos, stamp);
    std::string timestamp(stamp.text);
    if (separator == ";") {
        std::replace(timestamp.begin(), timestamp.end(), ';', '-');
    } else {
        std::replace(timestamp.begin(), timestamp.end(), '-', ';');
    }
    // A row without a second token gives an empty value, so the output line ends after the quoted
    // stamp and a blank.
    const std::string_view number = entity::TakeToken(row, pos, value) ? value.text : std::string_view{};
    out << '\'' << timestamp << "' " << number << "\r\n";
}

// Runs the cleaning step; its failure is reported and gives the empty text, success the table file name.
template <typename Clean>
std::string CleanPrnTable(Reporter& messages, Clean clean) {
    // Only Failure is caught; any other exception from the cleaning step passes on to the caller.
    try {
        clean();
        return kPrnTableFile;
    } catch (const Failure& failure) {
        ReportMessage(messages, "Error in CheckAndWritePrnFile: " + failure.description(), MsgBox::Critical,
                      "", Level::Info, false);
        return {};
    }
}

}  // namespace

std::string CleanPrnText(std::string_view content) {
    std::string cleaned;
    // An eighth more than the input is reserved, to make room for the added " <" markers and line
    // ends.
    cleaned.reserve(content.size() + content.size() / 8);
    TextLines lines(SkipUtf8Bom(content));
    std::string_view line;
    while (lines.Next(line)) {
        const std::string_view row = entity::TrimBlanks(line);
        if (row.empty() || IsComment(row)) {
            continue;
        }
        const std::size_t rowStart = cleaned.size();
        // Quotes are replaced only in the part just appended, from rowStart on, so earlier rows
        // are not scanned again.
        cleaned.append(row);
        std::replace(cleaned.begin() + static_cast<std::ptrdiff_t>(rowStart), cleaned.end(), '"', '\'');
        // A row already ending in '<' is kept as it is. For example, the row 't' 1.5 becomes 't'
        // 1.5 < followed by CR LF.
        if (!row.ends_with('<')) {
            cleaned.append(" <");
        }
        cleaned.append("\r\n");
    }
    return cleaned;
}

std::string CheckAndWritePrnFile(Reporter& messages, const std::string& path) {
    return CleanPrnTable(messages, [&] {
        std::string error;
        // The table file goes to the current directory of the moment of the call. A failed atomic
        // write becomes Failure 75, carrying the writer's error text.
        if (!platform::WriteFileAtomically(JoinPath(platform::CurrentDirectory(), kPrnTableFile),
                                           CleanPrnText(ReadPrnFile(path)), error)) {
            throw Failure(75, error);
        }
    });
}

std::string CheckAndWritePrnFile(Reporter& messages, ModelFileCache& files, const std::string& path) {
    return CleanPrnTable(messages, [&] {
        // Reading through the cache means a PRN text already held there is the one seen. The
        // cleaned text is held as changed and reaches disk only when the cache is flushed.
        std::optional<std::string> content = files.ReadText(path);
        if (!content) {
            throw Failure(53, "File not found: " + path);
        }
        files.HoldText(kPrnTableFile, CleanPrnText(*content));
    });
}

bool PrintFromPrn(Reporter& messages, const std::string& path, std::ostream* out,
                  const std::string& separator) {
    if (out == nullptr) {
        ReportMessage(messages, "Error in procedure Mod_Library.PrintFromPrn: hFile < 1", MsgBox::Information,
                      "", Level::Error, false);
        return false;
    }
    try {
        const std::string content = ReadPrnFile(path);
        TextLines lines(SkipUtf8Bom(content));
        std::string_view line;
        while (lines.Next(line)) {
            const std::string_view row = entity::TrimBlanks(line);
            if (!row.empty() && !IsComment(row)) {
                CopyRow(row, *out, separator);
            }
        }
        // The stream state is checked once, after all rows. Any failed write to out makes the
        // whole copy fail with Failure 75.
        if (!*out) {
            throw Failure(75, "Path/File access error");
        }
        return true;
    } catch (const Failure& failure) {
        // The failure number and description go into the report, and false is returned; out may
        // already hold some rows.
        ReportMessage(messages,
                      "Error " + std::to_string(failure.number) + " (" + failure.description() +
                          ") in procedure Mod_Library.PrintFromPrn",
                      MsgBox::Information, "", Level::Info, false);
        return false;
    }
}

}  // namespace vld
