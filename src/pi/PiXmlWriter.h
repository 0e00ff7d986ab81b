#pragma once

#include <libxml/xmlwriter.h>

#include <string>
#include <utility>
#include <vector>

namespace vld {

namespace platform {
class ReplacingFile;
}

// Streams an indented UTF-8 XML document into a file with libxml2's xmlTextWriter. Elements start
// with the attributes in Attributes, which stay until changed. A failed write throws Failure 75, so a
// file that was not written whole is never taken for one.
class PiXmlWriter {
  public:
    explicit PiXmlWriter(platform::ReplacingFile& file);
    ~PiXmlWriter();
    PiXmlWriter(const PiXmlWriter&) = delete;
    PiXmlWriter& operator=(const PiXmlWriter&) = delete;

    std::vector<std::pair<std::string, std::string>> Attributes;

    // The declaration: version 1.0, encoding UTF-8, standalone.
    void StartDocument();
    void StartElement(const char* name);
    void EndElement();
    // One element with the current attributes (emptied first when clearAttributes is set) and the
    // text; an element without text is written empty.
    void WriteSimpleElement(const char* name, const std::string& text, bool clearAttributes);
    // Ends every open element and hands all text to the file.
    void EndDocument();

  private:
    void Check(int result) const;

    xmlTextWriterPtr writer_;
};

}  // namespace vld
