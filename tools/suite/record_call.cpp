// A viewer or map tool that only records how it was called: each call appends its arguments as one line
// to the log file, so a test reads the command lines VldBatch built.
//
// Switches (the common ones of standin/StandInRun.h):
//   --log FILE          the log (required to record anything); the arguments after it are recorded too
//   --return-file FILE, --return-code N, --message TEXT, --crash, --delay-ms N, --count-file FILE,
//   --on-call N, --exit-code N
#include "standin/StandInRun.h"

int main(int argc, char** argv) {
    return vld::suite::RunStandIn(vld::suite::StandInArguments(argc, argv),
                                  [] { return vld::suite::StandInResult{}; });
}
