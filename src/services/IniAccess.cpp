/*
 * Reads and rewrites single keys of ini text held as bytes. A read loads the whole file, decodes
 * it, and lets Locate scan line by line for the first section of the given name and the key's
 * first line in it. A write decodes the file once, lets SetKeyLine edit the text for each key in
 * turn, and only when some line changed encodes the text back in the encoding it came in and
 * replaces the file atomically. WriteProfileStrings adds one retry after making the file writable.
 */
#include "services/IniAccess.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/TextCase.h"
#include "base/TextEncoding.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

constexpr std::string_view kBlanks = " \t";

// Strips spaces and tabs from both ends; an empty or all-blank view gives an empty view. For "
// ab\t" first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Where a key stands in an ini text, and where its section ends (after its last non-blank line).
struct KeyLocation {
    // Set once a header naming the section has been seen, even when the key is not in it.
    bool sectionFound = false;
    // Offset just past the line break of the section's last non-blank line (or of its header),
    // which is where SetKeyLine inserts a new key; trailing blank lines stay after it.
    std::size_t sectionEnd = 0;
    // Empty when the key has no line in the section.
    std::optional<std::size_t> lineStart;
    std::size_t lineEnd = 0;  // before the line break
    // The trimmed text after the first '=', with one pair of matching quotes removed.
    std::string value;
};

// Each pass takes one line from start up to and including its '\n' (next), with CR and LF stripped
// off for end. A header matches when the trimmed text between '[' and the first ']' equals the
// section ignoring case, and a '[' line without ']' closes any match.
KeyLocation Locate(const std::string& text, std::string_view section, std::string_view key) {
    KeyLocation found;
    bool inSection = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t next = text.find('\n', start);
        next = next == std::string::npos ? text.size() : next + 1;
        std::size_t end = next;
        while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
            --end;
        }
        const std::string_view line = Trim(std::string_view(text).substr(start, end - start));
        if (!line.empty() && line.front() == '[') {
            if (inSection) {
                // Any later header ends the scan, whatever its name, so keys of later sections
                // never count.
                return found;  // the first section of that name is the one that counts
            }
            const auto close = line.find(']');
            inSection =
                close != std::string_view::npos && EqualsIgnoreCase(Trim(line.substr(1, close - 1)), section);
            found.sectionFound = found.sectionFound || inSection;
            if (inSection) {
                found.sectionEnd = next;
            }
        } else if (inSection && !line.empty()) {
            found.sectionEnd = next;
            const auto equals = line.find('=');
            // Only the first matching line is taken. Lines starting with ';' and later duplicates
            // of the key still move sectionEnd but never match.
            if (!found.lineStart && line.front() != ';' && equals != std::string_view::npos &&
                EqualsIgnoreCase(Trim(line.substr(0, equals)), key)) {
                found.lineStart = start;
                found.lineEnd = end;
                std::string_view value = Trim(line.substr(equals + 1));
                // "'a b'" gives a b; a lone quote, or quotes that differ such as "a', are kept as
                // they stand.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front()) {
                    value = value.substr(1, value.size() - 2);
                }
                found.value = value;
            }
        }
        start = next;
    }
    return found;
}

// The first '\n' decides: preceded by CR it gives "\r\n", otherwise "\n". Text with no '\n' at
// all, such as a new file, gets "\r\n".
std::string LineBreakOf(const std::string& text) {
    const auto lf = text.find('\n');
    return (lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r')) ? "\n" : "\r\n";
}

// Makes the text say key=value in section: the key's line replaced, or the key appended to its section,
// or the section appended. False when the line says so already.
bool SetKeyLine(std::string& text, std::string_view section, const std::string& key,
                const std::string& value) {
    const std::string eol = LineBreakOf(text);
    const KeyLocation found = Locate(text, section, key);
    const std::string line = key + "=" + value;
    // Compares the raw line, leading blanks included, with key=value as passed, so " key = v" is
    // rewritten to "key=v" even though its value is the same.
    if (found.lineStart && text.compare(*found.lineStart, found.lineEnd - *found.lineStart, line) == 0) {
        return false;
    }
    if (found.lineStart) {
        // lineEnd stops before the line break, so the line's own break is kept.
        text.replace(*found.lineStart, found.lineEnd - *found.lineStart, line);
    } else if (found.sectionFound) {
        std::string insertion = line + eol;
        // A section whose last line has no break ends at the end of the text. "[A]\r\nx=1" with
        // y=2 becomes "[A]\r\nx=1\r\ny=2\r\n".
        if (found.sectionEnd > 0 && text[found.sectionEnd - 1] != '\n') {
            insertion = eol + insertion;
        }
        text.insert(found.sectionEnd, insertion);
    } else {
        if (!text.empty() && text.back() != '\n') {
            text += eol;
        }
        text += "[" + std::string(section) + "]" + eol + line + eol;
    }
    return true;
}

}  // namespace

// A missing or unreadable file gives defaultValue; a key that is present with an empty value gives
// the empty string, not the default.
std::string IniAccess::ReadIniValue(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& file) {
    std::optional<std::string> content = platform::ReadWholeFile(platform::ResolveCase(file));
    if (!content) {
        return defaultValue;
    }
    KeyLocation found = Locate(DecodeFileText(std::move(*content)).text, section, key);
    return found.lineStart ? found.value : defaultValue;
}

long IniAccess::ReadIniInteger(const std::string& section, const std::string& key, long defaultValue,
                               const std::string& file) {
    // An empty value, whether the key is missing or written as "key=", gives defaultValue.
    // Otherwise strtol reads base 10, so "12abc" gives 12 and "abc" gives 0.
    const std::string value = ReadIniValue(section, key, std::string(), file);
    if (value.empty()) {
        return defaultValue;
    }
    return std::strtol(value.c_str(), nullptr, 10);
}

void IniAccess::WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                              const std::string& file, bool& ok) {
    WriteIniValues(section, {{key, value}}, file, ok);
}

void IniAccess::WriteIniValues(const std::string& section, const IniKeyValues& keyValues,
                               const std::string& file, bool& ok) {
    const std::string path = platform::ResolveCase(file);
    // The file keeps its mark and encoding; only the keys' lines change.
    FileText content = DecodeFileText(platform::ReadWholeFile(path).value_or(std::string()));
    bool changed = false;
    for (const auto& [key, value] : keyValues) {
        // SetKeyLine stands first so it runs for every key even after a change; each call scans
        // the text again, so a key listed twice ends with its last value.
        changed = SetKeyLine(content.text, section, key, value) || changed;
    }
    if (!changed) {
        ok = true;  // the lines say so already: a job loop writing the same keys does not rewrite the file
        return;
    }
    std::string error;
    // The reason for a failed write is dropped; only ok tells the caller.
    ok = platform::WriteFileAtomically(path, EncodeFileText(content.text, content.encoding), error);
}

// ok may be null when the caller does not need the result.
void WriteProfileString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file, bool* ok) {
    const bool written = WriteProfileStrings(section, {{key, value}}, file);
    if (ok) {
        *ok = written;
    }
}

bool WriteProfileStrings(const std::string& section, const IniKeyValues& keyValues, const std::string& file) {
    bool written = false;
    IniAccess::WriteIniValues(section, keyValues, file, written);
    if (!written) {
        platform::MakeWritable(platform::ResolveCase(file));
        // Only a failed first write leads here; the second attempt's result is what the caller
        // gets.
        IniAccess::WriteIniValues(section, keyValues, file, written);
    }
    return written;
}

}  // namespace vld
