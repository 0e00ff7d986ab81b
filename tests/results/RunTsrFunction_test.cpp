/*
 * Tests RunTsrFunction, which turns result data into new result data according to a numeric code.
 * Codes 4001–4004 reduce each location's series over time to one step: sum, mean, maximum and
 * minimum. Code 3003 adds up all locations at each step. Code 1 gives no output. Any other code
 * shows a message box and returns 1. A shape mismatch returns 2 with an error text. Missing values
 * and NaN are skipped in every reduction. A series with no usable value gives the missing value.
 */
#include "results/RunTsrFunction.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/SampleResults.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

constexpr float M = kMissingValue;

// Two locations, one parameter, four times.
ResultData Series(const std::vector<float>& first, const std::vector<float>& second) {
    // Sets the values of parameter 1 for both locations at times 1..4 from the two given lists.
    ResultData data = test::SampleResults(2, 1, 4);
    for (int t = 1; t <= 4; ++t) {
        data.values.at(1, 1, t) = first[static_cast<std::size_t>(t - 1)];
        data.values.at(2, 1, t) = second[static_cast<std::size_t>(t - 1)];
    }
    return data;
}

class RunTsrFunctionTest : public ::testing::Test {
  protected:
    test::RecordingSink sink;
    Reporter messages{sink};
    std::string error;
    ResultData output;
};

TEST_F(RunTsrFunctionTest, StatisticsOverTimePassOverMissingValues) {
    const ResultData input = Series({1.5f, M, -4, 10}, {M, M, M, M});
    struct Case {
        int code;
        float first, second;
    };
    // First series without M: 1.5 − 4 + 10 = 7.5 for the sum, 7.5 / 3 = 2.5 for the mean, 10 for
    // the maximum and −4 for the minimum. The second series is all missing, so each result is M.
    const Case cases[] = {{4001, 7.5f, M}, {4002, 2.5f, M}, {4003, 10, M}, {4004, -4, M}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(RunTsrFunction(messages, c.code, input, output, error), 0);
        EXPECT_EQ(output.locations, input.locations);
        EXPECT_EQ(output.parameters, input.parameters);
        // The single output step carries the first input time.
        EXPECT_EQ(output.times, std::vector<Timestamp>{input.times[0]});
        ASSERT_EQ(output.values.Times(), 1);
        EXPECT_FLOAT_EQ(output.values.at(1, 1, 1), c.first);
        EXPECT_EQ(output.values.at(2, 1, 1), c.second);
    }
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(sink.boxes.empty());
}

// A NaN is missing wherever it stands: first, in the middle or last of a series.
TEST_F(RunTsrFunctionTest, NaNIsPassedOverWhereverItStands) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ResultData input = Series({nan, 1.5f, M, 10}, {2, nan, -4, nan});
    struct Case {
        int code;
        float first, second;
    };
    // First: 1.5 + 10 = 11.5, mean 5.75, max 10, min 1.5. Second: 2 − 4 = −2, mean −1, max 2, min
    // −4.
    const Case cases[] = {{4001, 11.5f, -2}, {4002, 5.75f, -1}, {4003, 10, 2}, {4004, 1.5f, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(RunTsrFunction(messages, c.code, input, output, error), 0);
        EXPECT_FLOAT_EQ(output.values.at(1, 1, 1), c.first);
        EXPECT_FLOAT_EQ(output.values.at(2, 1, 1), c.second);
    }
    ASSERT_EQ(RunTsrFunction(messages, 4003, Series({nan, nan, nan, nan}, {nan, M, 3, nan}), output, error),
              0);
    EXPECT_EQ(output.values.at(1, 1, 1), M);
    EXPECT_EQ(output.values.at(2, 1, 1), 3);
    // Per time: NaN+2=2, 1+NaN=1, NaN+NaN → M, M+3=3.
    ASSERT_EQ(RunTsrFunction(messages, 3003, Series({nan, 1, nan, M}, {2, nan, nan, 3}), output, error), 0);
    const float sums[] = {2, 1, M, 3};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(output.values.at(1, 1, t), sums[t - 1]) << t;
    }
}

TEST_F(RunTsrFunctionTest, Code3003AddsUpTheLocationsAtEachTime) {
    ASSERT_EQ(RunTsrFunction(messages, 3003, Series({1, M, 3, M}, {10, 20, M, M}), output, error), 0);
    EXPECT_EQ(output.locations, std::vector<std::string>{"Sum of locations"});
    EXPECT_EQ(output.times.size(), 4u);
    // At time 3 only the first location has a value. At time 4 neither has one, so the sum is M.
    const float expected[] = {11, 20, 3, M};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(output.values.at(1, 1, t), expected[t - 1]);
    }
}

TEST_F(RunTsrFunctionTest, OwnMissingValueIsPassedOver) {
    // The last argument makes 0 the missing value. The first series' minimum is then 5, and the
    // all-zero series comes out as that missing value.
    ASSERT_EQ(RunTsrFunction(messages, 4004, Series({0, 5, 7, 0}, {0, 0, 0, 0}), output, error, 0.0f), 0);
    EXPECT_EQ(output.values.at(1, 1, 1), 5);
    EXPECT_EQ(output.values.at(2, 1, 1), 0);
}

TEST_F(RunTsrFunctionTest, Code1IsAcceptedWithoutOutput) {
    ASSERT_EQ(RunTsrFunction(messages, 1, Series({1, 2, 3, 4}, {1, 2, 3, 4}), output, error), 0);
    // The output is left default-constructed and no message is shown.
    EXPECT_EQ(output, ResultData{});
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(RunTsrFunctionTest, OtherCodesAreRefusedWithTheMessage) {
    for (int code : {0, 2, 3002, 4000, 4005}) {
        EXPECT_EQ(RunTsrFunction(messages, code, Series({1, 2, 3, 4}, {1, 2, 3, 4}), output, error), 1);
    }
    // One message box for each refused code, all with the same prompt. error stays empty, unlike
    // the code-2 case.
    ASSERT_EQ(sink.boxes.size(), 5u);
    EXPECT_EQ(sink.boxes[0].prompt,
              "This TSRFunction action is not correctly handled: \r\nOperation Cancelled");
    EXPECT_EQ(sink.boxes[0].buttons, 48);
    EXPECT_TRUE(error.empty());
}

TEST_F(RunTsrFunctionTest, InputThatDisagreesWithItsValuesIsAnError) {
    ResultData input = Series({1, 2, 3, 4}, {1, 2, 3, 4});
    // There are three times for a four-step values block, so the input is inconsistent and the
    // result is code 2.
    input.times.pop_back();
    EXPECT_EQ(RunTsrFunction(messages, 4001, input, output, error), 2);
    EXPECT_EQ(error, "Error in TSRFUNC 2");
}

}  // namespace
}  // namespace vld
