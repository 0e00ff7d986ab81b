/*
 * Tests WriteVeldoPrnFile, which writes result data as a text file with lines ending in CR LF. In
 * one mode it writes the first parameter for every location, one line per time. In the other it
 * writes every parameter of the first location. A file that cannot be created is reported in a
 * message box. The fixture starts from 2×2×2 sample data with two values changed.
 */
#include "results/VeldoPrnFile.h"

#include <gtest/gtest.h>

#include "results/SampleResults.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class VeldoPrnFile : public ::testing::Test {
  protected:
    // Members are initialized before the constructor body runs, so data already holds the sample
    // values when they are overwritten here.
    VeldoPrnFile() {
        data.values.at(2, 1, 1) = -999.99f;
        data.values.at(1, 2, 2) = 0.5f;
    }
    test::RecordingSink sink;
    Reporter messages{sink};
    test::TempDir dir;
    ResultData data = test::SampleResults(2, 2, 2);
};

TEST_F(VeldoPrnFile, ByParameterHoldsTheFirstParameterOfEachLocation) {
    // An older, longer file at the same path is fully replaced, and none of its text remains.
    test::WriteFile(dir.file("out.prn"), "an older and longer file");
    ASSERT_TRUE(WriteVeldoPrnFile(messages, dir.file("out.prn"), data, true));
    // Sample values: location 1, parameter 1, time 1 is 1001.25. The entry set to −999.99 is
    // written as is.
    EXPECT_EQ(test::ReadFile(dir.file("out.prn")),
              "* Parameter: par 1, Locations:loc 1 loc 2 \r\n"
              "2024/03/01;00:00:00 1001.25 -999.99 \r\n"
              "2024/03/01;01:00:00 1001.5 2001.5 \r\n");
}

TEST_F(VeldoPrnFile, ByLocationHoldsTheParametersOfTheFirstLocation) {
    ASSERT_TRUE(WriteVeldoPrnFile(messages, dir.file("out.prn"), data, false));
    // In this mode the time is quoted and each line ends in " <". The 0.5 set in the fixture is
    // written as ".5".
    EXPECT_EQ(test::ReadFile(dir.file("out.prn")),
              "* Location: loc 1, Parameters:par 1 par 2 \r\n"
              "'2024/03/01;00:00:00' 1001.25 1002.25  <\r\n"
              "'2024/03/01;01:00:00' 1001.5 .5  <\r\n");
}

TEST_F(VeldoPrnFile, UnwritableFileIsReported) {
    EXPECT_FALSE(WriteVeldoPrnFile(messages, dir.file("missing folder/out.prn"), data, true));
    ASSERT_EQ(sink.boxes.size(), 1u);
    // Only the start and end of the prompt are checked. The text in between comes from the system
    // error.
    EXPECT_EQ(sink.boxes[0].prompt.rfind("Error while WriteVeldoPrnFile: Path/File access error: ", 0), 0u);
    EXPECT_TRUE(sink.boxes[0].prompt.ends_with("\r\nOperation cancelled"));
    EXPECT_EQ(sink.boxes[0].title, "Error:");
}

}  // namespace
}  // namespace vld
