/*
 * Finds and rewrites the file names a case uses, through the case manager's case files. Init reads
 * the task ids of the case drawing and the description protocol once. MatchAlias turns an alias
 * into 1-based protocol line numbers. GetFileName reads and Vervang rewrites the second token of
 * the matching non-"#" case-description lines. Vervang writes a temporary file and moves it over
 * the description.
 */
#include "casemanager/clsCMT.h"

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "casemanager/CaseManagerFiles.h"
#include "platform/FileSystem.h"
#include "platform/ShortPath.h"
#include "services/FileUtilities.h"
#include "services/ProgramSettings.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

bool IsComment(std::string_view line) {
    return line.starts_with('#');
}

// A case-description line with its second token replaced; the first token is kept as written, its
// quotes too, and so is the text after the second token.
std::string WithFileName(std::string_view line, const std::string& fileName) {
    std::size_t pos = 0;
    entity::Token first;
    // TakeToken gives the first token's position, so it is copied byte for byte, quotes included.
    entity::TakeToken(line, pos, first);
    std::string rest(line.substr(pos));
    // Drops the old file name from the text after the first token; what is left follows the new
    // name.
    EntityParser::NextToken(rest);
    return std::string(line.substr(first.begin, first.end - first.begin)) + " " + fileName + " " + rest;
}

}  // namespace

bool clsCMT::Init() {
    // Without the case manager this succeeds but leaves initialised_ unset, so a later call reads
    // the files again.
    if (!CmtInUse) {
        return true;
    }
    const std::optional<std::string> caseDrawing = platform::ReadWholeFile(CaseDrawFile);
    const std::optional<std::string> protocol = platform::ReadWholeFile(DescProtFile);
    if (!caseDrawing || !protocol) {
        return false;
    }
    drawnIds_ = DrawnTaskIds(*caseDrawing);
    protocol_.clear();
    TextLines lines(*protocol);
    std::string_view line;
    while (lines.Next(line)) {
        // Only "#" lines before the first other line are skipped; later lines, "#" or not, all
        // stay, so protocol_[k-1] lines up with the k-th case line.
        if (!protocol_.empty() || !IsComment(line)) {
            protocol_.emplace_back(line);
        }
    }
    initialised_ = true;
    return true;
}

// Protocol line k (index k-1) gives number k. It matches when its id is not a drawn task id and
// its second token equals the alias in any letter case. A match at protocol_[2] yields 3.
std::set<int> clsCMT::MatchAlias(const std::string& alias) const {
    std::set<int> numbers;
    for (std::size_t i = 0; i < protocol_.size(); ++i) {
        std::string rest = protocol_[i];
        const std::string id = EntityParser::NextToken(rest);
        if (drawnIds_.count(ToLowerAscii(id)) == 0 &&
            EqualsIgnoreCase(EntityParser::NextToken(rest), alias)) {
            numbers.insert(static_cast<int>(i) + 1);
        }
    }
    return numbers;
}

bool clsCMT::HasAlias(const std::string& alias) {
    // Init runs only while not yet initialised; a failed Init is tried again on the next call.
    return CmtInUse && (initialised_ || Init()) && !MatchAlias(alias).empty();
}

std::set<int> clsCMT::ProtocolLines(const std::string& alias) {
    if (!initialised_ && !Init()) {
        // Unreadable case files throw Failure 53, which GetFileName and Vervang catch and report.
        throw Failure(53, "File not found: " + CaseDrawFile + " or " + DescProtFile);
    }
    std::set<int> numbers = MatchAlias(alias);
    if (numbers.empty()) {
        ReportMessage(
            messages_,
            "Internal error in calling function clsCMT.GetAlias: Alias string not found in descprot: " +
                alias,
            MsgBox::Exclamation, "Error:", Level::Error, true);
    }
    return numbers;
}

std::string clsCMT::GetFileName(const std::string& alias) {
    if (!CmtInUse) {
        ReportMessage(messages_, "Skip function clsCMT.GetFileName as CmtInUse = false", MsgBox::Information,
                      "", Level::Debug, false);
        return {};
    }
    try {
        const std::set<int> numbers = ProtocolLines(alias);
        if (numbers.empty()) {
            return {};
        }
        const std::string description = ReadCaseManagerFile(CaseDescFile);
        TextLines lines(description);
        std::string_view line;
        // number counts only non-"#" lines from 1. The && skips the ++ on "#" lines, so they never
        // use a number.
        for (int number = 0; lines.Next(line);) {
            if (!IsComment(line) && numbers.count(++number) != 0) {
                std::string rest(line);
                EntityParser::NextToken(rest);
                // The first matching line wins: its second token is the file name.
                return EntityParser::NextToken(rest);
            }
        }
        return {};
    } catch (const Failure& failure) {
        ReportMessage(messages_, "Error in clsCMT.GetFileName: " + std::to_string(failure.number),
                      MsgBox::Information, "", Level::Error, false);
        return {};
    }
}

bool clsCMT::Vervang(const std::string& alias, const std::string& Replacement) {
    if (!CmtInUse) {
        ReportMessage(messages_, "Skip function clsCMT.Vervang as CmtInUse = false", MsgBox::Information, "",
                      Level::Debug, false);
        return true;
    }
    const std::string directory = SplitPath(CaseDescFile).directory;
    // The temporary file lies in the description's own folder, or in the current folder when the
    // path has none.
    const std::string temporary = JoinPath(directory.empty() ? "." : directory, "tmp.$$$");
    // step names the stage in progress, so the catch below can report where the rewrite stopped.
    std::string step = "Error while opening file " + temporary;
    try {
        const std::set<int> numbers = ProtocolLines(alias);
        if (numbers.empty()) {
            return false;
        }
        const std::string fileName = CaseDescriptionToken(
            FileExists(Replacement) ? platform::ToShortLowerPath(Replacement) : Replacement);
        const std::string description = ReadCaseManagerFile(CaseDescFile);
        std::string rewritten;
        rewritten.reserve(description.size() + 64);
        TextLines lines(description);
        std::string_view line;
        for (int number = 0; lines.Next(line);) {
            // As in GetFileName, a "#" line neither takes a number nor changes; every other line
            // keeps its bytes unless its number matches.
            const bool replaced = !IsComment(line) && numbers.count(++number) != 0;
            rewritten.append(replaced ? WithFileName(line, fileName) : std::string(line)).append("\r\n");
        }
        std::string error;
        if (!platform::WriteFileAtomically(temporary, rewritten, error)) {
            throw Failure(75, error);
        }
        // The rename replaces the description in one step, so it is never missing, not even briefly.
        step = "Error while renaming file " + temporary + " to " + CaseDescFile;
        if (!platform::MoveFile(temporary, CaseDescFile, error)) {
            // The temporary file is removed when the move fails, so it does not stay next to the
            // description.
            platform::RemoveFile(temporary);
            throw Failure(75, error);
        }
        return true;
    } catch (const Failure& failure) {
        ReportMessage(messages_, "Error in clsCMT.Vervang: " + std::to_string(failure.number),
                      MsgBox::Information, "", Level::Error, false);
        ReportMessage(messages_, step, MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

}  // namespace vld
