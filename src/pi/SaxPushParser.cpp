/*
 * Feeds a file to a libxml2 SAX push parser in 256 KiB chunks, and the handler's callbacks receive
 * userData. Stop, called from a callback, sets disableSAX, which ends the reading loop and skips
 * the final terminating chunk.
 */
#include "pi/SaxPushParser.h"

#include <fstream>
#include <new>
#include <vector>

#include "platform/FileSystem.h"

namespace vld {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;

}  // namespace

SaxPushParser::SaxPushParser(xmlSAXHandler& sax, void* userData, const std::string& systemId)
    : context_(xmlCreatePushParserCtxt(&sax, userData, nullptr, 0, systemId.c_str())) {
    if (context_ == nullptr) {
        throw std::bad_alloc();
    }
    // No network access while parsing, and libxml2's size limits lifted for large files.
    xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_HUGE);
}

// Entity declarations make libxml2 keep a document of its own even in SAX mode; it is ours to free.
SaxPushParser::~SaxPushParser() {
    if (context_->myDoc != nullptr) {
        xmlFreeDoc(context_->myDoc);
    }
    xmlFreeParserCtxt(context_);
}

bool SaxPushParser::ParseFile(const std::string& path) {
    std::ifstream file(platform::ResolveCase(path), std::ios::binary);
    if (!file.is_open()) {
        return false;
    }
    std::vector<char> chunk(kChunkBytes);
    while (!context_->disableSAX) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto size = static_cast<int>(file.gcount());
        if (size == 0) {
            break;
        }
        xmlParseChunk(context_, chunk.data(), size, 0);
    }
    if (file.bad()) {
        return false;
    }
    if (!context_->disableSAX) {
        // The terminate flag tells libxml2 the input has ended so it can finish the document.
        xmlParseChunk(context_, nullptr, 0, 1);
    }
    return true;
}

void SaxPushParser::Stop() {
    xmlStopParser(context_);
}

}  // namespace vld
