// Layer services: the core services: messages (MessageSink, Reporter, ReportMessage), the diagnostics
// writer, ini access and program settings, the runner of outside programs, the event-driven XML read and
// the file operations that report. It uses base and platform.

#pragma once

#include <memory>
#include <string>

#include "services/MessageSink.h"
#include "services/PiNamespace.h"
#include "services/clsXMLFloxDiagnostics.h"

namespace vld {

// Where the program's messages go: message boxes through the sink in the window (or before the
// diagnostics file exists), the diagnostics file in command-line mode. Every routine that reports takes
// this, and only this, of the program's state.
struct Reporter {
    explicit Reporter(MessageSink& sink) : Sink(&sink) {}
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    bool BatchMode = false;  // command-line mode: messages go to the diagnostics file
    bool QuietRun = false;   // no message boxes
    // A level-1 message was reported, or the diagnostics file itself failed: the program must not end
    // as if everything succeeded.
    bool ErrorReported = false;
    std::string ProgramTitle = "VldBatch";
    std::string ExecutableName = "vldbatch";
    MessageSink* Sink;  // not owned
    std::unique_ptr<clsXMLFloxDiagnostics> Diagnostics;
    // The namespace of the diagnostics file, whichever diagnostics object writes it (ReadPiNamespace).
    std::string PiNamespace = kPiNamespace;
};

}  // namespace vld
