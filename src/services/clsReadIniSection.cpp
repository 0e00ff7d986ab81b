/*
 * Loads one named section of an ini-style file into a map with case-insensitive keys, optionally
 * keeping the key names in file order. Until ReadSection succeeds, the other methods give only
 * defaults or empty results. Unload clears the loaded state and the section name, and also the
 * file name unless KeepFile is set.
 */
#include "services/clsReadIniSection.h"

#include <optional>
#include <string_view>

#include "base/TextCase.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::string Trimmed(std::string_view line) {
    constexpr const char* blanks = " \t\r\n";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot return npos here because a non-blank character was found.
    return std::string(line.substr(first, line.find_last_not_of(blanks) - first + 1));
}

bool IsHeader(const std::string& trimmed) {
    // After trimming, a header is at least "[]", and "[]" names the empty section.
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

}  // namespace

bool clsReadIniSection::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return LessIgnoreCase(a, b);
}

bool clsReadIniSection::ReadSection(bool StoreKeys) {
    values_.clear();
    keys_.clear();
    loaded_ = false;
    // Earlier contents are dropped first, so a failed read leaves nothing loaded.
    std::optional<std::string> content = platform::ReadWholeFile(platform::ResolveCase(File));
    if (!content) {
        return false;
    }
    const std::string text = DecodeFileText(std::move(*content)).text;
    TextLines lines(text);
    std::string_view line;
    bool headerFound = false;
    while (!headerFound && lines.Next(line)) {
        const std::string trimmed = Trimmed(line);
        // Section names compare without letter case, but blanks inside the brackets count: "[ Main
        // ]" does not match "Main".
        headerFound = IsHeader(trimmed) && EqualsIgnoreCase(trimmed.substr(1, trimmed.size() - 2), Section);
    }
    if (!headerFound || lines.AtEnd()) {
        return false;  // a header on the last line counts as an absent section
    }
    while (lines.Next(line)) {
        const std::string trimmed = Trimmed(line);
        // Any trimmed line that starts with "[" ends the section, even one without a closing
        // bracket.
        if (!trimmed.empty() && trimmed.front() == '[') {
            break;
        }
        const auto equals = trimmed.find('=');
        // Lines without "=" are skipped, and no other comment syntax is recognised, so ";a=b"
        // gives the key ";a".
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = Trimmed(trimmed.substr(0, equals));
        // The first occurrence of a key wins, compared without case, and a later duplicate is
        // neither stored nor listed; "a=1" followed by "A=2" gives GetKey("a") = "1".
        if (values_.emplace(key, Trimmed(trimmed.substr(equals + 1))).second && StoreKeys) {
            keys_.push_back(key);
        }
    }
    loaded_ = true;
    return true;
}

std::string clsReadIniSection::GetKey(const std::string& Keys, const std::string& Default) const {
    if (!loaded_) {
        return Default;
    }
    const auto found = values_.find(Keys);
    return found == values_.end() ? Default : found->second;
}

std::vector<std::string> clsReadIniSection::KeyAsArray() const {
    std::vector<std::string> keys{std::string()};
    keys.insert(keys.end(), keys_.begin(), keys_.end());
    return keys;
}

std::string clsReadIniSection::SectionTotalContents() const {
    std::string contents;
    for (const std::string& key : keys_) {
        // at cannot throw, because every listed key was inserted into values_; keys keep the
        // spelling they had at their first occurrence.
        contents += "\r\n" + key + "=" + values_.at(key);
    }
    // The leading CRLF is dropped; the result is empty after ReadSection(false), which lists no
    // keys.
    return contents.empty() ? contents : contents.substr(2);
}

void clsReadIniSection::Unload(bool KeepFile) {
    values_.clear();
    keys_.clear();
    loaded_ = false;
    Section.clear();
    if (!KeepFile) {
        File.clear();
    }
}

}  // namespace vld
