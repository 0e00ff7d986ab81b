#pragma once

#include <libxml/parser.h>

#include <string>

namespace vld {

// A libxml2 SAX2 parser fed from a file in large chunks: the fastest way through libxml2, and memory
// stays flat however big the file is. Safe for files from outside: no network, no entity
// substitution, no DTD loading; huge text nodes are allowed.
class SaxPushParser {
  public:
    // systemId names the document in parse error reports.
    SaxPushParser(xmlSAXHandler& sax, void* userData, const std::string& systemId);
    ~SaxPushParser();
    SaxPushParser(const SaxPushParser&) = delete;
    SaxPushParser& operator=(const SaxPushParser&) = delete;

    // Streams the file through the parser to its end, or until Stop. False when the file cannot be
    // read (the parser is not to blame then).
    bool ParseFile(const std::string& path);
    // Ends the parse from inside a callback; no further callbacks follow.
    void Stop();

  private:
    xmlParserCtxtPtr context_;
};

}  // namespace vld
