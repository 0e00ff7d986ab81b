#include "base/TextLines.h"

#include <gtest/gtest.h>

#include <string>

namespace vld {
namespace {

TEST(TextLinesTest, LineFeedsAreCountedAcrossEveryBlock) {
    // Texts around the counting blocks of 255 bytes, with line feeds at their edges.
    for (const std::size_t size : {0u, 1u, 254u, 255u, 256u, 510u, 511u, 100000u}) {
        for (const std::size_t every : {1u, 2u, 255u, 256u}) {
            std::string text(size, 'x');
            std::size_t expected = 0;
            for (std::size_t at = every - 1; at < size; at += every) {
                text[at] = '\n';
                ++expected;
            }
            EXPECT_EQ(CountLineFeeds(text), expected) << size << " bytes, a line feed every " << every;
        }
    }
    EXPECT_EQ(CountLineFeeds("a\r\nb\rc\n"), 2u);
}

}  // namespace
}  // namespace vld
