/*
 * Turns a recorded termination signal into a critical, flushed error message that names the
 * signal; when TerminationSignal gives zero, nothing is reported.
 */
#include "services/TerminationReport.h"

#include "platform/TerminationSignals.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

void ReportTerminationSignal(Reporter& messages) {
    if (const int signal = platform::TerminationSignal()) {
        ReportMessage(
            messages,
            "The program was ended by " + platform::SignalName(signal) + "; the run is not complete.",
            MsgBox::Critical, "", Level::Error, true);
    }
}

}  // namespace vld
