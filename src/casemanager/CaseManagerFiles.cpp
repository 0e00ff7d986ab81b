/*
 * Helpers for the case manager's text files: reading one whole, collecting the task ids of a case
 * drawing, and quoting a path for a case-description line.
 */
#include "casemanager/CaseManagerFiles.h"

#include <algorithm>
#include <optional>

#include "base/EntityParser.h"
#include "base/Failure.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"
#include "services/ProgramSettings.h"

namespace vld {

std::string ReadCaseManagerFile(const std::string& file) {
    std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content) {
        throw Failure(53, "File not found: " + file);
    }
    return std::move(*content);
}

std::set<std::string> DrawnTaskIds(std::string_view caseDrawing) {
    std::set<std::string> ids;
    TextLines lines(caseDrawing);
    std::string_view line;
    // A value of -1 means the count line is still to come. The loop ends once count reaches 0, and
    // a negative count becomes 0. "2", "Ta 1", "TB 2", "tc" gives {"ta", "tb"}, and "tc" is never
    // read.
    long count = -1;
    while (count != 0 && lines.Next(line)) {
        if (line.starts_with(';')) {
            continue;
        }
        std::string rest(line);
        const std::string first = EntityParser::NextToken(rest);
        if (count < 0) {
            count = std::max(0L, IniCount(first));
        } else {
            if (!first.empty()) {
                ids.insert(ToLowerAscii(first));
            }
            --count;
        }
    }
    return ids;
}

std::string CaseDescriptionToken(const std::string& path) {
    return path.find_first_of(" \t") == std::string::npos ? path : "'" + path + "'";
}

}  // namespace vld
