#include "pi/PiXmlWriter.h"

#include <new>

#include "app/Failure.h"
#include "platform/ReplacingFile.h"

namespace vld {

namespace {

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

int WriteToFile(void* file, const char* data, int size) {
    return static_cast<platform::ReplacingFile*>(file)->Write(data, static_cast<std::size_t>(size)) ? size
                                                                                                    : -1;
}

int LeaveOpen(void*) {
    return 0;
}

}  // namespace

PiXmlWriter::PiXmlWriter(platform::ReplacingFile& file) {
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(WriteToFile, LeaveOpen, &file, nullptr);
    if (output == nullptr) {
        throw std::bad_alloc();
    }
    writer_ = xmlNewTextWriter(output);
    if (writer_ == nullptr) {
        xmlOutputBufferClose(output);
        throw std::bad_alloc();
    }
    Check(xmlTextWriterSetIndent(writer_, 1));
    Check(xmlTextWriterSetIndentString(writer_, Xml("  ")));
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
    Check(xmlTextWriterStartElement(writer_, Xml(name)));
    for (const auto& [attribute, value] : Attributes) {
        Check(xmlTextWriterWriteAttribute(writer_, Xml(attribute.c_str()), Xml(value.c_str())));
    }
}

void PiXmlWriter::EndElement() {
    Check(xmlTextWriterEndElement(writer_));
}

void PiXmlWriter::WriteSimpleElement(const char* name, const std::string& text, bool clearAttributes) {
    if (clearAttributes) {
        Attributes.clear();
    }
    StartElement(name);
    if (!text.empty()) {
        Check(xmlTextWriterWriteString(writer_, Xml(text.c_str())));
    }
    EndElement();
}

void PiXmlWriter::EndDocument() {
    Check(xmlTextWriterEndDocument(writer_));
    Check(xmlTextWriterFlush(writer_));
}

}  // namespace vld
