// The case manager's replace call: run before every simulation to take over the files a job changed.
// The stand-in checks that the case description it would read is there, in the current directory.
//
// Switches (the common ones of standin/StandInRun.h):
//   --case-desc FILE    the case description to check (default "casedesc.cmt"); missing: code 2
//   --return-file FILE  the return-code file, as named by CmtVervangCallRtnFile
//   --log FILE          append the command line to FILE, one line per call
//   --return-code N, --message TEXT, --crash, --delay-ms N, --count-file FILE, --on-call N, --exit-code N
#include "platform/FileSystem.h"
#include "standin/StandInRun.h"

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        const std::string description = arguments.Value("--case-desc", "casedesc.cmt");
        if (!vld::platform::IsRegularFile(vld::platform::ResolveCase(description))) {
            return {2, "Case description not found: " + description};
        }
        return {};
    });
}
