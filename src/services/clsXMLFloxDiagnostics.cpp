#include "services/clsXMLFloxDiagnostics.h"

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
        if (ToLowerAscii(localName) != "line") {
            return;
        }
        // Other programs put the attributes in any order and add their own (eventCode): only the
        // names count.
        const int level = static_cast<int>(LeadingNumber(AttributeValue(attributes, "level")));
        const std::string description = AttributeValue(attributes, "description");
        errorsFound_ = errorsFound_ || level == Level::Error;
        target_.AddLine(level, description, false, false);
    }

  private:
    clsXMLFloxDiagnostics& target_;
    bool& errorsFound_;
};

}  // namespace

bool clsXMLFloxDiagnostics::Start(const std::string& fileName, bool clearMessages) {
    try {
        fileName_ = ResolveRelativePath(fileName);
        if (!CreatePath(messages_, SplitPath(fileName_).directory)) {
            messages_.Sink->ShowMessageBox(
                "It is not possible to open the defined diagnostics file, the defined path does not exist: " +
                    fileName_,
                MsgBox::Critical, messages_.ProgramTitle);
            return false;
        }
        started_ = true;
        if (clearMessages) {
            lines_.clear();
            lineElements_.clear();
        }
        return true;
    } catch (const std::exception& failure) {
        ShowFailure("Start", 5, failure.what());
        return false;
    }
}

void clsXMLFloxDiagnostics::AddLine(int mDiagLevel, const std::string& strMessage, bool FlushFile,
                                    bool AddTimeInfo) {
    messages_.ErrorReported = messages_.ErrorReported || mDiagLevel == Level::Error;
    if (!started_ || fileName_.empty() || (mDiagLevel == Level::Debug && noDebugMessages)) {
        return;
    }
    if (lines_.size() == lines_.capacity()) {
        lines_.reserve(lines_.size() + 100);  // storage grows by 100 lines at a time
    }
    lines_.push_back({mDiagLevel, AddTimeInfo ? messages_.ExecutableName + " " +
                                                    DefaultDateTimeText(LocalNow()) + " : " + strMessage
                                              : strMessage});
    // Each line is escaped once, as it arrives: a flush, which rewrites the whole file, then only copies.
    lineElements_ += "  <line level=\"" + std::to_string(mDiagLevel) + "\" description=\"" +
                     EscapeXmlText(lines_.back().text) + "\"/>\r\n";
    if (FlushFile) {
        Flush();
    }
}

void clsXMLFloxDiagnostics::Flush() {
    if (fileName_.empty()) {
        return;
    }
    const std::string start =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + "<Diag xmlns=\"" +
        EscapeXmlText(messages_.PiNamespace) + "\" xmlns:xsi=\"" + std::string(kXmlSchemaInstance) +
        "\" xsi:schemaLocation=\"" + EscapeXmlText(messages_.PiNamespace) + " " + kPiSchemaBase +
        "pi_diag.xsd\" version=\"1.2\">\r\n";
    std::string error;
    if (!platform::WriteFileAtomically(fileName_, {start, lineElements_, "</Diag>\r\n"}, error)) {
        ShowFailure("Flush", 75, error);
    }
}

void clsXMLFloxDiagnostics::AppendFile(const std::string& DiagXmlFile, bool& ErrorsFoundInDiagFile) {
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
    messages_.ErrorReported = true;
    messages_.Sink->ShowMessageBox("Error " + std::to_string(number) + " (" + description +
                                       ") in procedure clsXMLFloxDiagnostics." + operation,
                                   MsgBox::Critical, messages_.ProgramTitle);
}

}  // namespace vld
