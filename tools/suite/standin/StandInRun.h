#pragma once

#include <functional>
#include <string>

#include "standin/StandInArguments.h"

namespace vld::suite {

// What a stand-in's own work reports for its return-code file.
struct StandInResult {
    int code = 0;
    std::string message;
};

// The behaviour every stand-in shares towards VldBatch, in this order:
//   --log FILE          append the arguments received as one line (blank-separated, quoted where needed)
//   --pid-file FILE     write this process's id into FILE, so a test can see whether it still runs
//   --parent-file FILE  append the id of the process that started this one as a line, so a test sees
//                       how many processes started the calls
//   --count-file FILE   count this call in FILE; the count is the call number, 1 for the first call
//   --on-call N         the switches marked * act on call N only (needs --count-file); without it, on
//                       every call. So "--count-file n.txt --on-call 2 --crash" crashes job 2 of a batch.
//                       Programs running side by side count one after the other.
//   --on-input FILE     the switches marked * act only when FILE holds the text of "--holding TEXT", or
//                       lacks that of "--lacking TEXT": so a job's input of one class picks that job
//                       ("--on-input ../work/boundary.dat --holding 77.7"), or every other job
//   --crash *           end abnormally at once: nothing written, no return-code file
//   --delay-ms N *      sleep N milliseconds before the work (a slow program)
//   --busy-ms N *       use N milliseconds of processor time before the work (a CPU-bound program)
//   (the program's own work)
//   --skip-work *       leave the work out: nothing written, code 0 (a program that claims a success)
//   --return-code N *   report code N instead of the work's own (910: a large balance error)
//   --message TEXT *    with --return-code: the message after the code
//   --return-file FILE  write the return-code file: the code, and a blank and the message when there is one
//   --exit-code N       the process exit status (default 0; VldBatch reads only the return-code file)
// Returns the exit status.
int RunStandIn(const StandInArguments& arguments, const std::function<StandInResult()>& work);

}  // namespace vld::suite
