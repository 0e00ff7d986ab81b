#pragma once

#include <set>
#include <string>
#include <vector>

namespace vld {

struct Reporter;

// Edits the case manager's case description so that the case uses the input files a job wants, and
// looks up which file the case uses for a role. A role is named by its alias in the description
// protocol; protocol line k (after its "#" header) describes the file on the k-th non-"#" line of the
// case description. Lines whose first token is a task of the case drawing are task lines, never roles.
class clsCMT {
  public:
    explicit clsCMT(Reporter& messages) : messages_(messages) {}

    std::string CaseDrawFile;
    std::string DescProtFile;
    std::string CaseDescFile;
    bool CmtInUse = true;

    // Reads the drawn task ids and the protocol when the case manager is in use; false when a file
    // cannot be read.
    bool Init();
    // Whether the protocol has a role of the alias, without a report when it has none: for the roles a
    // case may lack. False when the case manager is not in use or its files cannot be read.
    bool HasAlias(const std::string& alias);
    // The file name the case uses for the alias; empty, after a report, when there is none.
    std::string GetFileName(const std::string& alias);
    // Writes Replacement as the file name of every case-description line of the alias; every other
    // byte of the description stays as it was (lines end with CR LF).
    bool Vervang(const std::string& alias, const std::string& Replacement);

  private:
    std::set<int> MatchAlias(const std::string& alias) const;
    // Initialises when needed and matches the alias; reports an unknown alias.
    std::set<int> ProtocolLines(const std::string& alias);

    Reporter& messages_;
    std::set<std::string> drawnIds_;     // lower case
    std::vector<std::string> protocol_;  // the lines after the "#" header
    bool initialised_ = false;
};

}  // namespace vld
