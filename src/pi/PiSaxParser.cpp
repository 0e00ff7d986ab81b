/*
 * Drives libxml2's SAX2 parser over a PI file and forwards each parse event to a
 * clsPIContentHandler. ParsePiFile builds the callback table and hands the parser a ParseRun as
 * user data. Every content callback goes through Deliver, which catches what the handler throws,
 * keeps it and stops the parser, so no exception crosses libxml2's C frames. Parse problems are
 * reported, and the first error-level one becomes the handler's ErrorState. After the parse, a
 * kept exception is rethrown first; only then does a failed read become Failure 75.
 */
#include "pi/PiSaxParser.h"

#include <cstring>
#include <exception>
#include <string_view>

#include "base/Failure.h"
#include "pi/SaxPushParser.h"
#include "pi/clsPIContentHandler.h"
#include "services/Reporter.h"
#include "services/XmlParseErrors.h"

namespace vld {

namespace {

// What the callbacks need: the handler, the context for the error handler, the parser to stop, and
// the first exception of the handler, which must not unwind through the C parser.
struct ParseRun {
    Reporter& messages;
    clsPIContentHandler& handler;
    // Null until ParsePiFile sets it, just after building the parser that takes this run's address
    // as user data.
    SaxPushParser* parser = nullptr;
    std::exception_ptr failure;
};

// Views a NUL-terminated libxml2 name; xmlChar is an unsigned byte, so only the pointer type
// changes.
std::string_view Text(const xmlChar* text) {
    return reinterpret_cast<const char*>(text);
}

template <typename Event>
void Deliver(void* userData, Event&& event) {
    auto& run = *static_cast<ParseRun*>(userData);
    // Events that arrive after a failure, before the stop takes effect, are dropped: the handler
    // sees nothing after it failed, and only the first exception is kept.
    if (run.failure) {
        return;
    }
    try {
        event(run.handler);
    } catch (...) {
        run.failure = std::current_exception();
        run.parser->Stop();
    }
}

void OnStartDocument(void* userData) {
    Deliver(userData, [](clsPIContentHandler& handler) { handler.startDocument(); });
}

void OnEndDocument(void* userData) {
    Deliver(userData, [](clsPIContentHandler& handler) { handler.endDocument(); });
}

// Of the SAX2 namespaced arguments only the local name and the attributes are used; prefix, URI,
// namespaces and the defaulted count are ignored.
void OnStartElement(void* userData, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    Deliver(userData, [&](clsPIContentHandler& handler) {
        handler.startElement(Text(localName), SaxAttributes(attributeCount, attributes));
    });
}

void OnEndElement(void* userData, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    Deliver(userData, [&](clsPIContentHandler& handler) { handler.endElement(Text(localName)); });
}

void OnCharacters(void* userData, const xmlChar* text, int length) {
    Deliver(userData, [&](clsPIContentHandler& handler) {
        // The text is not NUL-terminated, so the view takes its byte length.
        handler.characters(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    });
}

// An error fails the read whatever follows, so the parse stops there: a file with the same fault in
// every one of its million events gives one report, not a million.
void OnParseError(void* userData, xmlErrorPtr error) {
    auto& run = *static_cast<ParseRun*>(userData);
    ReportXmlParseError(run.messages, *error);
    // Warnings below XML_ERR_ERROR are only reported. An ErrorState that is already set, by the
    // handler or by an earlier error, is kept.
    if (error->level >= XML_ERR_ERROR && !run.handler.ErrorState.IsSet()) {
        std::string message = error->message != nullptr ? error->message : "XML parse error";
        // Trailing line breaks are trimmed so that the text fits inside a longer message, such as
        // the one getSeriesFromXML builds.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
            message.pop_back();
        }
        run.handler.ErrorState = {error->code, message};
        run.parser->Stop();
    }
}

xmlSAXHandler PiSaxHandler() {
    xmlSAXHandler sax;
    // Zeroing leaves every unset callback null. XML_SAX2_MAGIC makes libxml2 call the namespaced
    // start and end callbacks and serror.
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = OnStartDocument;
    sax.endDocument = OnEndDocument;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    sax.characters = OnCharacters;
    // Whitespace between elements also reaches the handler as characters.
    sax.ignorableWhitespace = OnCharacters;
    sax.serror = OnParseError;
    return sax;
}

}  // namespace

void ParsePiFile(Reporter& messages, clsPIContentHandler& handler) {
    handler.CheckXmlFile();
    xmlSAXHandler sax = PiSaxHandler();
    ParseRun run{messages, handler, nullptr, nullptr};
    SaxPushParser parser(sax, &run, handler.XmlFile);
    run.parser = &parser;
    bool read = parser.ParseFile(handler.XmlFile);
    // The handler's exception is checked before the read result, so a stop it caused is not
    // reported as a file access error.
    if (run.failure) {
        std::rethrow_exception(run.failure);
    }
    if (!read) {
        throw Failure(75, "Path/File access error");
    }
}

}  // namespace vld
