#pragma once

#include <string>
#include <string_view>

namespace vld {

// Builds an indented UTF-8 XML text with CR LF line ends: elements and text content only.
class XmlTextOutput {
  public:
    XmlTextOutput();

    // The root element with the default namespace and further attributes already formed.
    void StartRoot(const char* name, const std::string& attributes);
    void Start(const char* name);
    void End(const char* name);
    void Element(const char* name, std::string_view text);

    std::string& Text() { return text_; }

  private:
    void Indent();
    void Escaped(std::string_view text);

    std::string text_;
    int depth_ = 0;
};

}  // namespace vld
