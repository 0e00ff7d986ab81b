#pragma once

#include <string>
#include <string_view>

namespace vld {

// Text bound for a file declared UTF-8: valid UTF-8 passes unchanged; anything else is taken as
// Latin-1, the suite's classic code page, and converted, so the file stays well-formed.
std::string ToValidUtf8(const std::string& text);

// Text bound for an XML 1.0 file declared UTF-8. Bytes are taken as by ToValidUtf8, except that a
// surrogate written as UTF-8 does not make the whole text Latin-1; every character XML 1.0 cannot hold
// in any form (control characters other than tab, line feed and carriage return, surrogates, U+FFFE
// and U+FFFF) becomes U+FFFD, the replacement character, so the file can always be read back.
std::string ToXmlText(std::string_view text);

// The text without the UTF-8 byte-order mark some programs write at its start.
std::string_view SkipUtf8Bom(std::string_view text);

// How a text file holds its text, as its byte-order mark tells.
enum class TextFileEncoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct FileText {
    std::string text;
    TextFileEncoding encoding = TextFileEncoding::Bytes;
};

// The text of a file's content, for files that editors of other programs may have saved with a mark:
// the mark is taken off, and UTF-16 (either byte order) is converted to UTF-8, a code unit that is no
// character becoming U+FFFD. Content without a mark is taken byte for byte.
FileText DecodeFileText(std::string content);

// The content of a file holding text in the given encoding, mark included: the way back of
// DecodeFileText, so that rewriting one line of a file keeps the rest of it as it was. For UTF-16 a
// byte that begins no UTF-8 character is taken as Latin-1.
std::string EncodeFileText(const std::string& text, TextFileEncoding encoding);

}  // namespace vld
