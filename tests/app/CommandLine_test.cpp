/*
 * Tests ParseCommandLine against tables of argument lists and expected options. The tables cover
 * the positional ini and batch files, the slash switches, the help and version flags, and the
 * numeric --job-timeout, --jobs and worker values. Each case is labelled in failure output by
 * JoinCommandLine through SCOPED_TRACE, and the quoting of that function is checked last.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

TEST(CommandLineTest, Grammar) {
    struct Case {
        std::vector<std::string> arguments;
        std::string ini, batch, rtc;
        bool batchMode, post, noDebug;
    };
    // The first argument is the ini file whatever it looks like, so a leading /batch becomes the
    // ini and b.xml after it is not taken. An empty argument ends parsing: it drops the /batch
    // that follows it, and when it comes first it drops everything.
    const Case cases[] = {
        {{}, "", "", "", false, false, false},
        {{"p.ini", "/BATCH", "b.xml", "/NoDebug", "/onlypost"}, "p.ini", "b.xml", "", true, true, true},
        {{"p.ini", "/batch"}, "p.ini", "", "", true, false, false},
        {{"/batch", "b.xml"}, "/batch", "", "", false, false, false},
        {{"p.ini", "/rtcRuntimeConfigfile", "/batch", "x"}, "p.ini", "", "/batch", false, false, false},
        {{"p.ini", "/nodebugmessages", "", "/batch", "b.xml"}, "p.ini", "", "", false, false, true},
        {{"p.ini", "/unknown", "/Post"}, "p.ini", "", "", false, true, false},
        {{"", "/batch", "b.xml"}, "", "", "", false, false, false},
    };
    // /rtcRuntimeConfigfile takes the next argument as its file even when that is /batch, so that
    // case is not in batch mode. /batch with no file still sets batch mode. Switches match
    // regardless of case, /unknown is skipped, and both /nodebugmessages and /NoDebug set the
    // no-debug flag.
    for (const Case& c : cases) {
        const CommandLineOptions options = ParseCommandLine(c.arguments);
        SCOPED_TRACE(JoinCommandLine(c.arguments));
        EXPECT_EQ(options.ProgramIniFile, c.ini);
        EXPECT_EQ(options.BatchFile, c.batch);
        EXPECT_EQ(options.RtcRuntimeConfigFile, c.rtc);
        EXPECT_EQ(options.BatchMode, c.batchMode);
        EXPECT_EQ(options.PostMode, c.post);
        EXPECT_EQ(options.NoDebugOption, c.noDebug);
    }
}

TEST(CommandLineTest, HelpAndVersionInAnyPlace) {
    struct Case {
        std::vector<std::string> arguments;
        bool help, version;
    };
    // Help and version are found anywhere, even after an empty argument, but only as --help, -h,
    // /? and --version; -H, --Help, /help and -v set neither flag.
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"/?"}, true, false},
        {{"--version"}, false, true},
        {{"p.ini", "/batch", "b.xml", "", "-h"}, true, false},
        {{"p.ini", "--version", "--help"}, true, true},
        {{"p.ini", "/batch", "b.xml", "-H", "--Help", "/help", "-v"}, false, false},
    };
    for (const Case& c : cases) {
        const CommandLineOptions options = ParseCommandLine(c.arguments);
        SCOPED_TRACE(JoinCommandLine(c.arguments));
        EXPECT_EQ(options.Help, c.help);
        EXPECT_EQ(options.Version, c.version);
    }
}

TEST(CommandLineTest, JobTimeoutTakesWholeSecondsAboveZero) {
    struct Case {
        std::vector<std::string> values;  // after "--job-timeout"; none when the option ends the line
        int seconds;
        bool usable;
    };
    // Only a plain decimal above zero that fits is taken. Zero, a sign, a fraction, a suffix, a
    // blank, overflow, or a missing or empty value leaves 0 and sets UsageError.
    const Case cases[] = {
        {{"2"}, 2, true},   {{"86400"}, 86400, true}, {{"0"}, 0, false},
        {{"-3"}, 0, false}, {{"1.5"}, 0, false},      {{"2s"}, 0, false},
        {{" 2"}, 0, false}, {{"abc"}, 0, false},      {{"99999999999"}, 0, false},
        {{}, 0, false},     {{""}, 0, false},
    };
    for (const Case& c : cases) {
        // The mixed-case spelling --Job-Timeout shows that long options match regardless of case;
        // the batch file before it is still kept.
        std::vector<std::string> arguments{"p.ini", "/batch", "b.xml", "--Job-Timeout"};
        arguments.insert(arguments.end(), c.values.begin(), c.values.end());
        SCOPED_TRACE(JoinCommandLine(arguments));
        const CommandLineOptions options = ParseCommandLine(arguments);
        EXPECT_EQ(options.JobTimeoutSeconds, c.seconds);
        EXPECT_EQ(options.UsageError.empty(), c.usable) << options.UsageError;
        EXPECT_EQ(options.BatchFile, "b.xml");
    }
    EXPECT_EQ(ParseCommandLine({"p.ini", "/batch", "b.xml"}).JobTimeoutSeconds, 0);
}

TEST(CommandLineTest, JobsTakeAWholeNumberFromZero) {
    struct Case {
        std::vector<std::string> values;  // after "--jobs"
        int jobs;
    };
    // -1 stands both for a bad value, which also sets UsageError, and for an absent option; 0 is
    // accepted.
    const Case cases[] = {
        {{"2"}, 2},    {{"0"}, 0},    {{"16"}, 16}, {{"-1"}, -1},
        {{"two"}, -1}, {{"1.5"}, -1}, {{""}, -1},   {{}, -1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"p.ini", "/batch", "b.xml", "--JOBS"};
        arguments.insert(arguments.end(), c.values.begin(), c.values.end());
        SCOPED_TRACE(JoinCommandLine(arguments));
        const CommandLineOptions options = ParseCommandLine(arguments);
        EXPECT_EQ(options.Jobs, c.jobs);
        EXPECT_EQ(options.UsageError.empty(), c.jobs >= 0) << options.UsageError;
    }
    EXPECT_EQ(ParseCommandLine({"p.ini", "/batch", "b.xml"}).Jobs, -1);  // the ini's key decides
    // The worker options take the next argument as the channel number and the folder.
    const CommandLineOptions worker =
        ParseCommandLine({"p.ini", "/batch", "b.xml", "--worker-channel", "3", "--worker-folder", "w/1"});
    EXPECT_EQ(worker.WorkerChannel, 3);
    EXPECT_EQ(worker.WorkerFolder, "w/1");
}

TEST(CommandLineTest, JoinQuotesArgumentsWithBlanks) {
    // An argument containing a blank, and an empty argument, are put in double quotes; the rest
    // are joined unchanged with single spaces.
    EXPECT_EQ(JoinCommandLine({"a.ini", "/batch", "my batch.xml", ""}), "a.ini /batch \"my batch.xml\" \"\"");
}

}  // namespace
}  // namespace vld
