#pragma once

#include <optional>
#include <string_view>

namespace vld {

// The attributes of one start tag as the SAX2 parser hands them over: five pointers per attribute
// (local name, prefix, namespace URI, value start, value end), pointing into the parser's buffer.
// Namespace declarations are not among them.
class SaxAttributes {
  public:
    SaxAttributes(int count, const unsigned char** raw) : count_(count), raw_(raw) {}

    int Count() const { return count_; }

    // The value of the attribute with this local name; empty when the tag has none.
    std::optional<std::string_view> Value(std::string_view localName) const {
        for (int i = 0; i < count_; ++i) {
            const unsigned char* const* attribute = raw_ + 5 * i;
            if (localName == reinterpret_cast<const char*>(attribute[0])) {
                return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                        static_cast<std::size_t>(attribute[4] - attribute[3]));
            }
        }
        return std::nullopt;
    }

    std::string_view ValueOrEmpty(std::string_view localName) const { return Value(localName).value_or(""); }

  private:
    int count_;
    const unsigned char** raw_;
};

}  // namespace vld
