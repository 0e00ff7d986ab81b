/*
 * Reads the case description and the protocol as lists holding the second token of each line. The
 * two lists are paired by position, so an alias on protocol line k finds the path on description
 * line k. Description "#" lines are skipped anywhere, but protocol "#" lines only at the top. Both
 * lookups pass the path they find, or the bare name, through platform::ResolveCase.
 */
#include "demosim/CaseInputFiles.h"

#include "base/EntityParser.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"

namespace vld::demosim {

namespace {

// NextToken removes each token it returns from rest, so the second call yields the second token.
std::string SecondToken(std::string_view line) {
    std::string rest(line);
    EntityParser::NextToken(rest);
    return EntityParser::NextToken(rest);
}

// The second token of every line, "#" lines skipped everywhere or only at the top.
std::vector<std::string> SecondTokens(const std::string& file, bool commentsOnlyAtTop) {
    std::vector<std::string> tokens;
    // A missing file reads as empty text and gives no tokens.
    const std::string text = platform::ReadWholeFile(file).value_or("");
    TextLines lines(text);
    bool inHeader = true;
    for (std::string_view line; lines.Next(line);) {
        const bool comment = line.starts_with("#");
        // inHeader turns false at the first non-comment line and stays false. Later "#" lines in
        // the protocol are kept as entries, so its positions stay aligned with the description's.
        inHeader = inHeader && comment;
        if (comment && (inHeader || !commentsOnlyAtTop)) {
            continue;
        }
        tokens.push_back(SecondToken(line));
    }
    return tokens;
}

std::string AsPath(const std::string& path) {
    return platform::ResolveCase(path);
}

}  // namespace

CaseInputFiles CaseInputFiles::Read(const std::string& caseDescriptionFile, const std::string& protocolFile) {
    CaseInputFiles files;
    files.paths_ = SecondTokens(caseDescriptionFile, false);
    files.aliases_ = SecondTokens(protocolFile, true);
    return files;
}

std::string CaseInputFiles::FileNamed(const std::string& name) const {
    for (const std::string& path : paths_) {
        // Only the file-name part of each path is compared, split with Windows separators and
        // ignoring case. The first matching line wins.
        if (EqualsIgnoreCase(SplitPath(path, PathStyle::Windows()).fileName, name)) {
            return AsPath(path);
        }
    }
    return AsPath(name);
}

std::string CaseInputFiles::FileOfAlias(const std::string& alias) const {
    // The loop stops at the shorter list, so a protocol line with no matching description line
    // finds nothing.
    for (std::size_t line = 0; line < aliases_.size() && line < paths_.size(); ++line) {
        if (EqualsIgnoreCase(aliases_[line], alias)) {
            return AsPath(paths_[line]);
        }
    }
    return "";
}

}  // namespace vld::demosim
