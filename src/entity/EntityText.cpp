/*
 * Text helpers for single entity texts and whole model files: trimming an entity's edges and
 * halving its doubled CR LFs, taking out the PDIN block, rewriting one attribute value, building a
 * table placeholder and listing entity ids by a marker. Most of them read the text with the shared
 * token reader, which tells quoted tokens apart, and rebuild it with single blanks. Only
 * CollectEntityIds reads a file, which it walks line by line.
 */
#include "entity/EntityText.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/TextCase.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// Only the space character is trimmed, never tabs or line ends; a text of spaces alone gives the
// empty view.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One left-to-right pass, as a plain text replacement does: three in a row become two.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, pos)) {
        result.append(text.substr(pos, at - pos)).append(to);
        pos = at + from.size();
    }
    return result.append(text.substr(pos));
}

void AppendToken(std::string& result, const entity::Token& token) {
    result += ' ';
    if (token.quoted) {
        result.append("'").append(token.text).append("'");
    } else {
        result.append(token.text);
    }
}

// True when attribute starts the text or follows a blank, a tab or a line end in it.
bool MayHoldAttribute(std::string_view text, std::string_view attribute) {
    // This is a cheap filter before the token rebuild, and it looks only at what stands before the
    // match. So "idx" also passes for "id", and RebuildWithValue then finds no such token.
    for (std::size_t at = text.find(attribute); at != std::string_view::npos;
         at = text.find(attribute, at + 1)) {
        if (at == 0 || entity::IsBlank(text[at - 1])) {
            return true;
        }
    }
    return false;
}

// A value that holds a blank, or nothing, reads as one token only in quotes.
bool NeedsQuotes(std::string_view value) {
    return value.empty() || std::any_of(value.begin(), value.end(), entity::IsBlank);
}

std::string RebuildWithValue(std::string_view text, std::string_view attribute, const std::string& value) {
    std::string result;
    std::size_t pos = 0;
    entity::Token token;
    while (entity::TakeToken(text, pos, token)) {
        if (token.quoted || token.text != attribute) {
            AppendToken(result, token);
            continue;
        }
        entity::Token old;
        // The old value token is used up whatever it is; its quoting, or a value that NeedsQuotes,
        // decides the quotes. Example: "A id x B" with attribute id and value "y z" gives " A id
        // 'y z' B".
        const bool quoted = (entity::TakeToken(text, pos, old) && old.quoted) || NeedsQuotes(value);
        while (pos < text.size() && entity::IsBlank(text[pos])) {
            ++pos;
        }
        result.append(" ").append(attribute).append(" ");
        result.append(quoted ? "'" + value + "'" : value).append(" ");
        return result.append(text.substr(pos));
    }
    // No unquoted token equal to attribute: the whole text comes back as its tokens joined by
    // single blanks, with a leading blank.
    return result;
}

bool EndsEntity(std::string_view line, std::string_view closing) {
    return line.ends_with(closing) || (line.size() >= 9 && line.substr(line.size() - 9, 4) == closing);
}

// Reads the lines of one entity from its first line on and gives its id: the first line's, or else
// the first found on the following lines.
std::string ReadEntityId(TextLines& lines, std::string_view firstLine, std::string_view closing) {
    // Once NextToken has taken the keyword, rest keeps what follows it; when nothing else stands
    // on the first line, the search goes on from the next line.
    std::string rest(firstLine);
    EntityParser::NextToken(rest);
    std::string id = EntityParser::GetAttributeValue(firstLine, "id");
    std::string_view part = TrimSpaces(std::string_view(rest));
    if (part.empty() && lines.Next(part)) {
        part = TrimSpaces(part);
    }
    while (true) {
        if (id.empty()) {
            id = EntityParser::GetAttributeValue(part, "id");
        }
        // Lines are taken until one ends the entity, so the caller's walk goes on after it and
        // never treats the entity's inner lines as openers; id keeps the first value found.
        if (EndsEntity(part, closing) || !lines.Next(part)) {
            return id;
        }
        part = TrimSpaces(part);
    }
}

}  // namespace

void Strip_VbCrLf_FromEntity(std::string& text) {
    text = ReplaceAll(StrippedEntityEdges(text), "\r\n\r\n", "\r\n");
}

std::string_view StrippedEntityEdges(std::string_view text) {
    text = TrimSpaces(text);
    // Each kind of line end in turn, as long as the text ends with it, blanks before it going too.
    for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
        // Example: "x \r\n \r\n" loses its last CR LF and the blank before it, then the next pair,
        // and ends as "x".
        while (text.ends_with(lineEnd)) {
            text = TrimSpaces(text.substr(0, text.size() - lineEnd.size()));
        }
    }
    return text;
}

void WriteWithSingleLineBreaks(std::ostream& out, std::string_view text) {
    constexpr std::string_view kDoubled = "\r\n\r\n";
    std::size_t pos = 0;
    for (std::size_t at = text.find(kDoubled); at != std::string_view::npos; at = text.find(kDoubled, pos)) {
        // Writes each pair up to and including its first CR LF, then goes on after the pair. This
        // is the same single pass as ReplaceAll, so three CR LFs in a row still give two, as
        // Strip_VbCrLf_FromEntity does.
        out.write(text.data() + pos, static_cast<std::streamsize>(at + 2 - pos));
        pos = at + kDoubled.size();
    }
    out.write(text.data() + pos, static_cast<std::streamsize>(text.size() - pos));
}

std::string GetPDINFromEntity(const std::string& text) {
    std::size_t pos = entity::FindWordToken(text, "PDIN", 0);
    if (pos == entity::npos) {
        return {};
    }
    // The scan goes on after the four letters of PDIN. A quoted 'pdin' does not end the block, and
    // with no unquoted pdin the block runs to the end of the text.
    pos += 4;
    std::string block = "PDIN";
    entity::Token token;
    while (entity::TakeToken(text, pos, token)) {
        AppendToken(block, token);
        if (!token.quoted && token.text == "pdin") {
            break;
        }
    }
    return block == "PDIN" ? std::string{} : block;
}

std::string ReplaceAttributeValue(const std::string& text, const std::string& attribute,
                                  const std::string& value) {
    const std::string_view name = TrimSpaces(std::string_view(attribute));
    const std::string_view trimmed = TrimSpaces(std::string_view(text));
    std::string result =
        MayHoldAttribute(trimmed, name) ? RebuildWithValue(trimmed, name, value) : std::string(trimmed);
    // A rebuilt text starts with a blank, so a leading CR LF can only go from a text left
    // unchanged; at most one CR LF goes from each end.
    if (result.starts_with("\r\n")) {
        result.erase(0, 2);
    }
    if (result.ends_with("\r\n")) {
        result.resize(result.size() - 2);
    }
    return result;
}

std::string TablePlaceholder(std::string_view lineEnd) {
    std::string placeholder(lineEnd);
    return placeholder.append("TBLE").append(lineEnd).append("??tble");
}

bool CollectEntityIds(const std::string& file, const std::string& keyword, const std::string& marker,
                      KeyedTexts& ids) {
    // ids is emptied first, so an empty keyword gives true with no ids, and an unreadable file
    // gives false with none.
    ids = KeyedTexts();
    if (keyword.empty()) {
        return true;
    }
    const std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content) {
        return false;
    }
    const std::string closing = ToLowerAscii(keyword);
    TextLines lines(SkipUtf8Bom(*content));
    std::string_view line;
    while (lines.Next(line)) {
        std::string first(line);
        if (EntityParser::NextToken(first) != keyword) {
            continue;
        }
        // Blank runs are shortened in one pass before the marker is looked for: two blanks become
        // one and four become two. An empty marker is found in every line.
        const bool hasMarker = ReplaceAll(line, "  ", " ").find(marker) != std::string::npos;
        const std::string id = ReadEntityId(lines, line, closing);
        if (!id.empty() && hasMarker && !ids.Contains(id)) {
            ids.Add(id, id);
        }
    }
    return true;
}

}  // namespace vld
