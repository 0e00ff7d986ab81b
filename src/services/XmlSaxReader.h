#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vld {

struct Reporter;

struct XmlAttribute {
    std::string_view localName;
    std::string value;
};

// Receives the events of an XML read. Element names are local names: namespaces are ignored.
// A handler that meets content it cannot accept throws a Failure; the read stops there.
class XmlSaxHandler {
  public:
    virtual ~XmlSaxHandler() = default;
    virtual void StartElement(std::string_view localName, const std::vector<XmlAttribute>& attributes) = 0;
    virtual void EndElement(std::string_view /*localName*/) {}
    virtual void Characters(std::string_view /*text*/) {}
};

// An attribute value as the SAX2 parser hands it over without entity substitution keeps each "&" as
// the reference "&#38;"; this gives the value as written.
std::string DecodeSaxAttributeValue(std::string_view raw);

// Streams a file through the event-driven reader (no network, no entity substitution, no DTD loading,
// huge documents allowed). Parse problems are reported with the shared parse error handler. Throws
// Failure{53} for a file that cannot be opened, Failure{code, parser message} for a malformed one, and
// passes on a Failure thrown by the handler.
void ReadXmlFile(Reporter& messages, const std::string& path, XmlSaxHandler& handler);

}  // namespace vld
