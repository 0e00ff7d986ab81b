/*
 * Reads the computation time step from a water-quality input file. The first six data lines are
 * gathered; the second token of the first line picks the layout, and the fixed-width fields of the
 * sixth line are summed into seconds. Parsing errors throw Failure, which GetWAQCompStep catches
 * and reports.
 */
#include "entity/WaqCompStep.h"

#include <algorithm>
#include <vector>

#include "base/Failure.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"

namespace vld {

namespace {

constexpr std::size_t kDataLines = 6;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first six data lines, comments taken off.
std::vector<std::string_view> DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    TextLines reader(text);
    std::string_view line;
    while (lines.size() < kDataLines && reader.Next(line)) {
        // Everything from the first ';' on is cut off before trimming, so a line that starts with
        // ';' becomes empty and is skipped.
        line = Trimmed(line.substr(0, line.find(';')));
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    // Reading stops at six data lines. A file with fewer throws Failure 62.
    if (lines.size() < kDataLines) {
        throw Failure(62, "Input past end of file");
    }
    return lines;
}

// The second blank-separated token, in upper case; empty when there is none.
std::string TimeFormat(std::string_view line) {
    std::size_t start = line.find_first_of(" \t");
    // A line of one token has no blank after it, so it gives the empty format and selects the
    // 10-character layout.
    start = start == std::string_view::npos ? start : line.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) {
        return "";
    }
    // When no blank follows the token, find_first_of gives npos and substr takes the rest of the
    // line.
    std::string token(line.substr(start, line.find_first_of(" \t", start) - start));
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return token;
}

// The number in characters first..first+count-1 (1-based) of the line right-aligned in width
// characters.
std::int64_t Field(std::string_view line, std::size_t width, std::size_t first, std::size_t count) {
    const std::string aligned =
        std::string(width > line.size() ? width - line.size() : 0, ' ') + std::string(line);
    // A field of blanks trims to empty, passes the digit check and counts 0. A sign, a decimal
    // point or any other character throws Failure 13.
    const std::string_view digits = Trimmed(std::string_view(aligned).substr(first - 1, count));
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw Failure(13, "Type mismatch");
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        // At most count digits are read, 8 here, so the value stays far inside the 64-bit range.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::int64_t GetWAQCompStep(Reporter& messages, const std::string& path, std::string& errorText) {
    try {
        // A missing file is reported, with errorText set, and gives -1 before any reading.
        if (!FileExists(path)) {
            errorText = "Filename not exists in function GetWAQCompStep: " + path;
            ReportMessage(messages, errorText, MsgBox::Information, "", Level::Error, true);
            return -1;
        }
        const std::optional<std::string> content = platform::ReadWholeFile(path);
        if (!content) {
            throw Failure(75, "Path/File access error: " + path);
        }
        const std::vector<std::string_view> lines = DataLines(SkipUtf8Bom(*content));
        const std::string_view step = lines[kDataLines - 1];
        // The format is compared in upper case, so ddhhmmss also selects the 14-character layout.
        if (TimeFormat(lines[0]) == "DDHHMMSS") {
            return Field(step, 14, 1, 8) * 86400 + Field(step, 14, 9, 2) * 3600 +
                   Field(step, 14, 11, 2) * 60 + Field(step, 14, 13, 2);
        }
        return Field(step, 10, 6, 3) * 86400 + Field(step, 10, 9, 2) * 3600;
    } catch (...) {
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "GetWAQCompStep of Module Mod_Library"),
                      MsgBox::Information, "", Level::Info, true);
        return 0;
    }
}

}  // namespace vld
