/*
 * Tests two array helpers. InitValuesArray resizes a value block and fills it with the missing
 * value, or reports an error. GetItemFromStringArray finds a text in a list and ignores letter
 * case.
 */
#include "results/ValueArrays.h"

#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

TEST(ValueArrays, InitValuesArrayFillsWithMissingValuesOrReports) {
    test::RecordingSink sink;
    Reporter messages(sink);
    ValueBlock values(1, 1, 1, 5.0f);
    ASSERT_TRUE(InitValuesArray(messages, values, 2, 3, 4));
    // The old 1×1×1 block is replaced by a 2×3×4 block, with every entry set to −999.99.
    EXPECT_EQ(values, ValueBlock(2, 3, 4, -999.99f));

    // A negative dimension is refused. It produces exactly one reported prompt and returns false.
    EXPECT_FALSE(InitValuesArray(messages, values, 2, -1, 4));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Error 9 (Subscript out of range) in procedure frmMain.InitValuesArray"});
}

TEST(ValueArrays, GetItemFromStringArrayFindsTheFirstWithoutRegardToCase) {
    const std::vector<std::string> texts{"Node 1", "node 2", "NODE 2"};
    // Positions are 1-based, and the first match wins, so "NODE 2" gives 2, not 3. A prefix, an
    // empty text or a trailing space gives −1.
    const std::pair<std::string, int> cases[] = {
        {"node 1", 1}, {"NODE 2", 2}, {"node", -1}, {"", -1}, {"Node 1 ", -1},
    };
    for (const auto& [text, position] : cases) {
        EXPECT_EQ(GetItemFromStringArray(texts, text), position) << text;
    }
    EXPECT_EQ(GetItemFromStringArray({}, "node 1"), -1);
}

}  // namespace
}  // namespace vld
