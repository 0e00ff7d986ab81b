#include "batch/schema/XmlTextOutput.h"

#include "base/TextEncoding.h"

namespace vld {

XmlTextOutput::XmlTextOutput() : text_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") {}

void XmlTextOutput::Indent() {
    text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void XmlTextOutput::StartRoot(const char* name, const std::string& attributes) {
    text_.append("<").append(name).append(" ").append(attributes).append(">\r\n");
    ++depth_;
}

void XmlTextOutput::Start(const char* name) {
    Indent();
    text_.append("<").append(name).append(">\r\n");
    ++depth_;
}

void XmlTextOutput::End(const char* name) {
    --depth_;
    Indent();
    text_.append("</").append(name).append(">\r\n");
}

void XmlTextOutput::Element(const char* name, std::string_view text) {
    Indent();
    text_.append("<").append(name).append(">");
    Escaped(text);
    text_.append("</").append(name).append(">\r\n");
}

// Markup characters become references and a CR is kept as a reference, so the text reads back as it
// was; what XML 1.0 cannot hold in any form is replaced as ToXmlText does.
void XmlTextOutput::Escaped(std::string_view text) {
    for (const char c : ToXmlText(text)) {
        switch (c) {
            case '&':
                text_.append("&amp;");
                break;
            case '<':
                text_.append("&lt;");
                break;
            case '>':
                text_.append("&gt;");
                break;
            case '\r':
                text_.append("&#13;");
                break;
            default:
                text_ += c;
        }
    }
}

}  // namespace vld
