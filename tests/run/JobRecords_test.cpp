/*
 * Tests the job record store, which writes one job's collected outputs and its simulated period
 * under the batch's data path and reads them back. The fixture builds a three-job batch whose jobs
 * 1 and 2 hold values. The tests write records, check Find against the batch hash, load them into
 * a fresh batch and compare it with the original. They also damage the values file to check that
 * Load refuses it and changes nothing. A last test checks that the batch file hash follows the
 * file's bytes.
 */
#include "run/JobRecords.h"

#include <gtest/gtest.h>

#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "run/OutputStorage.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// A batch of three jobs with a series output, a statistic and a deleted output; jobs 1 and 2 collected.
class JobRecordsTest : public ::testing::Test {
  protected:
    JobRecordsTest() {
        batch.DataPath = dir.path().string();
        batch.NumberOfJobs = 3;
        // Load must restore this first result time, as checked against the fresh batch after
        // loading.
        batch.FirstResultTime = 7200;
        batch.Outputs.resize(3);
        OutputDefinition& series = batch.Outputs[0];
        series.OutputFile = dir.file("N2 level.prn");
        series.OutputHisFile = dir.file("N2 level.his");
        OutputDefinition& peak = batch.Outputs[1];
        peak.OutputFunctionIdx = 4003;
        for (int job = 1; job <= 2; ++job) {
            PrepareJobRow(series, 3, job, {3600, 7200, 10800});
            series.Values(job, 1) = 1.1f * static_cast<float>(job);
            // The missing-value marker must also come back unchanged.
            series.Values(job, 2) = -999.99f;
            // Six significant digits would print this value as 0.1 and read back a different
            // float, so the bit-for-bit comparison catches any loss of precision in the written
            // text.
            series.Values(job, 3) = 0.1f + 3e-7f;
            PrepareJobRow(peak, 3, job, {3600, 7200});
            peak.Values(job, 1) = 12.5f * static_cast<float>(job);
        }
        // The fresh batch marks the same output as deleted, so both batches keep the same output
        // count.
        batch.Outputs[2].Deleted = true;
    }

    test::TempDir dir;
    BatchDefinition batch;
};

TEST_F(JobRecordsTest, WrittenRecordLoadsIntoAFreshBatchExactly) {
    std::string error;
    const JobRecord::SimulatedPeriod rainPeriod{-3600, 1234567890};
    // Job 1 has no simulated period and job 2 has one with a negative start, so both forms of the
    // optional value are written and read back.
    ASSERT_TRUE(JobRecord::Write(batch, 1, "0123456789abcdef", std::nullopt, error)) << error;
    ASSERT_TRUE(JobRecord::Write(batch, 2, "0123456789abcdef", rainPeriod, error)) << error;
    EXPECT_EQ(JobRecord::Find(batch.DataPath, 2, "0123456789abcdef"), JobRecord::State::Present);
    // The same job under another hash is reported as OtherBatch, so a record written for another
    // batch file is not taken as present.
    EXPECT_EQ(JobRecord::Find(batch.DataPath, 2, "fedcba9876543210"), JobRecord::State::OtherBatch);
    EXPECT_EQ(JobRecord::Find(batch.DataPath, 3, "0123456789abcdef"), JobRecord::State::Absent);

    // The fresh batch gets only the shape of the outputs: no values, times, file names or first
    // result time, so everything compared below must come from the records.
    BatchDefinition fresh;
    fresh.DataPath = batch.DataPath;
    fresh.NumberOfJobs = 3;
    fresh.Outputs.resize(3);
    fresh.Outputs[1].OutputFunctionIdx = 4003;
    fresh.Outputs[2].Deleted = true;
    std::optional<JobRecord::SimulatedPeriod> period;
    ASSERT_TRUE(JobRecord::Load(fresh, 1, period));
    EXPECT_EQ(period, std::nullopt);
    ASSERT_TRUE(JobRecord::Load(fresh, 2, period));
    EXPECT_EQ(period, rainPeriod);
    EXPECT_EQ(fresh.FirstResultTime, batch.FirstResultTime);
    EXPECT_EQ(fresh.Outputs, batch.Outputs);  // values bit for bit, times and file names

    // After Remove, the record is gone for any hash.
    JobRecord::Remove(batch.DataPath, 2);
    EXPECT_EQ(JobRecord::Find(batch.DataPath, 2, "0123456789abcdef"), JobRecord::State::Absent);
}

// A values file that does not read leaves the batch as it was: the job is run again.
TEST_F(JobRecordsTest, BrokenValuesFileIsNotLoaded) {
    std::string error;
    ASSERT_TRUE(JobRecord::Write(batch, 1, "h", JobRecord::SimulatedPeriod{0, 3600}, error)) << error;
    // Job 1's values are kept in a file named after its default store directory with ".values"
    // appended.
    const std::string file = DefaultStoreDir(batch.DataPath, 1) + ".values";
    const std::string good = test::ReadFile(file);
    // Replaces the first occurrence of `from` in the good text, so each `from` string must occur
    // in it.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // Covers an empty file, truncations, a wrong job number, a period with too few or too many
    // numbers, a time count that disagrees with the times listed, a value that is not a number, a
    // wrong output count and trailing text.
    const std::string broken[] = {
        "",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 4),
        replaced("job 1", "job 2"),
        replaced("period 0 3600", "period 0"),
        replaced("period 0 3600", "period 0 3600 7200"),
        replaced("times 3 ", "times 4 "),
        replaced("values 3 1.1", "values 3 x"),
        replaced("output 3 none", "output 2 none"),
        good + "extra\n",
    };
    for (const std::string& content : broken) {
        test::WriteFile(file, content);
        // Each case loads into a copy, so a partly filled batch from one case cannot hide the
        // failure of the next.
        BatchDefinition copy = batch;
        std::optional<JobRecord::SimulatedPeriod> period;
        EXPECT_FALSE(JobRecord::Load(copy, 1, period)) << content;
        // A failed Load must leave the outputs exactly as they were, not half filled.
        EXPECT_EQ(copy.Outputs, batch.Outputs);
    }
}

// The hash is 16 characters long and repeatable. Changing one line end from LF to CR LF changes
// it, so line ends are not normalised. A missing file gives an empty string.
TEST(JobRecordsHashTest, FollowsTheBatchFilesBytes) {
    test::TempDir dir;
    test::WriteFile(dir.file("a.xml"), "<batch/>\n");
    const std::string hash = JobRecord::BatchFileHash(dir.file("a.xml"));
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(JobRecord::BatchFileHash(dir.file("a.xml")), hash);
    test::WriteFile(dir.file("a.xml"), "<batch/>\r\n");
    EXPECT_NE(JobRecord::BatchFileHash(dir.file("a.xml")), hash);
    EXPECT_EQ(JobRecord::BatchFileHash(dir.file("missing.xml")), "");
}

}  // namespace
}  // namespace vld
