#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vld {

// What the case manager's own files share between the replace call and the work-directory preparation.

// The whole of one of the case manager's files; a missing file fails with error 53.
std::string ReadCaseManagerFile(const std::string& file);

// The tasks of a case drawing, in lower case: ";" comment lines, a count N, then N lines whose first
// tokens are the drawn tasks.
std::set<std::string> DrawnTaskIds(std::string_view caseDrawing);

// A path as one token of a case-description line: quoted when it holds blanks.
std::string CaseDescriptionToken(const std::string& path);

}  // namespace vld
