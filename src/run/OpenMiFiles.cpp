/*
 * Rewrites date attributes inside two XML files by plain text replacement, without an XML parser.
 * Each update reads the whole file and takes the text of one element. It then replaces the old
 * attribute text within that element text, puts the changed element text back into the full
 * content, and writes the file whole. Failures thrown while reading or writing are caught in each
 * update, reported with the routine's name, and turned into false.
 */
#include "run/OpenMiFiles.h"

#include "base/Failure.h"
#include "base/XmlText.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

void Report(AppContext& ctx, const std::string& text, int level) {
    ReportMessage(ctx.Messages, text, MsgBox::Information, "", level, true);
}

void ReportFailure(AppContext& ctx, const std::string& routine) {
    const Failure failure = CurrentFailure();
    Report(ctx,
           "Error in mod_Batch." + routine + ": " + std::to_string(failure.number) + " (" +
               failure.description() + ")",
           Level::Error);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern would be found at every position and never end, so the text is returned
    // unchanged.
    if (from.empty()) {
        return text;
    }
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not matched again. For example, replacing "a" with "ab" in "aXa" gives "abXab".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ElementText(const std::string& text, const std::string& name) {
    // Only the first element of that name is taken, searching from position 0; the end position is
    // not used.
    std::size_t end = 0;
    return GetXmlElementText(text, name, 0, end);
}

std::string ReadContent(const std::string& file) {
    std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content) {
        throw Failure(53, "File not found: " + file);
    }
    return std::move(*content);
}

// The file is replaced whole, so a crash never leaves half of it; it ends with a line break.
void WriteContent(const std::string& file, std::string content) {
    // A missing final line break is added as "\r\n".
    if (!content.ends_with('\n')) {
        content += "\r\n";
    }
    std::string error;
    if (!platform::WriteFileAtomically(file, content, error)) {
        throw Failure(75, "Path/File access error: " + error);
    }
}

std::string DateTimeAttributes(Timestamp t) {
    const std::string text = DefaultDateTimeText(t);  // yyyy-mm-dd hh:nn:ss
    // The date is the first 10 characters and the time starts after the separating space. The
    // spaces around "=" in the time attribute are written as given.
    return "date=\"" + text.substr(0, 10) + "\" time = \"" + text.substr(11) + "\"";
}

}  // namespace

bool updateCtrlKitRuntimeFile(AppContext& ctx, const std::string& file, Timestamp start, Timestamp end) {
    // The check is on the runtime file from the context, not on the file argument; with none given
    // nothing is read or written.
    if (ctx.RtcRuntimeConfigFile.empty()) {
        return true;
    }
    try {
        Report(ctx, "Updating RTC RuntimeFile " + file + " with start and end date.", Level::Debug);
        if (!FileExists(file)) {
            Report(ctx, "Defined RuntimeFile file does not exist: " + file, Level::Error);
            return false;
        }
        const std::string content = ReadContent(file);
        const std::string userDefined = ElementText(content, "userDefined");
        // The pattern is "<startDate " followed by the element's present text, so only that exact
        // tag text is replaced. The change is made within the userDefined text alone.
        std::string updated = ReplaceAll(userDefined, "<startDate " + ElementText(userDefined, "startDate"),
                                         "<startDate " + DateTimeAttributes(start));
        updated = ReplaceAll(updated, "<endDate " + ElementText(userDefined, "endDate"),
                             "<endDate " + DateTimeAttributes(end));
        // Every occurrence of the old userDefined text in the file is replaced by the updated one.
        WriteContent(file, ReplaceAll(content, userDefined, updated));
        Report(ctx, "Updated RTC RuntimeFile succesfully", Level::Debug);
        return true;
    } catch (...) {
        ReportFailure(ctx, "updateCtrlKitRuntimeFile");
        return false;
    }
}

bool updateOpenMiProjectFile(AppContext& ctx, const std::string& file, Timestamp triggerTime) {
    try {
        Report(ctx,
               "Updating OPR file " + file + " with end date (triggerinvoke) " +
                   DefaultDateTimeText(triggerTime),
               Level::Debug);
        if (!FileExists(file)) {
            Report(ctx, "Defined OpenMI *.opr file does not exist: " + file, Level::Error);
            return false;
        }
        const std::string content = ReadContent(file);
        const std::string properties = ElementText(content, "runproperties");
        const std::string attribute = "triggerinvoke=\"";
        const std::string updated =
            ReplaceAll(properties, attribute + GetXmlAttributeText(properties, "triggerinvoke") + "\"",
                       attribute + FormatDateTimeText(triggerTime, ' ') + "\"");
        WriteContent(file, ReplaceAll(content, properties, updated));
        Report(ctx, "Updated OPR file succesfully", Level::Debug);
        return true;
    } catch (...) {
        ReportFailure(ctx, "updateOpenMiProjectFile");
        return false;
    }
}

}  // namespace vld
