#pragma once

#include <cstddef>
#include <string>

namespace vld {

// Text of the first element <name>...</name> (or the attribute text of <name .../>) at or after start;
// end receives the position of its end marker (npos when there is none). Case-sensitive; empty when absent.
std::string GetXmlElementText(const std::string& text, const std::string& name, std::size_t start,
                              std::size_t& end);

// Value of name="..." in an attribute text; empty when absent. Case-sensitive.
std::string GetXmlAttributeText(const std::string& attributes, const std::string& name);

}  // namespace vld
