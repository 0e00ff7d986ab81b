/*
 * Tests two updaters. updateCtrlKitRuntimeFile writes a run's start and end into the userDefined
 * block of an RTC runtime configuration file. updateOpenMiProjectFile writes the end into the
 * triggerinvoke attribute of an OpenMI .opr file. Both log before and after their update and
 * return false with a message when the named file is missing.
 */
#include "run/OpenMiFiles.h"

#include <gtest/gtest.h>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

class OpenMiFilesTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    // Nonzero minutes and seconds show that every field of the time is written.
    Timestamp start = MakeTimestamp({2012, 3, 4, 5, 6, 7});
    Timestamp end = MakeTimestamp({2012, 3, 5, 18, 0, 0});
};

TEST_F(OpenMiFilesTest, RuntimeFileGetsThePeriodInsideUserDefinedOnly) {
    ctx.RtcRuntimeConfigFile = "rtc.xml";
    WriteFile(
        dir.file("rtc.xml"),
        "<rtcRuntimeConfig>\r\n  <period>\r\n    <startDate date=\"2000-01-01\" time=\"00:00:00\"/>\r\n"
        "  </period>\r\n  <userDefined>\r\n    <startDate date=\"2000-01-01\" time=\"00:00:00\"/>\r\n"
        "    <endDate date=\"2000-01-02\" time=\"00:00:00\"/>\r\n  </userDefined>\r\n</rtcRuntimeConfig>");
    // Only the dates inside userDefined change; the period block keeps its old date. The rewritten
    // lines use "time = " and the file gains a final CR LF.
    EXPECT_TRUE(updateCtrlKitRuntimeFile(ctx, "rtc.xml", start, end));
    EXPECT_EQ(ReadFile(dir.file("rtc.xml")),
              "<rtcRuntimeConfig>\r\n  <period>\r\n    <startDate date=\"2000-01-01\" time=\"00:00:00\"/>\r\n"
              "  </period>\r\n  <userDefined>\r\n    <startDate date=\"2012-03-04\" time = \"05:06:07\"/>\r\n"
              "    <endDate date=\"2012-03-05\" time = \"18:00:00\"/>\r\n  "
              "</userDefined>\r\n</rtcRuntimeConfig>\r\n");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"4 Updating RTC RuntimeFile rtc.xml with start and end date.",
                                        "4 Updated RTC RuntimeFile succesfully"}));
}

TEST_F(OpenMiFilesTest, RuntimeFileOnlyWhenGivenAndPresent) {
    // An empty name counts as nothing to do: it succeeds and logs nothing.
    EXPECT_TRUE(updateCtrlKitRuntimeFile(ctx, "", start, end));
    EXPECT_TRUE(Lines().empty());
    ctx.RtcRuntimeConfigFile = "missing.xml";
    // A file that is named but missing fails with a level 1 message.
    EXPECT_FALSE(updateCtrlKitRuntimeFile(ctx, "missing.xml", start, end));
    EXPECT_EQ(Lines().back(), "1 Defined RuntimeFile file does not exist: missing.xml");
}

TEST_F(OpenMiFilesTest, ProjectFileGetsTheEndAsTriggerTime) {
    WriteFile(dir.file("model.opr"),
              "<opr>\n<runproperties invoketrigger=\"x\" triggerinvoke=\"2000/01/01 00:00:00\" "
              "logfile=\"a\"/>\n</opr>\n");
    // triggerinvoke takes the end with slashes in the date, while the log shows dashes; other
    // attributes are untouched.
    EXPECT_TRUE(updateOpenMiProjectFile(ctx, "model.opr", end));
    EXPECT_EQ(ReadFile(dir.file("model.opr")),
              "<opr>\n<runproperties invoketrigger=\"x\" triggerinvoke=\"2012/03/05 18:00:00\" "
              "logfile=\"a\"/>\n</opr>\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "4 Updating OPR file model.opr with end date (triggerinvoke) 2012-03-05 18:00:00",
                           "4 Updated OPR file succesfully"}));

    // A missing project file fails the same way.
    EXPECT_FALSE(updateOpenMiProjectFile(ctx, "none.opr", end));
    EXPECT_EQ(Lines().back(), "1 Defined OpenMI *.opr file does not exist: none.opr");
}

}  // namespace
}  // namespace vld
