#pragma once

#include <libxml/xmlwriter.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vld {

namespace platform {
class ReplacingFile;
}

// Streams an indented UTF-8 XML document into a file with libxml2's xmlTextWriter. Elements start
// with the attributes in Attributes, which stay until changed. Texts and attribute values are written
// as ToXmlText makes them, so whatever bytes they hold the file can be read back. A failed write throws
// Failure 75, so a file that was not written whole is never taken for one.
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
    // One complete child element of the open element, as the caller wrote it, on a line of its own.
    // Nothing in it is escaped: for the millions of events of a file whose attributes are numbers,
    // dates and times, which need no escaping, and which the writer's calls per attribute would slow
    // down several times over.
    void WriteRawElement(std::string_view element);
    // Ends every open element and hands all text to the file.
    void EndDocument();

  private:
    void Check(int result) const;
    void FlushRaw();

    xmlTextWriterPtr writer_;
    int depth_ = 0;
    std::string raw_;
    bool rawLast_ = false;
};

}  // namespace vld
