/*
 * Tests CheckRtnCodeOnLargeBalanceError. With logLargeBalanceErrorAsWarning set, it clears the
 * balance return codes of a shell task to 0 and logs their message as a warning; without the
 * option it changes nothing. Each case gives the option, the code and message before and after,
 * and the exact lines logged.
 */
#include "run/LargeBalanceError.h"

#include <gtest/gtest.h>

#include "run/RunTestSupport.h"
#include "services/ShellTask.h"

namespace vld {
namespace {

// The option is logged as 0 when off and -1 when on.
const std::string kOptionOff = "4 Option [General]logLargeBalanceErrorAsWarning=0";
const std::string kOptionOn = "4 Option [General]logLargeBalanceErrorAsWarning=-1";
const std::string kSuppressed =
    "4 Option [General]logLargeBalanceErrorAsWarning is TRUE, which means that all large balance errors are "
    "suppressed and only logged as warning.";

TEST(LargeBalanceErrorTest, OnlyBalanceCodesBecomeWarningsAndOnlyWithTheOption) {
    struct Case {
        bool option;
        int code;
        std::string message;
        int codeAfter;
        std::string messageAfter;
        std::vector<std::string> lines;
    };
    // With the option on, codes 910 and 102 become 0, and 910 with an empty message gets a default
    // text. 102's message is logged with one trailing space in place of its CR LF. Codes 1 and 0
    // pass unchanged.
    const Case cases[] = {
        {false, 910, "", 910, "", {kOptionOff}},
        {true,
         910,
         "",
         0,
         "Large balance error in model",
         {kOptionOn, kSuppressed, "2 Large balance error in model"}},
        {true, 102, "Balance 12%\r\n", 0, "Balance 12%\r\n", {kOptionOn, kSuppressed, "2 Balance 12% "}},
        {true, 1, "", 1, "", {kOptionOn, kSuppressed}},
        {true, 0, "", 0, "", {kOptionOn, kSuppressed}},
    };
    for (const Case& c : cases) {
        test::CommandLineContext run;
        run.ctx.Settings.logLargeBalanceErrorAsWarning = c.option;
        ShellTask task;
        task.ReturnCode = c.code;
        task.ReturnMessage = c.message;
        // The check returns true in every case, whether or not it changed the code.
        EXPECT_TRUE(CheckRtnCodeOnLargeBalanceError(run.ctx, task));
        EXPECT_EQ(task.ReturnCode, c.codeAfter) << c.code;
        EXPECT_EQ(task.ReturnMessage, c.messageAfter) << c.code;
        EXPECT_EQ(run.Lines(), c.lines) << c.code;
    }
}

}  // namespace
}  // namespace vld
