#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vld {

namespace platform {
class ReplacingFile;
}

struct Reporter;

// The root attributes of the PI export files, in their order: the schema location (the namespace, a
// blank and schemaFile under the PI schema base), version 1.2, the namespace and the schema-instance
// namespace.
std::vector<std::pair<std::string, std::string>> PiExportRootAttributes(const std::string& piNamespace,
                                                                        const char* schemaFile);

// A PI file written as text lines, or streamed by another writer. The caller escapes what it puts into
// elements and attributes (EscapeXmlText). The file is built under a temporary name beside its path, missing
// folders created first, and takes the path's place only at Commit: a failure leaves neither half a file nor
// a changed earlier one. A failed write throws Failure 75.
class PiTextFile {
  public:
    PiTextFile(Reporter& messages, const std::string& path);
    ~PiTextFile();
    PiTextFile(const PiTextFile&) = delete;
    PiTextFile& operator=(const PiTextFile&) = delete;

    // The XML declaration, the root start tag with PiExportRootAttributes on one line, the geoDatum and,
    // when the time zone is not empty, the timeZone.
    void StartDocument(const char* root, const std::string& piNamespace, const char* schemaFile,
                       const std::string& geoDatum, const std::string& timeZone);
    void Line(std::string_view text);
    void Commit();
    // The file under construction, for a writer that streams into it (PiXmlWriter).
    platform::ReplacingFile& Stream() { return *file_; }

  private:
    std::string path_;
    std::unique_ptr<platform::ReplacingFile> file_;
};

}  // namespace vld
