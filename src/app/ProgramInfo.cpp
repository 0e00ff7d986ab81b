/*
 * Builds the texts the program prints: the short usage for a command line it cannot use, the full
 * help for --help and the version line for --version. UsageText begins with UsageLine, so the
 * first line of the help is always the same as the short answer. It then adds the other command
 * forms, one row per option and the exit statuses. VersionText takes the version from
 * ProgramVersion and adds the program's name.
 */
#include "app/ProgramInfo.h"

#include "services/ProgramVersion.h"

namespace vld {

std::string UsageLine() {
    // The options sit inside the brackets of program.ini, matching the help text's rule that the
    // ini file comes first when given.
    return "Usage: vldbatch [program.ini [/batch file] [/nodebug] [/post] [/rtcRuntimeConfigfile file] "
           "[--job-timeout seconds] [--resume] [--jobs N]]";
}

std::string UsageText() {
    // Adjacent string literals join into one text at compile time; it follows UsageLine after a
    // line end. The exit-status section describes the cases in which the start routine returns
    // Success, RunFailed and Unusable. A change to those returns needs this text changed with it.
    return UsageLine() + "\n" +
           "       vldbatch --help | -h | /?\n"
           "       vldbatch --version\n"
           "\n"
           "Runs one case of a model project many times with the varied inputs of a batch file. Without\n"
           "/batch it opens its window; with /batch it runs the batch without a window and writes its\n"
           "messages to the diagnostics file named in the program ini.\n"
           "\n"
           "  program.ini                 the program ini file, always first; without it, the ini next to\n"
           "                              the program\n"
           "  /batch file                 run this batch file (.xml or .vbf) without the window\n"
           "  /nodebug, /nodebugmessages  leave the debug lines out of the diagnostics file\n"
           "  /post, /onlypost            run no simulation; only collect the results already there\n"
           "  /rtcRuntimeConfigfile file  the real-time-control runtime file that gets each job's period\n"
           "  --job-timeout seconds       end a replace call or simulation still running after this many\n"
           "                              seconds, with what it started; the job fails\n"
           "  --resume                    go on with an interrupted run of the same batch file: jobs it\n"
           "                              finished are not run again, their values are taken from the\n"
           "                              records beside their store folders (JobNNNNN.values, .done)\n"
           "  --jobs N                    run up to N jobs at once, each in a private copy of the project\n"
           "                              (0: one per processor; default 1, or the ini's Jobs key); the\n"
           "                              saved files are those of a run with one job at a time\n"
           "  --help, -h, /?              show this text\n"
           "  --version                   show the program's version\n"
           "\n"
           "The options are recognised in any letter case. Fatal start errors go to standard error and to\n"
           "vldbatch_error.txt in the directory the program was started in.\n"
           "\n"
           "Exit status:\n"
           "  0  every step succeeded\n"
           "  1  the run failed: a job crashed, the outputs could not be saved or an error line was "
           "written;\n"
           "     also when SIGTERM, SIGINT or SIGHUP ended the run (the running program is ended with it)\n"
           "  2  the command line, the ini file or the batch file cannot be used, the project is in use by\n"
           "     another run, or there is no display for the window\n";
}

// Unlike UsageLine, this text ends with a line end, so it can be printed as it is.
std::string VersionText() {
    return "vldbatch " + ProgramVersion() + "\n";
}

}  // namespace vld
