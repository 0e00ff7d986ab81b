#pragma once

namespace vld {

struct Reporter;
class clsPIContentHandler;

// Parses the handler's XmlFile with the SAX2 reader of libxml2, streaming the file in chunks, so
// memory does not grow with the file. No network, no entity substitution, no DTD loading; huge text
// nodes are allowed. Parse problems go to the shared XML parse error handler and, when they are
// errors, into the handler's ErrorState. A Failure thrown by the handler ends the parse and is
// thrown on from here once the parser is released.
void ParsePiFile(Reporter& messages, clsPIContentHandler& handler);

}  // namespace vld
