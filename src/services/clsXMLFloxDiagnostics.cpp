/*
 * Keeps the diagnostics of a run as lines in memory and mirrors them in an XML file whose root is
 * closed after every write. AddLine escapes each new line into newElements_. Flush replaces the
 * closing tag at the recorded size with those elements plus the tag, or else falls back to
 * WriteWhole. WriteWhole rewrites the file from all the lines and records its size. Start or
 * MoveTo must come first; before that, lines are dropped. AppendFile feeds another diagnostics
 * file through the SAX reader into AddLine, and failures are shown in a message box and raise the
 * reporter's error flag.
 */
#include "services/clsXMLFloxDiagnostics.h"

#include <utility>

#include "base/DateTime.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/XmlText.h"
#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/PiNamespace.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"
#include "services/XmlSaxReader.h"

namespace vld {

namespace {

// The value of the attribute of that name, whatever its letter case; empty when it is absent.
std::string AttributeValue(const std::vector<XmlAttribute>& attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        if (EqualsIgnoreCase(attribute.localName, name)) {
            return attribute.value;
        }
    }
    return {};
}

// Collects the line elements of another diagnostics file into a diagnostics object.
class DiagLineCollector : public XmlSaxHandler {
  public:
    DiagLineCollector(clsXMLFloxDiagnostics& target, bool& errorsFound)
        : target_(target), errorsFound_(errorsFound) {}

    void StartElement(std::string_view localName, const std::vector<XmlAttribute>& attributes) override {
        // Element names compare without case, so <Line> and <LINE> count too; every other element,
        // the root included, is ignored.
        if (ToLowerAscii(localName) != "line") {
            return;
        }
        // Other programs put the attributes in any order and add their own (eventCode): only the
        // names count.
        const int level = static_cast<int>(LeadingNumber(AttributeValue(attributes, "level")));
        const std::string description = AttributeValue(attributes, "description");
        // The flag only ever rises, and AddLine below also raises the reporter's error flag for
        // such a line.
        errorsFound_ = errorsFound_ || level == Level::Error;
        // Copied lines get no new time stamp and are not flushed one by one.
        target_.AddLine(level, description, false, false);
    }

  private:
    clsXMLFloxDiagnostics& target_;
    bool& errorsFound_;
};

// The file always ends with these bytes, and Flush overwrites exactly them.
constexpr std::string_view kEndTag = "</Diag>\r\n";

std::string LineElement(const clsXMLFloxDiagnostics::Line& line) {
    // The text is escaped for use in an attribute value, while the level is written as a plain
    // number.
    return "  <line level=\"" + std::to_string(line.level) + "\" description=\"" + EscapeXmlText(line.text) +
           "\"/>\r\n";
}

}  // namespace

bool clsXMLFloxDiagnostics::Start(const std::string& fileName, bool clearMessages) {
    try {
        fileName_ = ResolveRelativePath(fileName);
        if (!PrepareFolder(fileName_)) {
            return false;
        }
        // A size of 0 makes the next flush write the file whole, replacing whatever is at that
        // name.
        started_ = true;
        fileSize_ = 0;
        // Without clearMessages, lines kept from before go into the new file at its first flush.
        if (clearMessages) {
            lines_.clear();
            newElements_.clear();
        }
        return true;
    } catch (const std::exception& failure) {
        ShowFailure("Start", 5, failure.what());
        return false;
    }
}

bool clsXMLFloxDiagnostics::MoveTo(const std::string& fileName) {
    try {
        const std::string target = ResolveRelativePath(fileName);
        if (!PrepareFolder(target)) {
            return false;
        }
        // The new name and size are set first because WriteWhole writes to fileName_; on failure
        // both are put back so the current file stays in use.
        const std::string previous = std::exchange(fileName_, target);
        const std::uint64_t previousSize = std::exchange(fileSize_, 0);
        // The lines are written to the new file here, not left for a later flush.
        if (!WriteWhole()) {
            fileName_ = previous;
            fileSize_ = previousSize;
            return false;
        }
        started_ = true;
        // Resolved names are compared so that a move to the same file, spelled in a different
        // case, does not delete the file just written.
        if (platform::ResolveCase(previous) != platform::ResolveCase(target)) {
            platform::RemoveFile(previous);  // exactly this file: the name is not a pattern
        }
        return true;
    } catch (const std::exception& failure) {
        ShowFailure("Start", 5, failure.what());
        return false;
    }
}

bool clsXMLFloxDiagnostics::PrepareFolder(const std::string& fileName) {
    if (CreatePath(messages_, SplitPath(fileName).directory)) {
        return true;
    }
    messages_.Sink->ShowMessageBox(
        "It is not possible to open the defined diagnostics file, the defined path does not exist: " +
            fileName,
        MsgBox::Critical, messages_.ProgramTitle);
    return false;
}

void clsXMLFloxDiagnostics::AddLine(int mDiagLevel, const std::string& strMessage, bool FlushFile,
                                    bool AddTimeInfo) {
    // The reporter's error flag is raised even for a line that is dropped below.
    messages_.ErrorReported = messages_.ErrorReported || mDiagLevel == Level::Error;
    // Lines are dropped before Start, when there is no file name, and at debug level when
    // noDebugMessages is set.
    if (!started_ || fileName_.empty() || (mDiagLevel == Level::Debug && noDebugMessages)) {
        return;
    }
    // With time info the text becomes "<executable> <local time> : <message>".
    lines_.push_back({mDiagLevel, AddTimeInfo ? messages_.ExecutableName + " " +
                                                    DefaultDateTimeText(LocalNow()) + " : " + strMessage
                                              : strMessage});
    // Each line is escaped once, as it arrives: a flush then only copies it into the file.
    newElements_ += LineElement(lines_.back());
    if (FlushFile) {
        Flush();
    }
}

void clsXMLFloxDiagnostics::Flush() {
    if (fileName_.empty()) {
        return;
    }
    // The new lines go over the closing tag, which follows them again. A file that is gone or is not
    // as the last flush left it is written whole.
    std::string appended = newElements_;
    appended += kEndTag;
    // ReplaceTail gets the recorded size and the expected tail; if it fails, the file is written
    // whole. For example, a 500-byte file plus 100 bytes of new elements becomes 600 bytes, since
    // the tag is replaced by itself.
    if (fileSize_ > 0 && platform::ReplaceTail(fileName_, fileSize_, kEndTag, appended)) {
        fileSize_ += newElements_.size();
        newElements_.clear();
        return;
    }
    // The fallback rewrites from lines_, which already hold the new lines.
    WriteWhole();
}

bool clsXMLFloxDiagnostics::WriteWhole() {
    const std::string folder = SplitPath(fileName_).directory;
    // A folder removed during the run is made again, and a warning line recording this is added to
    // lines_ before the loop below, so this write includes it.
    if (!folder.empty() && !platform::IsDirectory(folder)) {
        std::string error;
        if (!CreateMissingLevels(folder, error)) {
            ShowFailure("Flush", 76, error);
            return false;
        }
        AddLine(Level::Warning, "The folder of the diagnostics file was removed and is made again: " + folder,
                false, true);
    }
    std::string elements;
    for (const Line& line : lines_) {
        elements += LineElement(line);
    }
    const std::string start = StartTag();
    std::string error;
    // On failure, newElements_ and fileSize_ stay as they were.
    if (!platform::WriteFileAtomically(fileName_, {start, elements, kEndTag}, error)) {
        ShowFailure("Flush", 75, error);
        return false;
    }
    // The recorded size is the exact byte count written, which the next Flush hands to
    // ReplaceTail.
    fileSize_ = start.size() + elements.size() + kEndTag.size();
    newElements_.clear();
    return true;
}

std::string clsXMLFloxDiagnostics::StartTag() const {
    // The namespace is escaped because it goes into attribute values.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") +
           "<Diag xmlns=\"" + EscapeXmlText(messages_.PiNamespace) + "\" xmlns:xsi=\"" +
           std::string(kXmlSchemaInstance) + "\" xsi:schemaLocation=\"" +
           EscapeXmlText(messages_.PiNamespace) + " " + kPiSchemaBase + "pi_diag.xsd\" version=\"1.2\">\r\n";
}

void clsXMLFloxDiagnostics::AppendFile(const std::string& DiagXmlFile, bool& ErrorsFoundInDiagFile) {
    // The flag is reset first, so it reflects only this file's error lines.
    ErrorsFoundInDiagFile = false;
    DiagLineCollector collector(*this, ErrorsFoundInDiagFile);
    try {
        ReadXmlFile(messages_, DiagXmlFile, collector);
    } catch (const Failure& failure) {
        ReportMessage(messages_,
                      "Error " + std::to_string(failure.number) + " (" + failure.description() +
                          ") in procedure AppendFile of Class Module clsXMLFloxDiagnostics",
                      MsgBox::Information, "", Level::Error, true);
    }
}

void clsXMLFloxDiagnostics::ShowFailure(const std::string& operation, int number,
                                        const std::string& description) {
    // The reporter's error flag is raised before the box is shown.
    messages_.ErrorReported = true;
    messages_.Sink->ShowMessageBox("Error " + std::to_string(number) + " (" + description +
                                       ") in procedure clsXMLFloxDiagnostics." + operation,
                                   MsgBox::Critical, messages_.ProgramTitle);
}

}  // namespace vld
