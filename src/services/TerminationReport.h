#pragma once

namespace vld {

struct Reporter;

// A run ended by a termination signal is not complete, whatever it managed before: once one came, an
// error line says so.
void ReportTerminationSignal(Reporter& messages);

}  // namespace vld
