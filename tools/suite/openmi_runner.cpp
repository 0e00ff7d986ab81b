// The OpenMI runner, started after a successful simulation. It reads the end of the run from the
// OpenMI project file that VldBatch updated and leaves a PI diagnostics file for VldBatch to append.
//
// Switches (the common ones of standin/StandInRun.h):
//   --opr FILE          the OpenMI project file: its runproperties' triggerinvoke becomes the first
//                       diagnostics line, at level 3: "OpenMI run until " + the value
//   --diag-file FILE    the PI diagnostics file to write (TaskRunDiagnosticsFile)
//   --diag-line TEXT    a further line, "LEVEL TEXT" (e.g. "1 Coupled model failed"); may be repeated
//   --return-file FILE, --return-code N, --message TEXT, --crash, --delay-ms N, --count-file FILE,
//   --on-call N, --log FILE, --exit-code N
// Return code 4 when the diagnostics file cannot be written.
#include "base/XmlText.h"
#include "platform/FileSystem.h"
#include "standin/PiDiagnosticsLines.h"
#include "standin/StandInRun.h"

namespace {

std::string TriggerInvoke(const std::string& projectFile) {
    const std::string content = vld::platform::ReadWholeFile(projectFile).value_or("");
    std::size_t end = 0;
    return vld::GetXmlAttributeText(vld::GetXmlElementText(content, "runproperties", 0, end),
                                    "triggerinvoke");
}

}  // namespace

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        std::vector<std::string> lines;
        if (arguments.Has("--opr")) {
            lines.push_back("3 OpenMI run until " + TriggerInvoke(arguments.Value("--opr")));
        }
        if (!vld::suite::WriteRequestedDiagnostics(arguments, lines)) {
            return {4, "Could not write " + arguments.Value("--diag-file")};
        }
        return {};
    });
}
