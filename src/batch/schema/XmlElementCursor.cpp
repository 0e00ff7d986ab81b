/*
 * Reads batch documents from libxml2 trees. The cursor steps through an element's children in
 * schema order, and the free functions turn element text into the schema's simple types. Between
 * calls, next_ is always an element node or null, because each step skips the nodes in between and
 * checks that none of them is non-blank text, CDATA or an entity reference. Structural faults
 * raise error 5 and bad values raise error 13, each with the node's line.
 */
#include "batch/schema/XmlElementCursor.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Failure.h"
#include "batch/schema/veldoAdvancedBatch.h"

namespace vld {

namespace {

const char* Name(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// An element with no namespace or another namespace fails this, so At treats it as a mismatch even
// when its local name matches.
bool InBatchNamespace(const xmlNode* node) {
    return node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), kBatchNamespace) == 0;
}

bool IsBlank(const xmlChar* text) {
    for (; text && *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') {
            return false;
        }
    }
    return true;
}

[[noreturn]] void Raise(const xmlNode* node, const std::string& text) {
    throw Failure(5, LinePrefix(node) + text);
}

[[noreturn]] void RaiseValue(const xmlNode* element, const std::string& text, const char* type) {
    throw Failure(13, LinePrefix(element) + "'" + text + "' is not a valid " + type + " value of element '" +
                          Name(element) + "'");
}

// The text with the blanks around it removed, as the schema's simple types take it.
std::string Collapsed(const xmlNode* element) {
    // Only the ends are trimmed: "  12 " with a trailing newline gives "12", while "1 2" keeps its
    // inner blank and later fails to parse.
    const std::string text = ElementText(element);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <typename Number>
bool ParseWhole(const std::string& text, Number& value) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars rejects a leading '+', so one is skipped here. It is not skipped when it stands
    // alone or is followed by '-', which keeps "+" and "+-5" invalid.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') {
        ++begin;
    }
    const auto result = std::from_chars(begin, end, value);
    // The text must be non-empty and wholly consumed, so "12a" fails. An out-of-range number sets
    // ec, so overflow fails too.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

template <typename Number>
Number FloatingContent(const xmlNode* element, const char* type) {
    const std::string text = Collapsed(element);
    // Only these exact forms give infinities and NaN. "+INF" and lowercase forms fall through and
    // are refused by the character filter below.
    if (text == "INF" || text == "-INF" || text == "NaN") {
        return text == "NaN" ? std::numeric_limits<Number>::quiet_NaN()
                             : (text == "INF" ? 1 : -1) * std::numeric_limits<Number>::infinity();
    }
    Number value = 0;
    // Only decimal digits, a point and an exponent make a number here; from_chars alone would also take
    // "inf", "nan" and "infinity".
    if (text.find_first_not_of("+-.0123456789eE") != std::string::npos || !ParseWhole(text, value)) {
        RaiseValue(element, text, type);
    }
    return value;
}

std::int64_t WholeInteger(const xmlNode* element, const char* type) {
    const std::string text = Collapsed(element);
    std::int64_t value = 0;
    // A fraction such as "1.0" stops from_chars at the point, so the text is not wholly consumed
    // and is refused.
    if (!ParseWhole(text, value)) {
        RaiseValue(element, text, type);
    }
    return value;
}

}  // namespace

std::string LinePrefix(const xmlNode* node) {
    return "Line " + std::to_string(xmlGetLineNo(node)) + ": ";
}

// Leading comments and processing instructions are passed over silently. Blank text is allowed,
// but other text already raises here.
XmlElementCursor::XmlElementCursor(const xmlNode* parent) : parent_(parent), next_(parent->children) {
    next_ = parent->children;
    while (next_ && next_->type != XML_ELEMENT_NODE) {
        Advance();
    }
}

// Requires next_ to be non-null; every caller checks this before calling.
void XmlElementCursor::Advance() {
    if (next_->type == XML_TEXT_NODE && !IsBlank(next_->content)) {
        Raise(next_, std::string("text is not allowed in element '") + Name(parent_) + "'");
    }
    if (next_->type == XML_CDATA_SECTION_NODE || next_->type == XML_ENTITY_REF_NODE) {
        Raise(next_, std::string("content is not allowed in element '") + Name(parent_) + "'");
    }
    next_ = next_->next;
}

bool XmlElementCursor::At(const char* name) const {
    return next_ && InBatchNamespace(next_) && std::strcmp(Name(next_), name) == 0;
}

const xmlNode* XmlElementCursor::Optional(const char* name) {
    if (!At(name)) {
        return nullptr;
    }
    const xmlNode* found = next_;
    // Stepping on to the next element right away lets At and End look only at next_.
    do {
        Advance();
    } while (next_ && next_->type != XML_ELEMENT_NODE);
    return found;
}

const xmlNode* XmlElementCursor::Required(const char* name) {
    if (const xmlNode* found = Optional(name)) {
        return found;
    }
    // With no child left, the error points at the parent's line and has no "found" part.
    Raise(next_ ? next_ : parent_,
          std::string("element '") + name + "' expected in element '" + Name(parent_) + "'" +
              (next_ ? std::string(", found '") + Name(next_) + "'" : std::string()));
}

// Elements in a foreign namespace also end up here, since At never matches them and so nothing
// consumes them.
void XmlElementCursor::End() const {
    if (next_) {
        Raise(next_, std::string("element '") + Name(next_) + "' is not expected in element '" +
                         Name(parent_) + "'");
    }
}

// Called by Repeated after the run of same-named children. The error points at the following
// child, or at the parent when none is left.
void XmlElementCursor::RequireCount(const char* name, int count, int minOccurs) const {
    if (count < minOccurs) {
        Raise(next_ ? next_ : parent_, std::string("element '") + name + "' expected in element '" +
                                           Name(parent_) + "' at least " + std::to_string(minOccurs) +
                                           " time(s)");
    }
}

// Text and CDATA pieces are joined with their whitespace intact; comments and processing
// instructions inside are skipped.
std::string ElementText(const xmlNode* element) {
    std::string text;
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            text += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ELEMENT_NODE || child->type == XML_ENTITY_REF_NODE) {
            Raise(child, std::string("element '") + Name(element) + "' may only hold text");
        }
    }
    return text;
}

float FloatContent(const xmlNode* element) {
    return FloatingContent<float>(element, "float");
}

double DoubleContent(const xmlNode* element) {
    return FloatingContent<double>(element, "double");
}

bool BooleanContent(const xmlNode* element) {
    const std::string text = Collapsed(element);
    // Only these four lexical forms are accepted; "True" or "yes" raises error 13.
    if (text == "true" || text == "1") {
        return true;
    }
    if (text != "false" && text != "0") {
        RaiseValue(element, text, "boolean");
    }
    return false;
}

std::int64_t IntegerContent(const xmlNode* element) {
    return WholeInteger(element, "integer");
}

std::int32_t IntContent(const xmlNode* element) {
    // Parsing into 64 bits first lets "3000000000" be refused with error 13 instead of wrapping. A
    // number beyond 64 bits already fails in ParseWhole.
    const std::int64_t value = WholeInteger(element, "int");
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        RaiseValue(element, Collapsed(element), "int");
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace vld
