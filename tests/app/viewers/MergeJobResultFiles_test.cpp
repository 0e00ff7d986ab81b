/*
 * MergeJobResultFiles reads each job's .his file and checks that its location and time-step counts
 * match the first file. It then writes one file in which each job becomes one parameter, named by
 * the job's label and holding the values of that job's first parameter. The title lines carry the
 * creation time and the user name. Any failure shows one message box and leaves the target
 * unwritten. The fixture fixes the clock and USERNAME so the titles can be predicted.
 */
#include "app/viewers/MergeJobResultFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/DateTime.h"
#include "platform/LocalTime.h"
#include "platform/ProcessEnvironment.h"
#include "results/ResultFileObject.h"
#include "results/SampleResults.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class MergeJobResultFilesTest : public ::testing::Test {
  protected:
    MergeJobResultFilesTest() : messages(sink) {
        ::setenv("USERNAME", "tester", 1);
        // The clock is fixed for the test's lifetime and released in the destructor, so the
        // creation time in the title can be computed exactly.
        platform::FixClock(1'700'000'000);
    }
    ~MergeJobResultFilesTest() override { platform::FixClock(std::nullopt); }

    // A job's result file: the sample values shifted by the job number, so each job's are its own.
    std::string JobFile(int job, int locations = 3, int parameters = 2, int times = 4) {
        // Every value is raised by job * 100000, so job 3's value v becomes v + 300000 and each
        // merged value shows which job it came from.
        ResultData data = test::SampleResults(locations, parameters, times);
        for (int t = 1; t <= times; ++t) {
            for (int l = 1; l <= locations; ++l) {
                for (int p = 1; p <= parameters; ++p) {
                    data.values.at(l, p, t) += static_cast<float>(job) * 100'000;
                }
            }
        }
        const std::string path = dir.file("Job" + std::to_string(job) + ".his");
        EXPECT_EQ(ResultFileObject().PutData(path, data, {"job", "", ""}), 0);
        return path;
    }
    std::string Target() const { return dir.file("tmpHis.his"); }

    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages;
};

TEST_F(MergeJobResultFilesTest, EachJobBecomesOneParameterHoldingItsFilesFirstParameter) {
    const std::vector<JobResultFile> jobs{{2, JobFile(2), "dry year"},
                                          {3, JobFile(3), "a wet year with a long name"},
                                          {5, JobFile(5), "Job 5"}};
    ASSERT_TRUE(MergeJobResultFiles(messages, jobs, Target()));
    EXPECT_TRUE(sink.boxes.empty());

    ResultFileObject results;
    ResultData merged;
    TitleLines titles;
    results.Open("", Target());
    ASSERT_EQ(results.GetAllData(Target(), merged), 0);
    ASSERT_EQ(results.GetDescription(Target(), titles), 0);
    // Locations and times are taken from the first file, so they must equal those of the unshifted
    // sample.
    const ResultData first = test::SampleResults(3, 2, 4);
    EXPECT_EQ(merged.locations, first.locations);
    EXPECT_EQ(merged.times, first.times);
    EXPECT_EQ(merged.parameters,
              (std::vector<std::string>{"dry year", "a wet year with a long name", "Job 5"}));
    for (int job = 1; job <= 3; ++job) {
        for (int l = 1; l <= 3; ++l) {
            for (int t = 1; t <= 4; ++t) {
                // Parameters follow list order, not job numbers: jobs 2, 3 and 5 become parameters
                // 1, 2 and 3.
                EXPECT_EQ(merged.values.at(l, job, t),
                          first.values.at(l, 1, t) + static_cast<float>(jobs[job - 1].job) * 100'000);
            }
        }
    }
    // The second title line is cut to its first 40 characters.
    const std::string created = "It has been created on " + DefaultDateTimeText(LocalNow());
    EXPECT_EQ(titles,
              (TitleLines{"This is merged his file containing water", created.substr(0, 40), "by tester"}));
}

TEST_F(MergeJobResultFilesTest, OtherCountsOfLocationsOrStepsAreReportedAndNothingIsWritten) {
    WriteFile(Target(), "an earlier merged file");
    struct Case {
        std::string file;
        std::string message;
    };
    // Job 8 also has a different parameter count, yet only the time-step count is reported, so the
    // parameter count is not compared. The message ends with the differing file and then the first
    // file.
    const Case cases[] = {
        {JobFile(7, 4, 2, 4), "Results files for all selected jobs should have equal number of locations: "},
        {JobFile(8, 3, 1, 5), "Results files for all selected jobs should have equal number of timesteps: "},
    };
    const std::string first = JobFile(1);
    for (const Case& c : cases) {
        sink.boxes.clear();
        EXPECT_FALSE(MergeJobResultFiles(messages, {{1, first, "a"}, {2, c.file, "b"}}, Target()));
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].prompt, c.message + c.file + " " + first);
        EXPECT_EQ(sink.boxes[0].buttons, 64);
    }
    // The earlier target file is left exactly as it was.
    EXPECT_EQ(ReadFile(Target()), "an earlier merged file");
}

TEST_F(MergeJobResultFilesTest, AFileThatCannotBeReadIsNamedWithItsJob) {
    const std::string good = JobFile(1);
    const std::string whole = ReadFile(good);
    WriteFile(dir.file("truncated.his"), whole.substr(0, whole.size() - 3));
    WriteFile(dir.file("empty.his"), "");
    WriteFile(dir.file("header.his"), whole.substr(0, 100));
    // Files without locations or without parameters also count as unreadable.
    ResultFileObject().PutData(dir.file("nolocations.his"), ResultData({}, {"h"}, {0}), {"", "", ""});
    ResultFileObject().PutData(dir.file("noparameters.his"), ResultData({"a"}, {}, {0}), {"", "", ""});
    for (const std::string name :
         {"missing.his", "truncated.his", "empty.his", "header.his", "nolocations.his", "noparameters.his"}) {
        sink.boxes.clear();
        // The message names the job number given in the JobResultFile (4), not its position in the
        // list.
        EXPECT_FALSE(MergeJobResultFiles(messages, {{1, good, "a"}, {4, dir.file(name), "b"}}, Target()));
        EXPECT_EQ(sink.Prompts(),
                  std::vector<std::string>{"Results file of job 4 can not be read: " + dir.file(name)});
        EXPECT_FALSE(fs::exists(Target())) << name;
    }
}

// When the write fails, the target's folder must not be created.
TEST_F(MergeJobResultFilesTest, AFailedWriteIsReportedAndLeavesNoHalfFile) {
    const std::string target = dir.file("no such folder/tmpHis.his");
    EXPECT_FALSE(MergeJobResultFiles(messages, {{1, JobFile(1), "a"}}, target));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Function call PutData unsuccessful."});
    EXPECT_FALSE(fs::exists(dir.file("no such folder")));
}

TEST_F(MergeJobResultFilesTest, TheUserNameComesFromUsernameElseUserElseLogname) {
    struct Case {
        const char* username;
        const char* user;
        const char* logname;
        std::string name;
    };
    const Case cases[] = {{"u1", "u2", "u3", "u1"},
                          {nullptr, "u2", "u3", "u2"},
                          {nullptr, nullptr, "u3", "u3"},
                          {nullptr, nullptr, nullptr, ""}};
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    // The current USER and LOGNAME are saved so they can be restored after the cases.
    const std::string user = platform::EnvironmentVariable("USER");
    const std::string logname = platform::EnvironmentVariable("LOGNAME");
    for (const Case& c : cases) {
        set("USERNAME", c.username);
        set("USER", c.user);
        set("LOGNAME", c.logname);
        EXPECT_EQ(UserNameOfEnvironment(), c.name);
    }
    set("USER", user.empty() ? nullptr : user.c_str());
    set("LOGNAME", logname.empty() ? nullptr : logname.c_str());
}

}  // namespace
}  // namespace vld
