/*
 * Reads and writes the companion file that keeps ids too long for a result file. Writing builds
 * one ini-style section per list from the ids longer than the 20-byte header field, then replaces
 * the companion, or removes an old one when no id is that long. Reading loads the whole file and
 * maps each "section|key" to its value. Entries whose key is a valid 1-based position are then
 * copied over the cut ids. A companion that is missing or cannot be read counts as empty and
 * changes nothing.
 */
#include "results/LongIdCompanion.h"

#include <cctype>
#include <charconv>
#include <map>

#include "base/Failure.h"
#include "platform/FileSystem.h"
#include "platform/RandomAccessFile.h"
#include "platform/ReplacingFile.h"
#include "results/ResultCodes.h"
#include "results/ResultFileHeader.h"

namespace vld {

namespace {

constexpr const char* kLocationsSection = "long locations";
constexpr const char* kParametersSection = "long parameters";

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The cast to unsigned char keeps bytes above 127 inside the range tolower accepts.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string ReadCompanion(const std::string& path) {
    platform::RandomAccessFile::OpenError error;
    auto file = platform::RandomAccessFile::Open(path, error);
    std::string content;
    if (file) {
        content.resize(static_cast<std::size_t>(file->Size()));
        if (!file->ReadAt(0, content.data(), content.size())) {
            content.clear();
        }
    }
    return content;
}

// "section|key" -> id, first occurrence of each.
std::map<std::string, std::string> ParseCompanion(const std::string& content) {
    std::map<std::string, std::string> entries;
    std::string section;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? content.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string trimmed = Trim(line);
        std::size_t equals = line.find('=');
        // Section names are trimmed and lower-cased, so "[ Long Locations ]" matches
        // kLocationsSection; keys are trimmed but keep their case. A bracketed line counts as a
        // section even when it holds '='. Lines before any section get keys starting with "|",
        // which no lookup asks for.
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = Lower(Trim(trimmed.substr(1, trimmed.size() - 2)));
        } else if (equals != std::string::npos) {
            // try_emplace leaves an existing key alone, so the first line of a repeated key wins.
            entries.try_emplace(section + "|" + Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
        }
    }
    return entries;
}

void Apply(const std::map<std::string, std::string>& entries, const std::string& section,
           std::vector<std::string>& ids) {
    const std::string prefix = section + "|";
    // Map keys are sorted, so all entries of one section lie together from the lower bound of
    // "section|" on.
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix); ++it) {
        const std::string key = it->first.substr(prefix.size());
        std::size_t number = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key must be decimal digits within the list: with five ids, "3" sets ids[2],
        // while "3a", "0" and "6" are passed over.
        if (error == std::errc() && end == key.data() + key.size() && number >= 1 && number <= ids.size()) {
            ids[number - 1] = it->second;
        }
    }
}

std::string Section(const char* title, const std::vector<std::string>& ids) {
    std::string lines;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Only ids longer than the header's 20 bytes are written. A list without such ids gives no
        // section, not even its header line.
        if (ids[i].size() > static_cast<std::size_t>(ResultFileHeader::kIdBytes)) {
            lines += std::to_string(i + 1) + "=" + ids[i] + "\r\n";
        }
    }
    return lines.empty() ? lines : std::string("[") + title + "]\r\n" + lines;
}

}  // namespace

std::string LongIdCompanionPath(const std::string& resultPath) {
    std::size_t name = resultPath.find_last_of("/\\");
    std::size_t dot = resultPath.rfind('.');
    // A dot counts only after the last slash or backslash: "runs/case.dat" gives "runs/case.hia",
    // and "runs.v2/case" gives "runs.v2/case.hia".
    bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return (hasExtension ? resultPath.substr(0, dot) : resultPath) + ".hia";
}

void ApplyLongIds(const std::string& resultPath, std::vector<std::string>& locations,
                  std::vector<std::string>& parameters) {
    std::string content = ReadCompanion(LongIdCompanionPath(resultPath));
    if (content.empty()) {
        return;
    }
    std::map<std::string, std::string> entries = ParseCompanion(content);
    Apply(entries, kLocationsSection, locations);
    Apply(entries, kParametersSection, parameters);
}

void WriteLongIds(const std::string& resultPath, const std::vector<std::string>& locations,
                  const std::vector<std::string>& parameters) {
    std::string companion = LongIdCompanionPath(resultPath);
    std::string content = Section("Long Locations", locations) + Section("Long Parameters", parameters);
    if (content.empty()) {
        // With nothing to write, an old companion is removed. A missing one is no error, because
        // IsRegularFile is false for it.
        if (platform::IsRegularFile(companion) && !platform::RemoveFile(companion)) {
            throw Failure(ResultCode::FileAccess,
                          "The old companion file " + companion + " cannot be removed");
        }
        return;
    }
    std::string error;
    auto file = platform::ReplacingFile::Create(companion, error);
    // Failing to create, write or commit the replacement all throw the same FileAccess failure,
    // with whatever error text was set.
    if (!file || !file->Write(content.data(), content.size()) || !file->Commit(error)) {
        throw Failure(ResultCode::FileAccess,
                      "The companion file " + companion + " cannot be written: " + error);
    }
}

}  // namespace vld
