// The OpenMI runner, started after a successful simulation. It reads the end of the run from the
// OpenMI project file that VldBatch updated and leaves a PI diagnostics file for VldBatch to append.
//
// Switches (the common ones of standin/StandInRun.h):
//   --opr FILE          the OpenMI project file: its runproperties' triggerinvoke becomes the first
//                       diagnostics line, at level 3: "OpenMI run until " + the value
//   --rtc-runtime FILE  the real-time-control runtime file: the period of its userDefined startDate and
//                       endDate becomes a diagnostics line at level 3, "RTC runtime from " + start +
//                       " to " + end (as yyyy-mm-dd hh:nn:ss); a file that cannot be read gives a level-1
//                       line instead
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

// The value of name in an attribute text, blanks around the "=" allowed (VldBatch writes time = "...").
std::string AttributeValue(const std::string& attributes, const std::string& name) {
    std::size_t at = attributes.find(name);
    while (at != std::string::npos) {
        std::size_t pos = attributes.find_first_not_of(' ', at + name.size());
        if (pos != std::string::npos && attributes[pos] == '=') {
            const std::size_t open = attributes.find('"', pos);
            const std::size_t close = open == std::string::npos ? open : attributes.find('"', open + 1);
            return close == std::string::npos ? "" : attributes.substr(open + 1, close - open - 1);
        }
        at = attributes.find(name, at + 1);
    }
    return "";
}

std::string RtcRuntimeLine(const std::string& runtimeFile) {
    const std::optional<std::string> content = vld::platform::ReadWholeFile(runtimeFile);
    if (!content) {
        return "1 RTC runtime file cannot be read: " + runtimeFile;
    }
    std::size_t end = 0;
    const std::string userDefined = vld::GetXmlElementText(*content, "userDefined", 0, end);
    const auto moment = [&](const std::string& element) {
        const std::string attributes = vld::GetXmlElementText(userDefined, element, 0, end);
        return AttributeValue(attributes, "date") + " " + AttributeValue(attributes, "time");
    };
    return "3 RTC runtime from " + moment("startDate") + " to " + moment("endDate");
}

}  // namespace

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        std::vector<std::string> lines;
        if (arguments.Has("--opr")) {
            lines.push_back("3 OpenMI run until " + TriggerInvoke(arguments.Value("--opr")));
        }
        if (arguments.Has("--rtc-runtime")) {
            lines.push_back(RtcRuntimeLine(arguments.Value("--rtc-runtime")));
        }
        if (!vld::suite::WriteRequestedDiagnostics(arguments, lines)) {
            return {4, "Could not write " + arguments.Value("--diag-file")};
        }
        return {};
    });
}
