#pragma once

#include <cstring>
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
    const char* LocalName(int i) const { return reinterpret_cast<const char*>(raw_[5 * i]); }
    std::string_view ValueAt(int i) const {
        return {reinterpret_cast<const char*>(raw_[5 * i + 3]),
                static_cast<std::size_t>(raw_[5 * i + 4] - raw_[5 * i + 3])};
    }

    // The value of the attribute with this local name; empty when the tag has none.
    std::optional<std::string_view> Value(const char* localName) const {
        for (int i = 0; i < count_; ++i) {
            if (std::strcmp(LocalName(i), localName) == 0) {
                return ValueAt(i);
            }
        }
        return std::nullopt;
    }

    std::string_view ValueOrEmpty(const char* localName) const { return Value(localName).value_or(""); }

  private:
    int count_;
    const unsigned char** raw_;
};

}  // namespace vld
