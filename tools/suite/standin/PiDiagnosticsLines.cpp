/*
 * Turns "LEVEL TEXT" lines into a PI diagnostics file through clsXMLFloxDiagnostics, with a
 * message sink that echoes any prompt to standard error and records it as a failure.
 * WriteRequestedDiagnostics writes only when --diag-file is given, putting the program's own lines
 * first and then each --diag-line in order.
 */
#include "standin/PiDiagnosticsLines.h"

#include <iostream>

#include "base/NumberText.h"
#include "services/Reporter.h"

namespace vld::suite {

namespace {

// A stand-in has no window: what the diagnostics writer would show goes to standard error.
class StandardErrorSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string& prompt, int, const std::string&) override {
        std::cerr << prompt << '\n';
        // Any message shown while writing counts as a failure, so the result is false even after
        // Start succeeded.
        failed = true;
        return Answer::Cancel;
    }
    bool failed = false;
};

}  // namespace

bool WritePiDiagnostics(const std::string& file, const std::vector<std::string>& lines) {
    StandardErrorSink sink;
    Reporter messages(sink);
    clsXMLFloxDiagnostics diagnostics(messages);
    if (!diagnostics.Start(file, true)) {
        return false;
    }
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        // The description is the text after the first blank; a line without a blank gets an empty
        // description.
        diagnostics.AddLine(static_cast<int>(LeadingNumber(line)),
                            blank == std::string::npos ? "" : line.substr(blank + 1), false, false);
    }
    diagnostics.Flush();
    return !sink.failed;
}

bool WriteRequestedDiagnostics(const StandInArguments& arguments, std::vector<std::string> ownLines) {
    if (!arguments.Has("--diag-file")) {
        return true;
    }
    for (std::string& line : arguments.Values("--diag-line")) {
        ownLines.push_back(std::move(line));
    }
    return WritePiDiagnostics(arguments.Value("--diag-file"), ownLines);
}

}  // namespace vld::suite
