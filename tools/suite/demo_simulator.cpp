// The suite's simulation program, as a small real model: started in the case manager's work directory,
// it reads the job's network, boundaries, laterals and rainfall through the case description there,
// computes hourly water levels and discharges, and writes "calcpnt.his" and "reachseg.his" (what it
// reads and writes: demosim/DemoSimulation.h). Its return code: 0, or 2 when the model cannot be built,
// 3 when a result file cannot be written.
//
// Switches (all optional; the common ones of standin/StandInRun.h):
//   --return-file FILE  the return-code file, as named by SimulateCallRtnFile
//   --crash             end abnormally before writing anything (no results, no return-code file)
//   --skip-work         return 0 without running the model: no result file is written
//   --return-code N     run the model, then report N (910: a large balance error) ...
//   --message TEXT      ... with this message after the code
//   --delay-ms N        a slow model: wait N milliseconds first
//   --count-file FILE   count the runs in FILE, and with
//   --on-call N         let the switches above act on run N only: "--count-file runs.txt --on-call 2 --crash"
//                       crashes job 2 of a batch
//   --on-input FILE     let them act only when FILE holds the text of "--holding TEXT" (or lacks that
//                       of "--lacking TEXT"): "--on-input ../work/boundary.dat --holding 77.7 --crash"
//   --log FILE          append the command line to FILE
//   --pid-file FILE     write the process id into FILE
//   --exit-code N       the process exit status (not read by VldBatch)
//   --record FILE       append a line of what the run used (demosim/RunRecord.h) to FILE
// Other arguments (the window's "/ParentHWND 123 /STOP_ON_ALL_ERRORS") are accepted and ignored.
#include "demosim/DemoSimulation.h"
#include "demosim/RunRecord.h"

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&arguments] {
        if (arguments.Has("--record")) {
            vld::demosim::AppendRunRecord(arguments.Value("--record"));
        }
        return vld::demosim::RunDemoSimulation();
    });
}
