/*
 * Checks LoadProgramSettings, which reads the program's ini file into single values and two
 * numbered lists. Each list is sized by a count key whose value is rounded and capped at 1000,
 * with a message box when it is cut. IniBoolean and IniCount turn the ini text into a flag and a
 * count.
 */
#include "services/ProgramSettings.h"

#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class ProgramSettingsTest : public ::testing::Test {
  protected:
    test::RecordingSink sink;
    Reporter messages{sink};
    test::TempDir dir;
};

TEST_F(ProgramSettingsTest, DefaultsWhenKeysAreAbsent) {
    test::WriteFile(dir.file("p.ini"), "[General]\r\n");
    const ProgramSettings settings = LoadProgramSettings(messages, dir.file("p.ini"));
    // An absent key gives these defaults; StoreWorkDirFilesExt alone has a non-empty one, *.*.
    EXPECT_EQ(settings.SimulateCall, "");
    EXPECT_FALSE(settings.logLargeBalanceErrorAsWarning);
    EXPECT_EQ(settings.StoreWorkDirFilesExt, "*.*");
    EXPECT_EQ(settings.UserIniFile, "");  // the default file does not exist here
    EXPECT_TRUE(settings.OutputOptions.empty());
    EXPECT_TRUE(settings.OutputFunctions.empty());
}

TEST_F(ProgramSettingsTest, ValuesListsAndUserIni) {
    test::WriteFile(dir.file("options.ini"), "[VLDBatch RecentFiles]\r\n");
    test::WriteFile(dir.file("p.ini"),
                    "[General]\r\nSimulateCall=sim.exe case\r\nlogLargeBalanceErrorAsWarning=-1\r\n"
                    "UserIniFile=" +
                        dir.file("options.ini") +
                        "\r\n[Output Options]\r\nNrOfOptions=2.4\r\n1 File=calcpnt.his\r\n"
                        "1 Module=Flow\r\n1 Description=Water levels\r\n"
                        "[Output Functions]\r\nNrOfFunctions=1\r\n1 FunctionIdx=4003\r\n"
                        "1 Description=Maximum\r\n");
    const ProgramSettings settings = LoadProgramSettings(messages, dir.file("p.ini"));
    EXPECT_EQ(settings.SimulateCall, "sim.exe case");
    // -1 reads as true, as IniBoolean below shows.
    EXPECT_TRUE(settings.logLargeBalanceErrorAsWarning);
    // UserIniFile keeps the path because options.ini exists.
    EXPECT_EQ(settings.UserIniFile, dir.file("options.ini"));
    // NrOfOptions=2.4 gives two entries; entry 2 has no keys in the file and so has an empty File.
    ASSERT_EQ(settings.OutputOptions.size(), 2u);
    EXPECT_EQ(settings.OutputOptions[0].File, "calcpnt.his");
    EXPECT_EQ(settings.OutputOptions[0].Description, "Water levels");
    EXPECT_EQ(settings.OutputOptions[1].File, "");
    ASSERT_EQ(settings.OutputFunctions.size(), 1u);
    EXPECT_EQ(settings.OutputFunctions[0].FunctionIdx, 4003);
    EXPECT_TRUE(sink.boxes.empty());
}

// A count of billions would have the start read the ini file billions of times.
TEST_F(ProgramSettingsTest, ListCountsBeyondTheMostAreCutWithAMessage) {
    test::WriteFile(dir.file("p.ini"),
                    "[Output Options]\nNrOfOptions=2000000000\n1 File=calcpnt.his\n"
                    "[Output Functions]\nNrOfFunctions=1001\n1 FunctionIdx=4001\n");
    const ProgramSettings settings = LoadProgramSettings(messages, dir.file("p.ini"));
    // Two billion is cut to 1000, and so is 1001.
    ASSERT_EQ(settings.OutputOptions.size(), 1000u);
    EXPECT_EQ(settings.OutputOptions[0].File, "calcpnt.his");
    ASSERT_EQ(settings.OutputFunctions.size(), 1000u);
    EXPECT_EQ(settings.OutputFunctions[0].FunctionIdx, 4001);
    // Entry 1000 has no FunctionIdx in the file and reads as -999.
    EXPECT_EQ(settings.OutputFunctions[999].FunctionIdx, -999);
    // One box per list names the key, its value, the section and the file.
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "NrOfOptions=2000000000 in section [Output Options] of " + dir.file("p.ini") +
                      " is more than 1000; only the first 1000 entries are read.",
                  "NrOfFunctions=1001 in section [Output Functions] of " + dir.file("p.ini") +
                      " is more than 1000; only the first 1000 entries are read."}));
}

TEST_F(ProgramSettingsTest, IniBooleansAndCounts) {
    EXPECT_TRUE(IniBoolean("-1"));
    // Any leading number other than 0 is true: 2 yes reads as 2.
    EXPECT_TRUE(IniBoolean("2 yes"));
    EXPECT_FALSE(IniBoolean("0"));
    EXPECT_FALSE(IniBoolean("true"));  // no leading number counts as 0
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(IniCount("2.5"), 2);
    EXPECT_EQ(IniCount("3.5"), 4);
    EXPECT_EQ(IniCount(""), 0);
    EXPECT_EQ(IniCount("2147483647"), 2147483647);
    // A value outside the int range, of either sign, gives 0, while the largest int is kept.
    EXPECT_EQ(IniCount("1e300"), 0);
    EXPECT_EQ(IniCount("-1e300"), 0);
}

}  // namespace
}  // namespace vld
