#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

namespace vld {

// Walks the child elements of one element of a batch document in schema order. Every element must be
// in the batch namespace; text between child elements must be blank. A child that does not fit raises
// error 5 naming its line.
class XmlElementCursor {
  public:
    explicit XmlElementCursor(const xmlNode* parent);

    // The next child when it has this name, and steps past it; null otherwise.
    const xmlNode* Optional(const char* name);
    // The next child, which must have this name.
    const xmlNode* Required(const char* name);
    // Consecutive children with this name, at least minOccurs of them; readItem is called for each.
    template <typename ReadItem>
    void Repeated(const char* name, int minOccurs, ReadItem readItem) {
        int count = 0;
        while (const xmlNode* child = Optional(name)) {
            readItem(child);
            ++count;
        }
        RequireCount(name, count, minOccurs);
    }
    // True when the next child has this name.
    bool At(const char* name) const;
    // Every child has been read.
    void End() const;

  private:
    void Advance();
    void RequireCount(const char* name, int count, int minOccurs) const;

    const xmlNode* parent_;
    const xmlNode* next_ = nullptr;
};

// The simple content of an element; child elements and entity references are not allowed.
std::string ElementText(const xmlNode* element);
// The simple contents of the schema: xs:float, xs:double, xs:boolean, xs:int and xs:integer (held in
// 64 bits). A text that is not of the type raises error 13 naming the element and its line.
float FloatContent(const xmlNode* element);
double DoubleContent(const xmlNode* element);
bool BooleanContent(const xmlNode* element);
std::int32_t IntContent(const xmlNode* element);
std::int64_t IntegerContent(const xmlNode* element);

// "Line " + the element's line + ": "
std::string LinePrefix(const xmlNode* node);

}  // namespace vld
