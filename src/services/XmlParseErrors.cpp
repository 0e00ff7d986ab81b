/*
 * Formats libxml2 parse problems as multi-line report text and sends it through ReportMessage.
 * ReportXmlParseError maps the parser's error level to a problem kind and builds the text with
 * XmlParseErrorText.
 */
#include "services/XmlParseErrors.h"

#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

std::string XmlParseErrorText(XmlProblemKind kind, const std::string& message, const std::string& systemId,
                              const std::string& publicId, int line, int column, int code) {
    // The kind changes only the label before the code, and any kind other than Error and
    // FatalError is labelled as a warning.
    const char* codeLabel = kind == XmlProblemKind::Error        ? " ErrorCode = "
                            : kind == XmlProblemKind::FatalError ? " FatalErrorCode = "
                                                                 : " WarningCode = ";
    return message + "\r\n File = '" + systemId + "',\r\n publicId = '" + publicId +
           "',\r\n lineNumber = " + std::to_string(line) + ",\r\n columnNumber = " + std::to_string(column) +
           ",\r\n" + codeLabel + std::to_string(code);
}

void ReportXmlParseError(Reporter& messages, const xmlError& error) {
    // A level below error, including none, is reported as a warning.
    const XmlProblemKind kind = error.level == XML_ERR_FATAL   ? XmlProblemKind::FatalError
                                : error.level == XML_ERR_ERROR ? XmlProblemKind::Error
                                                               : XmlProblemKind::Warning;
    // Trailing CR and LF are removed so the message does not carry a line break in front of the
    // separators added below.
    std::string message = error.message ? error.message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    // In libxml2's error record int2 holds the column, and the public id is always passed empty.
    ReportMessage(messages,
                  XmlParseErrorText(kind, message, error.file ? error.file : "", "", error.line, error.int2,
                                    error.code),
                  MsgBox::Information, "", Level::Info, true);
}

}  // namespace vld
