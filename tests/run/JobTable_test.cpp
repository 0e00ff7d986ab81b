/*
 * Tests Write_ParameterSettings, which writes a CSV table into the batch's data path. The table
 * lists each job's class value for every sub-parameter and then the modification dates of the
 * files those values name. The fixture has two parameter sets and three jobs, and JobClassIndex
 * picks the class each job uses in each set. The tests check the exact text, the table without
 * file-typed sub-parameters, the errors logged on bad input, and that the current directory is the
 * same afterwards.
 */
#include "run/JobTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/DateTime.h"
#include "platform/FileSystem.h"
#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

using test::Sub;

// Two parameter sets, with one and two sub-parameters, and three jobs; relative names are found from
// the case manager's work directory.
class JobTableTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    JobTableTest() {
        fs::create_directories(dir.path() / "cmtwork");
        fs::create_directories(dir.path() / "case");
        batch.CmtWorkDir = dir.file("cmtwork");
        batch.CaseDir = dir.file("case");
        batch.DataPath = dir.file("runs/flood");
        ParameterSet rain;
        rain.NumberOfClasses = 2;
        rain.SubParameters = {Sub(enmSubParType::rainfallfile, "rain", {"storm.bui", "T10"})};
        ParameterSet flow;
        flow.NumberOfClasses = 2;
        flow.SubParameters = {Sub(enmSubParType::flow_qt_boundary, "B1", {"q1.prn", "gone.prn"}),
                              Sub(enmSubParType::flow_hc_boundary, "B2", {"0.5", "1.25"})};
        batch.Parameters = {rain, flow};
        batch.NumberOfJobs = 3;
        // JobClassIndex has one row per job and one column per parameter set, and each entry is a
        // 1-based class number that picks a value from every sub-parameter of that set.
        batch.JobClassIndex.Recreate(3, 2);
        // For example, job 3 uses class 2 of both sets, which gives the row "3,T10,gone.prn,1.25".
        const int classes[3][2] = {{1, 1}, {2, 1}, {2, 2}};
        for (int job = 1; job <= 3; ++job) {
            batch.JobClassIndex(job, 1) = classes[job - 1][0];
            batch.JobClassIndex(job, 2) = classes[job - 1][1];
        }
    }
    // Formats a file's modification time as the table shows it; the file must exist.
    std::string Date(const std::string& file) {
        return DefaultDateTimeText(*platform::ModificationTime(file));
    }

    BatchDefinition batch;
};

TEST_F(JobTableTest, WritesTheClassValuesAndTheDatesOfTheUsedFiles) {
    // q1.prn is only in the work directory, which is the base for relative names.
    WriteFile(dir.file("cmtwork/q1.prn"), "");
    WriteFile(dir.file("case/storm.bui"), "");  // found in the case under its name
    WriteFile(dir.file("case/T10.BUI"), "");    // a name without extension: the first of that name
    // Remembered so the test can check afterwards that the writer leaves the current directory
    // unchanged.
    const std::string before = fs::current_path().string();

    Write_ParameterSettings(ctx, batch);

    // The table is named after the last folder of the data path: runs/flood gives flood_par.csv.
    EXPECT_EQ(batch.ParInfoFile, dir.file("runs/flood/flood_par.csv"));
    // Each file is dated once, in order of first use going through the rows: storm.bui and q1.prn
    // from job 1, then T10 from job 2, then gone.prn from job 3. The repeated q1.prn is not dated
    // again, and the numeric B2 values are not files.
    EXPECT_EQ(ReadFile(batch.ParInfoFile),
              "Job,rain,B1,B2\r\n1,storm.bui,q1.prn,0.5\r\n2,T10,q1.prn,0.5\r\n3,T10,gone.prn,1.25\r\n\r\n"
              "Date/Time of used files:\r\n"
              "storm.bui," +
                  Date(dir.file("case/storm.bui")) +
                  "\r\n"
                  "q1.prn," +
                  Date(dir.file("cmtwork/q1.prn")) +
                  "\r\n"
                  "T10," +
                  Date(dir.file("case/T10.BUI")) +
                  "\r\n"
                  "gone.prn,File does not exist!\r\n");
    EXPECT_EQ(fs::current_path().string(), before);
}

TEST_F(JobTableTest, WithoutFileTypesTheTableEndsWithTheEmptyLine) {
    // Only the flow set is kept, with only its B2 sub-parameter, so no value names a file.
    batch.Parameters.erase(batch.Parameters.begin());
    batch.Parameters[0].SubParameters.erase(batch.Parameters[0].SubParameters.begin());
    batch.JobClassIndex.Recreate(1, 1);
    batch.JobClassIndex(1, 1) = 2;
    batch.NumberOfJobs = 1;
    // A trailing slash on the data path still gives the file flood_par.csv.
    batch.DataPath += "/";
    Write_ParameterSettings(ctx, batch);
    // With no file-typed values, the dates section is left out and the table ends with the blank
    // line.
    EXPECT_EQ(ReadFile(dir.file("runs/flood/flood_par.csv")), "Job,B2\r\n1,1.25\r\n\r\n");
}

TEST_F(JobTableTest, FailuresAreReportedAndTheDirectoryStays) {
    const std::string before = fs::current_path().string();
    // Set 2 has only two classes, so class 5 is out of range and is logged as error 9.
    batch.JobClassIndex(3, 2) = 5;
    Write_ParameterSettings(ctx, batch);
    EXPECT_EQ(Lines().back(),
              "2 Error 9 (Subscript out of range) in procedure Write_ParameterSettings of Module mod_Batch");

    // A work directory that does not exist is logged as error 76 with its path.
    batch.CmtWorkDir = dir.file("no such folder");
    Write_ParameterSettings(ctx, batch);
    EXPECT_EQ(Lines().back(), "2 Error 76 (Path not found: " + batch.CmtWorkDir +
                                  ") in procedure Write_ParameterSettings of Module mod_Batch");
    EXPECT_EQ(fs::current_path().string(), before);
}

TEST_F(JobTableTest, UnwritableTableIsReported) {
    // A file named runs blocks the data folder, so the table cannot be created; the message begins
    // with the file's path.
    WriteFile(dir.file("runs"), "a file where the folder should be");
    Write_ParameterSettings(ctx, batch);
    const std::string last = Lines().back();
    EXPECT_TRUE(last.starts_with("2 Could not create the file " + batch.ParInfoFile + " ")) << last;
}

}  // namespace
}  // namespace vld
