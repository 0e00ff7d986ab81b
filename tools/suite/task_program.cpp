// A task program of the pre- and post-processing activities: it moves files about as told and leaves a
// PI diagnostics file whose lines VldBatch appends to its own (an error line makes the task fail).
//
// Switches, done in this order (and the common ones of standin/StandInRun.h):
//   --touch FILE        create FILE empty (may be repeated)
//   --copy-from FILE    copy FILE to the file of the --copy-to at the same position (may be repeated)
//   --copy-to FILE
//   --diag-file FILE    the PI diagnostics file to write (TaskRunDiagnosticsFile)
//   --diag-line TEXT    a line, "LEVEL TEXT" (e.g. "1 Input series missing"); may be repeated
//   --exit-code N       the exit status
//   --return-file FILE, --return-code N, --message TEXT, --crash, --delay-ms N, --count-file FILE,
//   --on-call N, --log FILE
// Return code 4 when a file cannot be touched, copied or written.
#include <fstream>

#include "platform/FileSystem.h"
#include "standin/PiDiagnosticsLines.h"
#include "standin/StandInRun.h"

namespace {

using vld::platform::ResolveCase;

std::string MoveFilesAbout(const vld::suite::StandInArguments& arguments) {
    for (const std::string& file : arguments.Values("--touch")) {
        if (!std::ofstream(ResolveCase(file), std::ios::binary | std::ios::app)) {
            return "Could not touch " + file;
        }
    }
    const std::vector<std::string> from = arguments.Values("--copy-from");
    const std::vector<std::string> to = arguments.Values("--copy-to");
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        std::string error;
        if (!vld::platform::CopyFileOverwrite(from[i], to[i], error)) {
            return "Could not copy " + from[i] + " to " + to[i] + ": " + error;
        }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        if (const std::string error = MoveFilesAbout(arguments); !error.empty()) {
            return {4, error};
        }
        if (!vld::suite::WriteRequestedDiagnostics(arguments, {})) {
            return {4, "Could not write " + arguments.Value("--diag-file")};
        }
        return {};
    });
}
