/*
 * Checks how GenerateJobs turns the class counts of the parameter sets into jobs: one job per
 * combination of classes, with JobClassIndex(job, set) holding the 1-based class of each set.
 * WithSets and Rows build a batch from counts and read the index back. The fixture sends reports
 * to a RecordingSink so errors can be checked as text.
 */
#include "batch/BatchJobs.h"

#include <gtest/gtest.h>

#include <vector>

#include "batch/BatchDefinition.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

BatchDefinition WithSets(const std::vector<int>& classes) {
    BatchDefinition batch;
    for (const int count : classes) {
        batch.Parameters.emplace_back().NumberOfClasses = count;
    }
    return batch;
}

std::vector<std::vector<int>> Rows(const BatchDefinition& batch) {
    std::vector<std::vector<int>> rows;
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        std::vector<int>& row = rows.emplace_back();
        for (int set = 1; set <= batch.JobClassIndex.Sets(); ++set) {
            row.push_back(batch.JobClassIndex(job, set));
        }
    }
    return rows;
}

class GenerateJobsTest : public ::testing::Test {
  protected:
    test::RecordingSink sink;
    Reporter messages{sink};
};

// Later sets vary faster: for counts {2, 3} the third job is {1, 3} and the fourth is {2, 1}. A
// set of one class keeps 1 in every job.
TEST_F(GenerateJobsTest, FirstSetVariesSlowest) {
    BatchDefinition batch = WithSets({2, 3});
    GenerateJobs(messages, batch, {});
    EXPECT_EQ(batch.NumberOfJobs, 6);
    EXPECT_EQ(Rows(batch), (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));

    batch = WithSets({2, 1, 2});
    GenerateJobs(messages, batch, {});
    EXPECT_EQ(Rows(batch), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {2, 1, 2}}));
}

// With no sets, the index still has one set column, holding 0.
TEST_F(GenerateJobsTest, NoSetsGiveOneJobWithoutClassIndices) {
    BatchDefinition batch;
    GenerateJobs(messages, batch, {});
    EXPECT_EQ(batch.NumberOfJobs, 1);
    EXPECT_EQ(batch.JobClassIndex.Sets(), 1);
    EXPECT_EQ(batch.JobClassIndex(1, 1), 0);
}

// The job count is the product of the class counts, so one set without classes makes it 0.
TEST_F(GenerateJobsTest, SetWithoutClassesGivesNoJobs) {
    BatchDefinition batch = WithSets({3, 0});
    GenerateJobs(messages, batch, {});
    EXPECT_EQ(batch.NumberOfJobs, 0);
}

// Shrinking from 3 to 2 jobs keeps JobName by job number and drops the third name, empties
// StoreDir, and resizes each output's values to the new job count.
TEST_F(GenerateJobsTest, KeepsJobNamesByPositionAndClearsStoreFolders) {
    BatchDefinition batch = WithSets({3});
    GenerateJobs(messages, batch, {});
    batch.JobName.Set(1, "wet");
    batch.JobName.Set(3, "dry");
    batch.StoreDir.Set(2, "/data/Job00002");
    batch.Outputs.resize(1);
    batch.Parameters[0].NumberOfClasses = 2;
    GenerateJobs(messages, batch, {});
    EXPECT_EQ(batch.JobName.Count(), 2);
    EXPECT_EQ(batch.JobName[1], "wet");
    EXPECT_EQ(batch.JobName[2], "");
    EXPECT_EQ(batch.StoreDir[2], "");
    EXPECT_EQ(batch.Outputs[0].Values.Jobs(), 2);
}

// 100000 × 100000 is 10^10, beyond an int, so the count is reported as error 6 rather than
// wrapped.
TEST_F(GenerateJobsTest, TooManyJobsAreReportedNotOverflowed) {
    BatchDefinition batch = WithSets({100000, 100000});
    GenerateJobs(messages, batch, {});
    ASSERT_EQ(sink.Prompts(),
              std::vector<std::string>{"Error 6 (Overflow) in procedure GenerateJobs of Module mod_Batch"});
}

// Numbers are padded to five digits but never cut.
TEST(DefaultStoreDirTest, JobNumberHasFiveDigits) {
    EXPECT_EQ(DefaultStoreDir("/data", 7), "/data/Job00007");
    EXPECT_EQ(DefaultStoreDir("/data", 123456), "/data/Job123456");
}

}  // namespace
}  // namespace vld
