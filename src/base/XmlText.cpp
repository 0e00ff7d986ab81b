#include "base/XmlText.h"

#include <algorithm>

namespace vld {

std::string GetXmlElementText(const std::string& text, const std::string& name, std::size_t start,
                              std::size_t& end) {
    end = std::string::npos;
    const std::string endTag = "</" + name + ">";
    std::string marker = "<" + name + ">";
    std::size_t found = text.find(marker, start);
    bool withAttributes = false;
    if (found == std::string::npos) {
        marker = "<" + name + " ";
        found = text.find(marker, start);
        withAttributes = true;
    }
    if (found == std::string::npos) {
        return "";
    }
    const std::size_t contentStart = found + marker.size();
    std::size_t close = text.find(endTag, contentStart);
    if (withAttributes) {
        // An element closed by "/>" gives its attribute text. The nearer of "/>" and the end tag ends
        // it, so a later element's "/>" does not swallow this one's content.
        close = std::min(close, text.find("/>", contentStart));
    }
    if (close == std::string::npos) {
        return "";
    }
    end = close;
    return text.substr(contentStart, close - contentStart);
}

std::string GetXmlAttributeText(const std::string& attributes, const std::string& name) {
    const std::string marker = name + "=\"";
    const std::size_t found = attributes.find(marker);
    if (found == std::string::npos) {
        return "";
    }
    const std::size_t valueStart = found + marker.size();
    const std::size_t close = attributes.find('"', valueStart);
    return close == std::string::npos ? "" : attributes.substr(valueStart, close - valueStart);
}

}  // namespace vld
