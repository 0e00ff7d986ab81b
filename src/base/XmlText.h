#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vld {

// Text of the first element <name>...</name> (or the attribute text of <name .../>) at or after start;
// end receives the position of its end marker (npos when there is none). Case-sensitive; empty when absent.
std::string GetXmlElementText(const std::string& text, const std::string& name, std::size_t start,
                              std::size_t& end);

// Value of name="..." in an attribute text; empty when absent. Case-sensitive.
std::string GetXmlAttributeText(const std::string& attributes, const std::string& name);

// Text as XML requires it inside an element or an attribute value, in a file declared UTF-8: taken as
// ToXmlText takes it, with "&", "<", ">" and the double quote escaped. Line breaks and tabs are kept as
// character references, since a parser folds them to blanks in attribute values.
std::string EscapeXmlText(std::string_view text);

// True when the text is one or more attributes as they stand in a start tag: name="value" or
// name='value' pairs with distinct names, separated by blanks, whose values hold no "<" and use "&"
// only to start a reference ("&amp;", "&#38;"). Such text can be put into a tag verbatim.
bool IsXmlAttributeText(std::string_view text);

}  // namespace vld
