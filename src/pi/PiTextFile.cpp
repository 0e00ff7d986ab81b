/*
 * Writes PI export files as text lines into a ReplacingFile opened when the object is built.
 * StartDocument writes the prologue, Line appends each line, and Commit puts the file in its
 * path's place. Every failure throws Failure 75 naming the path.
 */
#include "pi/PiTextFile.h"

#include "base/Failure.h"
#include "base/XmlText.h"
#include "platform/ReplacingFile.h"
#include "services/FileUtilities.h"
#include "services/PiNamespace.h"

namespace vld {

std::vector<std::pair<std::string, std::string>> PiExportRootAttributes(const std::string& piNamespace,
                                                                        const char* schemaFile) {
    // The schema location pairs the namespace with its schema file, separated by a blank, as the
    // attribute requires.
    return {{"xsi:schemaLocation", piNamespace + " " + kPiSchemaBase + schemaFile},
            {"version", "1.2"},
            {"xmlns", piNamespace},
            {"xmlns:xsi", kXmlSchemaInstance}};
}

// Folders are created first so the file can be built beside its path; the platform's reason is
// added to any failure.
PiTextFile::PiTextFile(Reporter& messages, const std::string& path) : path_(path) {
    CreatePathForFile(messages, path);
    std::string reason;
    file_ = platform::ReplacingFile::Create(path, reason);
    if (!file_) {
        throw Failure(75, "Path/File access error: " + path + " (" + reason + ")");
    }
}

// Defaulted here, where ReplacingFile is complete, as the header's unique_ptr to a declared-only
// type requires.
PiTextFile::~PiTextFile() = default;

void PiTextFile::StartDocument(const char* root, const std::string& piNamespace, const char* schemaFile,
                               const std::string& geoDatum, const std::string& timeZone) {
    Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    std::string start = std::string("<") + root;
    for (const auto& [name, value] : PiExportRootAttributes(piNamespace, schemaFile)) {
        // Attribute names are fixed; only the values are escaped.
        start += " " + name + "=\"" + EscapeXmlText(value) + "\"";
    }
    Line(start + ">");
    Line("  <geoDatum>" + EscapeXmlText(geoDatum) + "</geoDatum>");
    if (!timeZone.empty()) {
        Line("  <timeZone>" + EscapeXmlText(timeZone) + "</timeZone>");
    }
}

void PiTextFile::Line(std::string_view text) {
    // The newline is a separate write, and a failure of either throws.
    if (!file_->Write(text.data(), text.size()) || !file_->Write("\n", 1)) {
        throw Failure(75, "Path/File access error: " + path_);
    }
}

void PiTextFile::Commit() {
    std::string reason;
    // Until this call the file's path is left as it was.
    if (!file_->Commit(reason)) {
        throw Failure(75, "Path/File access error: " + path_ + " (" + reason + ")");
    }
}

}  // namespace vld
