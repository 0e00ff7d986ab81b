/*
 * Path handling done on text alone: only the overloads without a style ask the platform for the
 * native style and the current directory. A PathStyle supplies the separator, the other slash that
 * is turned into it, and whether drive letters and "\\server\share" network paths count.
 * ResolveRelativePath and MakeRelativePath both take a given base, resolve it against the current
 * directory, strip its "." segments, and then work on segment lists from Split, rejoined by Join
 * or ClimbFrom. MakeRelativePath compares segments ignoring letter case, whatever the style.
 */
#include "base/PathUtilities.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/TextCase.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// Empty parts are kept, so "a\\b" gives three parts, a trailing separator gives an empty last
// part, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string Join(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end,
                 char separator) {
    std::string joined;
    for (auto it = begin; it != end; ++it) {
        joined += (it == begin ? "" : std::string(1, separator)) + *it;
    }
    return joined;
}

bool StartsWithTwo(const std::string& text, char c) {
    return text.size() >= 2 && text[0] == c && text[1] == c;
}

// "X:\" at the start.
bool HasDrive(const std::string& path, PathStyle style) {
    // "C:" alone or "C:file" is not a drive here; the separator must follow the colon.
    return style.drives && path.size() >= 3 && path[1] == ':' && path[2] == style.separator;
}

std::string WithoutTrailingSeparator(std::string path, char separator) {
    if (!path.empty() && path.back() == separator) {
        path.pop_back();
    }
    return path;
}

// What a path starting with the separator is relative to: the drive, or the share of a network path.
std::string RootOf(const std::string& directory, PathStyle style) {
    if (!style.drives) {
        return "";
    }
    // For "\\srv\sh\dir" the root is "\\srv\sh"; without a separator after the server name, find
    // returns npos and substr keeps the whole text.
    if (StartsWithTwo(directory, style.separator)) {
        const std::size_t server = directory.find(style.separator, 2);
        const std::size_t share =
            server == std::string::npos ? server : directory.find(style.separator, server + 1);
        return directory.substr(0, share);
    }
    // Otherwise the first two characters are taken as the drive, as in "C:".
    return directory.substr(0, 2);
}

// Drops every "." segment after the first separator, also several in a row.
void DropCurrentDirectorySegments(std::string& path, char separator) {
    const std::string dot{separator, '.', separator};
    // Erasing two characters of "\.\" leaves its last separator in place, and searching again from
    // the same position catches "\.\.\" too. A "." at the very start has no separator before it
    // and stays.
    for (std::size_t at = path.find(dot); at != std::string::npos; at = path.find(dot, at)) {
        path.erase(at, 2);
    }
}

// A base directory as making it current would name it: without "." segments.
std::string AsCurrentDirectory(std::string directory, char separator) {
    DropCurrentDirectorySegments(directory, separator);
    const std::string trailingDot{separator, '.'};
    // A base such as "C:\a\." or "C:\a\.\." ends up as "C:\a".
    while (directory.ends_with(trailingDot)) {
        directory.erase(directory.size() - trailingDot.size());
    }
    return directory;
}

// A path whose first segment is "..": every ".." anywhere in it climbs one level of current, the other
// segments follow in order. Unchanged when current has too few levels to climb.
std::string ClimbFrom(const std::string& head, const std::string& current, const std::string& path,
                      const std::string& original, char separator) {
    const std::vector<std::string> segments = Split(path, separator);
    std::vector<std::string> rest;
    std::copy_if(segments.begin(), segments.end(), std::back_inserter(rest),
                 [](const std::string& s) { return s != ".."; });
    const std::size_t climbs = segments.size() - rest.size();
    const std::vector<std::string> levels = Split(current, separator);
    // Example: current "C:\a\b" gives levels [C:, a, b]; "..\c" has one climb and rest [c], giving
    // "C:\" + "a\" + "c" = "C:\a\c". The first level is never climbed away.
    if (levels.size() < climbs + 1) {
        return original;
    }
    std::string result = head;
    for (std::size_t i = 0; i < levels.size() - climbs; ++i) {
        result += levels[i] + separator;
    }
    return result + Join(rest.begin(), rest.end(), separator);
}

}  // namespace

std::string NormalizeSeparators(std::string path, PathStyle style) {
    std::replace(path.begin(), path.end(), style.other, style.separator);
    return path;
}

void MakeAbsolutePath(std::string& path, PathStyle style, const std::string& currentDirectory) {
    path = NormalizeSeparators(path, style);
    // An empty path stays empty; "..", "." and doubled separators are not resolved here.
    if (!path.empty() && path[0] != style.separator && !HasDrive(path, style)) {
        path = WithoutTrailingSeparator(NormalizeSeparators(currentDirectory, style), style.separator) +
               style.separator + path;
    }
}

void MakeAbsolutePath(std::string& path) {
    MakeAbsolutePath(path, PathStyle::Native(), platform::CurrentDirectory());
}

SplitPathResult SplitPath(const std::string& path, PathStyle style) {
    const std::string normal = NormalizeSeparators(path, style);
    SplitPathResult result;
    const std::size_t last = normal.rfind(style.separator);
    if (last != std::string::npos) {
        result.directory = normal.substr(0, last);
    }
    result.fileName = last == std::string::npos ? normal : normal.substr(last + 1);
    const std::size_t dot = result.fileName.find('.');
    result.baseName = result.fileName.substr(0, dot);
    if (dot != std::string::npos) {
        result.extension = result.fileName.substr(dot + 1);
    }
    // With no separator, directory is empty and this starts with the separator, as in "\name".
    result.directoryBase = result.directory + style.separator + result.baseName;
    return result;
}

SplitPathResult SplitPath(const std::string& path) {
    return SplitPath(path, PathStyle::Native());
}

std::string ResolveRelativePath(const std::string& path, const std::string& base, PathStyle style,
                                const std::string& currentDirectory) {
    if (path.empty()) {
        return "";
    }
    const char sep = style.separator;
    const std::string original = NormalizeSeparators(path, style);
    // Only here does a network path pass through whole; a network base is handled below by keeping
    // "\\" as head.
    if (style.drives && StartsWithTwo(original, sep)) {
        return original;  // a network path is absolute already
    }
    // The base is resolved with an empty base of its own, so the recursion goes one level deep.
    const std::string baseDirectory =
        base.empty() ? currentDirectory
                     : AsCurrentDirectory(ResolveRelativePath(base, "", style, currentDirectory), sep);
    std::string current = WithoutTrailingSeparator(NormalizeSeparators(baseDirectory, style), sep);
    std::string rest = original;
    std::string head;
    // A drive path replaces the base entirely: "D:\x" gives head "D:", rest "x", and no current
    // directory.
    if (HasDrive(rest, style)) {
        head = rest.substr(0, 2);
        rest.erase(0, 3);
        current.clear();
    } else if (!rest.empty() && rest[0] == sep) {
        head = RootOf(current, style);
        rest.erase(0, 1);
        current.clear();
    } else if (style.drives && StartsWithTwo(current, sep)) {
        head = std::string(2, sep);
        current.erase(0, 2);
    }
    // Only a leading ".." climbs; a ".." after another segment is left in the result as written.
    if (rest.substr(0, rest.find(sep)) == "..") {
        return ClimbFrom(head, current, rest, original, sep);
    }
    // The separator put in front lets DropCurrentDirectorySegments remove a leading ".": "sub\.\f"
    // against "C:\w" gives "C:\w\sub\f".
    rest.insert(0, 1, sep);
    DropCurrentDirectorySegments(rest, sep);
    return head + current + rest;
}

std::string ResolveRelativePath(const std::string& path, const std::string& base) {
    return ResolveRelativePath(path, base, PathStyle::Native(), platform::CurrentDirectory());
}

std::string MakeRelativePath(const std::string& path, const std::string& base, PathStyle style,
                             const std::string& currentDirectory) {
    const char sep = style.separator;
    const std::string original = NormalizeSeparators(path, style);
    // Paths that are relative already come back as given.
    if (original.empty() || original.starts_with("..") || original.starts_with(std::string{'.', sep})) {
        return original;
    }
    const auto withoutServerMark = [&](const std::string& p) {
        return style.drives && StartsWithTwo(p, sep) ? p.substr(2) : p;
    };
    const std::vector<std::string> segments = Split(withoutServerMark(original), sep);
    const std::string baseDirectory =
        base.empty() ? currentDirectory
                     : AsCurrentDirectory(ResolveRelativePath(base, "", style, currentDirectory), sep);
    const std::vector<std::string> levels = Split(
        withoutServerMark(WithoutTrailingSeparator(NormalizeSeparators(baseDirectory, style), sep)), sep);
    // A path without a separator, or on a different drive or server than the base, cannot be made
    // relative and comes back unchanged.
    if (segments.size() == 1 || !EqualsIgnoreCase(segments[0], levels[0])) {
        return original;
    }
    std::size_t common = 1;
    while (common < segments.size() && common < levels.size() &&
           EqualsIgnoreCase(segments[common], levels[common])) {
        ++common;
    }
    if (common == segments.size() && common == levels.size()) {
        return segments.back();  // the base directory itself
    }
    // Example: path "C:\a\b\f.txt" and base "C:\a\c" share two segments; one ".." for "c" gives
    // "..\b\f.txt". Under base "C:\a" it gives "b\f.txt".
    std::vector<std::string> relative(levels.size() - common, "..");
    relative.insert(relative.end(), segments.begin() + static_cast<std::ptrdiff_t>(common), segments.end());
    return Join(relative.begin(), relative.end(), sep);
}

std::string MakeRelativePath(const std::string& path, const std::string& base) {
    return MakeRelativePath(path, base, PathStyle::Native(), platform::CurrentDirectory());
}

std::string FileTitleWithoutExtension(const std::string& path) {
    return SplitPath(path).baseName;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    constexpr PathStyle style = PathStyle::Native();
    const std::string head = NormalizeSeparators(directory, style);
    std::string tail = NormalizeSeparators(name, style);
    // Only one leading separator of the name is dropped.
    if (!tail.empty() && tail[0] == style.separator) {
        tail.erase(0, 1);
    }
    if (head.empty() || head.back() == style.separator) {
        return head + tail;
    }
    return head + style.separator + tail;
}

std::string SafeFileName(const std::string& name) {
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Each ".." pair becomes a single "_", so "..." gives "_."; bytes from 0x80 up pass
        // unchanged.
        if (name.compare(i, 2, "..") == 0) {
            safe += '_';
            ++i;
        } else {
            safe += c == '/' || c == '\\' || c < 0x20 || c == 0x7F ? '_' : name[i];
        }
    }
    return safe;
}

}  // namespace vld
