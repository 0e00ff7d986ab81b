/*
 * Wraps libxml2's xmlTextWriter around an output buffer whose write callback writes into a
 * ReplacingFile, which the caller keeps owning. Structured calls go straight to the writer. Raw
 * elements collect in raw_ and are flushed before any structured call, so the order in the file is
 * kept. depth_ counts the open elements, for the indentation of raw lines and for EndDocument.
 */
#include "pi/PiXmlWriter.h"

#include <new>

#include "base/Failure.h"
#include "base/TextEncoding.h"
#include "platform/ReplacingFile.h"

namespace vld {

namespace {

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

int WriteToFile(void* file, const char* data, int size) {
    // -1 tells libxml2 that the write failed, and the next writer call returns a negative result
    // for Check to throw on.
    return static_cast<platform::ReplacingFile*>(file)->Write(data, static_cast<std::size_t>(size)) ? size
                                                                                                    : -1;
}

// Closing the buffer must not close the file, which the caller still commits.
int LeaveOpen(void*) {
    return 0;
}

constexpr const char* kIndent = "  ";
// Raw lines are handed on in batches of about 64 KiB, so memory stays bounded while calls stay
// few.
constexpr std::size_t kRawChunk = 64 * 1024;

}  // namespace

PiXmlWriter::PiXmlWriter(platform::ReplacingFile& file) {
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(WriteToFile, LeaveOpen, &file, nullptr);
    if (output == nullptr) {
        throw std::bad_alloc();
    }
    writer_ = xmlNewTextWriter(output);
    if (writer_ == nullptr) {
        // The writer did not take the buffer, so it is freed here.
        xmlOutputBufferClose(output);
        throw std::bad_alloc();
    }
    Check(xmlTextWriterSetIndent(writer_, 1));
    Check(xmlTextWriterSetIndentString(writer_, Xml(kIndent)));
}

PiXmlWriter::~PiXmlWriter() {
    xmlFreeTextWriter(writer_);
}

void PiXmlWriter::Check(int result) const {
    if (result < 0) {
        throw Failure(75, "Path/File access error");
    }
}

void PiXmlWriter::StartDocument() {
    Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", "yes"));
}

void PiXmlWriter::StartElement(const char* name) {
    // Pending raw lines go out before the tag, keeping the document in order.
    FlushRaw();
    Check(xmlTextWriterStartElement(writer_, Xml(name)));
    for (const auto& [attribute, value] : Attributes) {
        Check(xmlTextWriterWriteAttribute(writer_, Xml(attribute.c_str()), Xml(ToXmlText(value).c_str())));
    }
    ++depth_;
}

void PiXmlWriter::EndElement() {
    FlushRaw();
    // libxml2 indents its own end tags, but not after raw text, so the loop supplies the indent
    // for the current depth.
    --depth_;
    if (rawLast_) {
        // After raw content the writer does not indent the end tag itself.
        rawLast_ = false;
        for (int level = 0; level < depth_; ++level) {
            Check(xmlTextWriterWriteRaw(writer_, Xml(kIndent)));
        }
    }
    Check(xmlTextWriterEndElement(writer_));
}

void PiXmlWriter::WriteSimpleElement(const char* name, const std::string& text, bool clearAttributes) {
    if (clearAttributes) {
        Attributes.clear();
    }
    StartElement(name);
    if (!text.empty()) {
        Check(xmlTextWriterWriteString(writer_, Xml(ToXmlText(text).c_str())));
    }
    EndElement();
}

void PiXmlWriter::WriteRawElement(std::string_view element) {
    for (int level = 0; level < depth_; ++level) {
        raw_ += kIndent;
    }
    // Each raw element takes its own line, indented to the depth of the open elements.
    raw_.append(element).push_back('\n');
    rawLast_ = true;
    if (raw_.size() >= kRawChunk) {
        FlushRaw();
    }
}

void PiXmlWriter::FlushRaw() {
    if (!raw_.empty()) {
        // raw_ is flushed once it reaches kRawChunk, so its size stays small enough for the int
        // length.
        Check(xmlTextWriterWriteRawLen(writer_, Xml(raw_.data()), static_cast<int>(raw_.size())));
        raw_.clear();
    }
}

void PiXmlWriter::EndDocument() {
    // Open elements are closed in order, innermost first.
    while (depth_ > 0) {
        EndElement();
    }
    Check(xmlTextWriterEndDocument(writer_));
    // The flush pushes buffered text through WriteToFile, so a failed write throws here, before
    // the caller commits the file.
    Check(xmlTextWriterFlush(writer_));
}

}  // namespace vld
