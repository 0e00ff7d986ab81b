/*
 * Streams a file in 64 KiB chunks through libxml2's SAX2 push parser and forwards element and text
 * events to an XmlSaxHandler. All callbacks share one ReadState, passed as the parser's user data.
 * It holds the reporter, the handler, the parser context so that a callback can stop it, the first
 * handler exception and the first error-level parser problem. Handler exceptions are caught inside
 * the callbacks and rethrown after parsing. Parser problems are reported as they arrive and turned
 * into a Failure at the end.
 */
#include "services/XmlSaxReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "base/Failure.h"
#include "platform/FileSystem.h"
#include "services/XmlParseErrors.h"

namespace vld {

namespace {

struct ReadState {
    Reporter& messages;
    XmlSaxHandler& handler;
    xmlParserCtxtPtr parser = nullptr;
    // The first exception a handler threw; once it is set, later events are dropped and
    // ReadXmlFile rethrows it.
    std::exception_ptr handlerFailure;
    // Code of the first problem at error level or above; 0 means none has been seen.
    int errorCode = 0;
    std::string errorMessage;
};

ReadState& StateOf(void* userData) {
    return *static_cast<ReadState*>(userData);
}

std::string_view View(const xmlChar* text) {
    // A null pointer gives an empty view.
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Handler failures must not unwind through the C parser: they are kept and the parse is stopped.
template <typename Event>
void Guarded(void* userData, Event&& event) {
    ReadState& state = StateOf(userData);
    // After the first failure the handler gets no further events, even those the parser still
    // delivers before the stop takes effect.
    if (state.handlerFailure) {
        return;
    }
    try {
        event(state.handler);
    } catch (...) {
        state.handlerFailure = std::current_exception();
        // Stopping the parser makes the current xmlParseChunk return, and the read loop then ends
        // on handlerFailure.
        xmlStopParser(state.parser);
    }
}

void OnStartElement(void* userData, const xmlChar* localName, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    std::vector<XmlAttribute> list;
    list.reserve(static_cast<std::size_t>(attributeCount));
    // Each attribute is five pointers: local name, prefix, URI, value start, value end.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        // The value is the span between the start and end pointers and is not null-terminated,
        // hence the explicit length.
        const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                                   static_cast<std::size_t>(attribute[4] - attribute[3]));
        // The name is a view into parser memory, while the value is a decoded copy.
        list.push_back({View(attribute[0]), DecodeSaxAttributeValue(raw)});
    }
    Guarded(userData, [&](XmlSaxHandler& handler) { handler.StartElement(View(localName), list); });
}

void OnEndElement(void* userData, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    Guarded(userData, [&](XmlSaxHandler& handler) { handler.EndElement(View(localName)); });
}

void OnCharacters(void* userData, const xmlChar* text, int length) {
    // One text node may arrive as several chunks, and each chunk is passed on as it comes.
    const std::string_view chunk(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    Guarded(userData, [&](XmlSaxHandler& handler) { handler.Characters(chunk); });
}

void OnError(void* userData, xmlErrorPtr error) {
    ReadState& state = StateOf(userData);
    // Every problem, warnings included, is reported, but only the first one at error level or
    // above is kept for the Failure thrown at the end.
    ReportXmlParseError(state.messages, *error);
    if (error->level >= XML_ERR_ERROR && state.errorCode == 0) {
        state.errorCode = error->code;
        state.errorMessage = error->message ? error->message : "";
        // Only LF is trimmed here, whereas ReportXmlParseError also trims CR.
        while (!state.errorMessage.empty() && state.errorMessage.back() == '\n') {
            state.errorMessage.pop_back();
        }
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The parser keeps a document for the entity declarations of an internal subset even in event mode.
struct ParserFree {
    void operator()(xmlParserCtxt* parser) const {
        xmlFreeDoc(parser->myDoc);
        xmlFreeParserCtxt(parser);
    }
};

}  // namespace

std::string DecodeSaxAttributeValue(std::string_view raw) {
    // Only this exact reference is decoded: "a&#38;b" gives "a&b", while other references such as
    // "&#60;" stay as written.
    constexpr std::string_view ampersand = "&#38;";
    std::string value;
    value.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        if (raw.substr(at, ampersand.size()) == ampersand) {
            value += '&';
            at += ampersand.size();
        } else {
            value += raw[at++];
        }
    }
    return value;
}

void ReadXmlFile(Reporter& messages, const std::string& path, XmlSaxHandler& handler) {
    const std::string resolved = platform::ResolveCase(path);
    // The error message below keeps the path as the caller gave it, not the resolved one.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(resolved.c_str(), "rb"));
    if (!file) {
        throw Failure(53, "File not found: " + path);
    }
    // Only the SAX2 namespace callbacks are set; the magic value makes libxml2 call startElementNs
    // and endElementNs instead of the SAX1 element callbacks.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStartElement;
    sax.endElementNs = OnEndElement;
    sax.characters = OnCharacters;
    // serror receives structured error records for warnings and errors alike.
    sax.serror = OnError;

    ReadState state{messages, handler, nullptr, nullptr, 0, std::string()};
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(
        xmlCreatePushParserCtxt(&sax, &state, nullptr, 0, resolved.c_str()));
    if (!parser) {
        throw Failure(7, "Out of memory");
    }
    // This is set before any chunk is parsed, so Guarded can always stop the parser.
    state.parser = parser.get();
    // NONET forbids network access and HUGE lifts the parser's size limits. Entity substitution
    // and DTD loading are not requested, so attribute values keep "&" as "&#38;".
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_HUGE);

    char buffer[1 << 16];
    std::size_t read = 0;
    // The loop ends after a handler failure or when fread returns 0, which covers both end of file
    // and a read error.
    while (!state.handlerFailure && (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // A non-zero result means a fatal error or a stop, and the remaining bytes are not fed.
        if (xmlParseChunk(parser.get(), buffer, static_cast<int>(read), 0) != 0) {
            break;
        }
    }
    if (!state.handlerFailure) {
        // The terminating call flushes pending input and checks that the document is complete; for
        // example, an unclosed root is found only here.
        xmlParseChunk(parser.get(), nullptr, 0, 1);
    }
    if (state.handlerFailure) {
        // A handler's failure takes precedence over any parse problem.
        std::rethrow_exception(state.handlerFailure);
    }
    // wellFormed also catches a malformed document that produced no error-level record; that case
    // gives code 1 and a generic message.
    if (!parser->wellFormed || state.errorCode != 0) {
        throw Failure(state.errorCode != 0 ? state.errorCode : 1,
                      state.errorMessage.empty() ? "Malformed XML file" : state.errorMessage);
    }
}

}  // namespace vld
