#pragma once

#include <string>

#include "base/Failure.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

// The failure being handled, for use inside a catch (...) block at a routine's boundary: a Failure as
// thrown, an allocation failure as 7 "Out of memory", any other exception as 5 with its text.
Failure CurrentFailure();

// "Error " + number + " (" + description + ") in procedure " + procedure.
std::string ProcedureErrorText(const Failure& failure, const std::string& procedure);

// Runs body; a failure inside is reported as prefix + its description + CR LF + "Operation Cancelled"
// (exclamation icon, empty title) at the given level. True when body ran through.
template <typename Body>
bool RunReported(Reporter& messages, const std::string& prefix, int level, Body body) {
    try {
        body();
        return true;
    } catch (...) {
        ReportMessage(messages, prefix + CurrentFailure().description() + "\r\nOperation Cancelled",
                      MsgBox::Exclamation, "", level, true);
        return false;
    }
}

}  // namespace vld
