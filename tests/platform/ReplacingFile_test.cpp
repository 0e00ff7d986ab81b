#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace vld::platform {
namespace {

// Pieces written straight from where they lie follow the bytes written before them, in order, however
// many there are (more than one system call takes) and whether empty or large.
TEST(ReplacingFileTest, PiecesFollowEarlierBytesInOrder) {
    test::TempDir dir;
    const std::string path = dir.file("industry.tbl");
    test::WriteFile(path, "the old file\r\n");
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back(i % 7 == 0 ? "" : "DEMD id 'D" + std::to_string(i) + "' demd\r\n");
    }
    texts.push_back(std::string(3 << 20, 'x'));
    std::string expected = "head\r\n";
    for (const std::string& text : texts) {
        expected += text;
    }
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string error;
    const std::unique_ptr<ReplacingFile> file = ReplacingFile::Create(path, error);
    ASSERT_NE(file, nullptr) << error;
    ASSERT_TRUE(file->Write("head\r\n", 6));
    ASSERT_TRUE(file->Write(pieces));
    EXPECT_EQ(test::ReadFile(path), "the old file\r\n");
    ASSERT_TRUE(file->Commit(error)) << error;
    EXPECT_EQ(test::ReadFile(path), expected);
}

}  // namespace
}  // namespace vld::platform
