#include "platform/RewrittenFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace vld::platform {
namespace {

// Each content is the whole file, however long the one before it or the file found at the start.
TEST(RewrittenFileTest, EachContentReplacesTheWholeFile) {
    test::TempDir dir;
    const std::string path = dir.file("table.$$$");
    test::WriteFile(path, "an older and much longer file than any content below\r\n");
    std::string error;
    const std::unique_ptr<RewrittenFile> file = RewrittenFile::Open(path, error);
    ASSERT_NE(file, nullptr) << error;
    for (const std::string content : {"row 1\r\nrow 2\r\n", "row\r\n", "", "a longer row than before\r\n"}) {
        ASSERT_TRUE(file->Replace(content, error)) << error;
        EXPECT_EQ(test::ReadFile(path), content);
    }
}

TEST(RewrittenFileTest, AFileInAMissingFolderCannotBeOpened) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(RewrittenFile::Open(dir.file("missing/table.$$$"), error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vld::platform
