/*
 * Light XML helpers that work on plain strings, not on a parsed tree: finding an element's text by
 * its tag markers, reading one attribute value, escaping text for output, and checking that a
 * string is a well-formed attribute list. The lookups search for literal markers, so they match
 * exact spelling only and do not follow nesting. EscapeXmlText first passes text through ToXmlText
 * and then replaces markup characters. IsXmlAttributeText relies on ReferenceLength to accept only
 * complete references.
 */
#include "base/XmlText.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/TextEncoding.h"

namespace vld {

namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// ASCII only, so IsXmlAttributeText rejects names holding non-ASCII letters.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A reference "&name;", "&#digits;" or "&#xhex;" at the start of the text; its length, 0 when none.
std::size_t ReferenceLength(std::string_view text) {
    // Position 0 holds the '&'; scanning starts after it.
    std::size_t at = 1;
    bool numeric = at < text.size() && text[at] == '#';
    bool hex = false;
    if (numeric) {
        ++at;
        hex = at < text.size() && text[at] == 'x';
        at += hex ? 1 : 0;
    }
    const std::size_t start = at;
    while (at < text.size() && text[at] != ';') {
        const char c = text[at];
        const bool ok = hex       ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                        : numeric ? c >= '0' && c <= '9'
                                  : (at == start ? IsNameStart(c) : IsNameChar(c));
        if (!ok) {
            return 0;
        }
        ++at;
    }
    // A terminating ';' and at least one character before it are required: "&amp;" gives 5, while
    // "&;" and "&#x;" give 0.
    return at < text.size() && at > start ? at + 1 : 0;
}

}  // namespace

std::string GetXmlElementText(const std::string& text, const std::string& name, std::size_t start,
                              std::size_t& end) {
    end = std::string::npos;
    const std::string endTag = "</" + name + ">";
    // The attribute-free tag is tried first; a tag with a blank after the name is searched only
    // when that finds nothing after start.
    std::string marker = "<" + name + ">";
    std::size_t found = text.find(marker, start);
    bool withAttributes = false;
    if (found == std::string::npos) {
        marker = "<" + name + " ";
        found = text.find(marker, start);
        withAttributes = true;
    }
    if (found == std::string::npos) {
        return "";
    }
    const std::size_t contentStart = found + marker.size();
    std::size_t close = text.find(endTag, contentStart);
    if (withAttributes) {
        // An element closed by "/>" gives its attribute text. The nearer of "/>" and the end tag ends
        // it, so a later element's "/>" does not swallow this one's content.
        close = std::min(close, text.find("/>", contentStart));
    }
    if (close == std::string::npos) {
        return "";
    }
    // end points at the closing marker itself, not past it.
    end = close;
    return text.substr(contentStart, close - contentStart);
}

std::string GetXmlAttributeText(const std::string& attributes, const std::string& name) {
    const std::string marker = name + "=\"";
    // Only double-quoted values are found, and the first occurrence of the marker wins.
    const std::size_t found = attributes.find(marker);
    if (found == std::string::npos) {
        return "";
    }
    const std::size_t valueStart = found + marker.size();
    const std::size_t close = attributes.find('"', valueStart);
    return close == std::string::npos ? "" : attributes.substr(valueStart, close - valueStart);
}

std::string EscapeXmlText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 16);
    // Escaping runs on the sanitized text, so invalid bytes are already U+FFFD; multi-byte
    // characters pass the default case byte by byte.
    for (const char c : ToXmlText(text)) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\t':
                escaped += "&#9;";
                break;
            case '\n':
                escaped += "&#10;";
                break;
            case '\r':
                escaped += "&#13;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

bool IsXmlAttributeText(std::string_view text) {
    // Names seen so far, used to reject a repeated attribute; the views point into text.
    std::set<std::string_view> names;
    std::size_t at = 0;
    auto skipSpace = [&] {
        while (at < text.size() && IsXmlSpace(text[at])) {
            ++at;
        }
    };
    skipSpace();
    while (at < text.size()) {
        const std::size_t nameStart = at;
        if (!IsNameStart(text[at])) {
            return false;
        }
        while (at < text.size() && IsNameChar(text[at])) {
            ++at;
        }
        if (!names.insert(text.substr(nameStart, at - nameStart)).second) {
            return false;
        }
        skipSpace();
        if (at >= text.size() || text[at] != '=') {
            return false;
        }
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return false;
        }
        const char quote = text[at++];
        while (at < text.size() && text[at] != quote) {
            // An '&' must start a complete reference, which is skipped whole; any other character
            // advances by one.
            const std::size_t reference = text[at] == '&' ? ReferenceLength(text.substr(at)) : 1;
            if (text[at] == '<' || reference == 0) {
                return false;
            }
            at += reference;
        }
        if (at >= text.size()) {
            return false;
        }
        ++at;
        // After the closing quote the next character must be a blank or the end, so a="1"b="2" is
        // rejected.
        if (at < text.size() && !IsXmlSpace(text[at])) {
            return false;
        }
        skipSpace();
    }
    // Text holding only blanks has no names and is rejected.
    return !names.empty();
}

}  // namespace vld
