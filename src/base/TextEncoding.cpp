/*
 * Converts text between raw bytes, UTF-8 and UTF-16, and makes text fit for files declared UTF-8
 * or XML. Utf8CharAt decodes one character and underlies validation (IsUtf8), sanitizing
 * (ToValidUtf8, ToXmlText) and UTF-16 output, while AppendUtf8 is the single encoder.
 * DecodeFileText detects a byte-order mark and reports the encoding it found. EncodeFileText takes
 * that encoding and puts the same mark back, so a file read and written again keeps its form.
 */
#include "base/TextEncoding.h"

namespace vld {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Utf8Char {
    std::size_t length;  // 0 when the bytes at that place are no UTF-8 character
    char32_t codePoint;
};

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The character that starts at text[at]. Surrogates pass here: ToXmlText replaces them one by one
// instead of taking the whole text for Latin-1.
Utf8Char Utf8CharAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t codePoint = 0;
    // The lead byte's pattern sets the sequence length, the smallest code point that length may
    // carry, and the lead's payload bits: 0xC3 gives length 2, minimum 0x80 and payload 0x03.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the text is invalid, so continuation bytes are never read
    // past the end.
    if (at + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms and values past U+10FFFF are rejected: C0 80 decodes to 0, below the 0x80
    // minimum for two bytes, so it counts as no character.
    return (codePoint < minimum || codePoint > 0x10FFFF) ? Utf8Char{0, 0} : Utf8Char{length, codePoint};
}

// ToXmlText passes true and replaces such surrogates itself; ToValidUtf8 passes false, so one
// encoded surrogate makes it convert the whole text as Latin-1.
bool IsUtf8(std::string_view text, bool surrogatesAllowed) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = Utf8CharAt(text, at);
        if (c.length == 0 || (!surrogatesAllowed && IsSurrogate(c.codePoint))) {
            return false;
        }
        at += c.length;
    }
    return true;
}

// Every caller passes a value at most 0x10FFFF, so four bytes are always enough; U+00E9 gives C3
// A9.
void AppendUtf8(std::string& text, char32_t c) {
    const auto put = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F)),
            put(0x80 | (c & 0x3F));
    }
}

// The XML 1.0 character range: tab, line feed and carriage return, and everything else except
// other C0 controls, surrogates, U+FFFE and U+FFFF.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

std::string Utf16ToUtf8(std::string_view units, bool bigEndian) {
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(units[2 * i]);
        const auto second = static_cast<unsigned char>(units[2 * i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    const std::size_t count = units.size() / 2;
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        // A high surrogate followed by a low one forms one character: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 &&
            unitAt(i + 1) <= 0xDFFF) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            // A lone surrogate of either kind becomes U+FFFD.
            AppendUtf8(text, IsSurrogate(unit) ? kReplacement : unit);
        }
    }
    if (units.size() % 2 != 0) {
        AppendUtf8(text, kReplacement);  // half a code unit at the end
    }
    return text;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string units;
    units.reserve(text.size() * 2 + 2);
    const auto put = [&](char32_t unit) {
        const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        units += bigEndian ? high : low;
        units += bigEndian ? low : high;
    };
    for (std::size_t at = 0; at < text.size();) {
        Utf8Char c = Utf8CharAt(text, at);
        // A byte that starts no valid character is taken as Latin-1: its value becomes the code
        // point and exactly one byte is consumed.
        if (c.length == 0) {
            c = {1, static_cast<unsigned char>(text[at])};
        }
        // Characters above U+FFFF are split into a surrogate pair, the reverse of the joining in
        // Utf16ToUtf8.
        if (c.codePoint >= 0x10000) {
            put(0xD800 + ((c.codePoint - 0x10000) >> 10));
            put(0xDC00 + ((c.codePoint - 0x10000) & 0x3FF));
        } else {
            // A surrogate written as UTF-8 becomes U+FFFD, so the output never holds an unpaired
            // unit.
            put(IsSurrogate(c.codePoint) ? kReplacement : c.codePoint);
        }
        at += c.length;
    }
    return units;
}

}  // namespace

std::string ToValidUtf8(const std::string& text) {
    // When the text is not valid UTF-8, every byte is re-encoded, ASCII and valid sequences alike,
    // so mixed text turns wholly into Latin-1 characters.
    if (IsUtf8(text, false)) {
        return text;
    }
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        AppendUtf8(converted, static_cast<unsigned char>(c));
    }
    return converted;
}

std::string ToXmlText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // This branch runs only when the whole text decodes, so each Utf8CharAt call below returns a
    // nonzero length.
    if (IsUtf8(text, true)) {
        for (std::size_t at = 0; at < text.size();) {
            const Utf8Char c = Utf8CharAt(text, at);
            if (IsXmlChar(c.codePoint)) {
                result.append(text.substr(at, c.length));
            } else {
                AppendUtf8(result, kReplacement);
            }
            at += c.length;
        }
    } else {
        // Text that is not UTF-8 is taken byte by byte as Latin-1, with control bytes XML cannot
        // hold replaced.
        for (const char byte : text) {
            const char32_t c = static_cast<unsigned char>(byte);
            AppendUtf8(result, IsXmlChar(c) ? c : kReplacement);
        }
    }
    return result;
}

std::string_view SkipUtf8Bom(std::string_view text) {
    return text.substr(text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0);
}

FileText DecodeFileText(std::string content) {
    // The mark is removed from the text and recorded in the encoding, so EncodeFileText can write
    // it back.
    if (content.starts_with(kUtf8Bom)) {
        content.erase(0, kUtf8Bom.size());
        return {std::move(content), TextFileEncoding::Utf8WithMark};
    }
    if (content.starts_with(kUtf16LittleEndianBom)) {
        return {Utf16ToUtf8(std::string_view(content).substr(2), false), TextFileEncoding::Utf16LittleEndian};
    }
    if (content.starts_with(kUtf16BigEndianBom)) {
        return {Utf16ToUtf8(std::string_view(content).substr(2), true), TextFileEncoding::Utf16BigEndian};
    }
    // Content without a mark is returned unchanged as Bytes, whatever it actually holds.
    return {std::move(content), TextFileEncoding::Bytes};
}

std::string EncodeFileText(const std::string& text, TextFileEncoding encoding) {
    switch (encoding) {
        case TextFileEncoding::Utf8WithMark:
            return std::string(kUtf8Bom) + text;
        case TextFileEncoding::Utf16LittleEndian:
            return std::string(kUtf16LittleEndianBom) + Utf8ToUtf16(text, false);
        case TextFileEncoding::Utf16BigEndian:
            return std::string(kUtf16BigEndianBom) + Utf8ToUtf16(text, true);
        case TextFileEncoding::Bytes:
            break;
    }
    return text;
}

}  // namespace vld
