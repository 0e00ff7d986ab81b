/*
 * Tests ids too long for the result file. ResultFileObject cuts them in the file and keeps them
 * whole in a companion file next to it, with extension hia. The companion is INI-like text with
 * [Long Locations] and [Long Parameters] sections keyed by 1-based position. Reading uses the
 * whole ids when the companion is there and the cut ones when it is not. Writing again with short
 * ids removes the companion.
 */
#include "results/LongIdCompanion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "results/ResultFileObject.h"
#include "results/SampleResults.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using test::TempDir;

const std::string kLongLocation = "Reach 12 / km 3.250 (downstream of weir)";
const std::string kLongParameter = "Discharge through the structure";

class LongIdCompanionTest : public ::testing::Test {
  protected:
    TempDir dir;
    // The companion sits next to the result file, differing only in extension.
    std::string path = dir.file("calcpnt.his");
    std::string companion = dir.file("calcpnt.hia");
    ResultFileObject results;
};

TEST_F(LongIdCompanionTest, LongIdsAreCutInTheFileAndKeptWholeBesideIt) {
    ResultData data = test::SampleResults(3, 2, 2);
    // Only the entries at index 1 are long, so the companion holds one "2=" entry in each section.
    data.locations[1] = kLongLocation;
    data.parameters[1] = kLongParameter;
    ASSERT_EQ(results.PutData(path, data, {}), 0);

    EXPECT_EQ(test::ReadFile(companion), "[Long Locations]\r\n2=" + kLongLocation +
                                             "\r\n[Long Parameters]\r\n2=" + kLongParameter + "\r\n");
    // Only the first 20 characters of the location are in the file, directly followed by the byte
    // shown.
    EXPECT_NE(test::ReadFile(path).find(kLongLocation.substr(0, 20) + "\x03"), std::string::npos);
    ResultData back;
    // Selecting by the whole ids finds them. The single selected location and parameter come back
    // at position 1, matching position 2 of the written data.
    ASSERT_EQ(results.GetData(path, {{kLongLocation}, {kLongParameter}, {}}, back), 0);
    EXPECT_EQ(back.locations, std::vector<std::string>{kLongLocation});
    EXPECT_EQ(back.parameters, std::vector<std::string>{kLongParameter});
    EXPECT_EQ(back.values.at(1, 1, 2), data.values.at(2, 2, 2));

    std::filesystem::remove(companion);
    ASSERT_EQ(results.GetAllData(path, back), 0);
    // With no companion, the file's 20 characters "Reach 12 / km 3.250 " are read back with their
    // trailing blank dropped.
    EXPECT_EQ(back.locations[1], "Reach 12 / km 3.250");  // the blank that ends the cut is padding
}

TEST_F(LongIdCompanionTest, ShortIdsRemoveTheCompanionOfAnEarlierFile) {
    ResultData data = test::SampleResults(2, 1, 1);
    data.locations[0] = kLongLocation;
    ASSERT_EQ(results.PutData(path, data, {}), 0);
    ASSERT_TRUE(std::filesystem::exists(companion));
    // Rewriting with short ids deletes the old companion, so it cannot relabel the new file.
    ASSERT_EQ(results.PutData(path, test::SampleResults(2, 1, 1), {}), 0);
    EXPECT_FALSE(std::filesystem::exists(companion));
}

TEST_F(LongIdCompanionTest, HandWrittenCompanionIsAppliedWhereItFits) {
    ASSERT_EQ(results.PutData(path, test::SampleResults(2, 2, 1), {}), 0);
    // Section names match in any letter case, and keys and values are trimmed. The first entry for
    // a key wins, so "second entry" is dropped. Keys out of range (0, 9) or not numeric (x),
    // [Other] and ";" lines are ignored, and LF line ends are accepted.
    test::WriteFile(companion,
                    "; notes\n[long parameters]\n 1 = Whole name one \n1=second entry\n9=beyond\nx=bad\n"
                    "[Other]\n2=elsewhere\n[Long Locations]\n0=zero\n2=Whole location two\n");
    ResultData back;
    ASSERT_EQ(results.GetAllData(path, back), 0);
    EXPECT_EQ(back.parameters, (std::vector<std::string>{"Whole name one", "par 2"}));
    EXPECT_EQ(back.locations, (std::vector<std::string>{"loc 1", "Whole location two"}));
}

TEST(LongIdCompanionPath, ReplacesTheLastExtensionOfTheFileName) {
    // Only the file name's extension is replaced, by lowercase hia; a dot in a folder name does
    // not count, and a name without one gets the extension added.
    EXPECT_EQ(LongIdCompanionPath("/work/calcpnt.his"), "/work/calcpnt.hia");
    EXPECT_EQ(LongIdCompanionPath("C:\\case.1\\a.b.HIS"), "C:\\case.1\\a.b.hia");
    EXPECT_EQ(LongIdCompanionPath("/case.1/results"), "/case.1/results.hia");
}

}  // namespace
}  // namespace vld
