// The ASCII grid reader: header forms, value layouts, the scratch-file form and refused files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "network/AsciiGrid.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Every Write uses the same file name, which has a space in it, so each call replaces the previous
// file and paths with spaces are exercised.
class AsciiGridTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& text) {
        const std::string path = dir.file("grid one.asc");
        test::WriteFile(path, text);
        return path;
    }

    test::TempDir dir;
    AsciiGrid grid;
    std::string message;
};

TEST_F(AsciiGridTest, HeadersInAnyOrderWithCommentsAndWrappedRows) {
    const std::string path = Write(
        "/* made by a raster tool\r\n  /* second comment\r\nNODATA_value -9999\r\ncellsize 10\r\nnrows 5\r\n"
        "xllcorner 0\r\nncols 3\r\nyllcorner 0\r\n1 2\t3 4\r\n5\r\n6 7 8 9 10 11 12 13 14\r\n15 99\r\n");
    ASSERT_TRUE(grid.Read(path, message)) << message;
    EXPECT_EQ(grid.Header().columns, 3);
    EXPECT_EQ(grid.Header().rows, 5);
    // The upper-left y is yllcorner plus rows times cellsize: 0 + 5 * 10 = 50.
    EXPECT_DOUBLE_EQ(grid.Header().upperLeftY, 50);
    EXPECT_FALSE(grid.InScratchFile());
    std::int64_t row = 0, column = 0;
    // Column is floor((5 - 0) / 10) + 1 = 1 and row is floor((50 - 45) / 10) + 1 = 1.
    grid.CellOf(5, 45, row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(*grid.Value(1, 1), 1);
    // Rows are read from the top, so row 2 column 3 is the sixth value.
    EXPECT_EQ(*grid.Value(2, 3), 6);
    EXPECT_EQ(*grid.Value(5, 3), 15);
}

TEST_F(AsciiGridTest, CellsOfPointsAtEdgesAndOutside) {
    // xlucorner and ylucorner give the upper-left corner (100, 200) directly instead of the
    // lower-left one.
    ASSERT_TRUE(grid.Read(Write("ncols 3\nnrows 2\nxlucorner 100\nylucorner 200\ncellsize 10\n"
                                "nodata_value -1\n1 2 3\n4 5 6\n"),
                          message))
        << message;
    struct Case {
        double x, y;
        std::int64_t row, column;
        bool inside;
    } cases[] = {{100, 200, 1, 1, true},        {129.99, 180.01, 2, 3, true}, {130, 190, 2, 4, false},
                 {99.9, 195, 1, 0, false},      {105, 200.1, 0, 1, false},    {105, 180, 3, 1, false},
                 {1e300, -1e300, -1, -1, false}};
    for (const Case& c : cases) {
        std::int64_t row = 0, column = 0;
        grid.CellOf(c.x, c.y, row, column);
        EXPECT_EQ(row, c.row) << c.x << " " << c.y;
        EXPECT_EQ(column, c.column) << c.x << " " << c.y;
        EXPECT_EQ(grid.Contains(row, column), c.inside) << c.x << " " << c.y;
    }
}

// Each value is (r * 7 + c) % 100, so any cell can be checked from its position alone.
std::string BigGrid(std::int64_t columns, std::int64_t rows) {
    std::string text = "ncols " + std::to_string(columns) + "\r\nnrows " + std::to_string(rows) +
                       "\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\nnodata_value -9999\r\n";
    text.reserve(text.size() + static_cast<std::size_t>(columns * rows) * 4);
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < columns; ++c) {
            text += std::to_string((r * 7 + c) % 100);
            text += c + 1 < columns ? ' ' : '\n';
        }
    }
    return text;
}

// 1001 by 1000 is 1,001,000 cells and goes to a scratch file, while exactly a million stays in
// memory. TMPDIR points at a private folder so the scratch file can be seen.
TEST_F(AsciiGridTest, AboveAMillionCellsTheValuesGoToAScratchFileThatIsRemoved) {
    const std::string scratchFolder = dir.file("scratch");
    std::filesystem::create_directory(scratchFolder);
    setenv("TMPDIR", scratchFolder.c_str(), 1);
    struct Case {
        std::int64_t columns, rows;
        bool scratch;
    } cases[] = {{1001, 1000, true}, {1000, 1000, false}};
    for (const Case& c : cases) {
        {
            AsciiGrid big;
            ASSERT_TRUE(big.Read(Write(BigGrid(c.columns, c.rows)), message)) << message;
            EXPECT_EQ(big.InScratchFile(), c.scratch);
            EXPECT_EQ(std::filesystem::is_empty(scratchFolder), !c.scratch);
            for (auto [row, column] :
                 {std::pair<std::int64_t, std::int64_t>{1, 1}, {1000, c.columns}, {517, 3}}) {
                EXPECT_EQ(*big.Value(row, column), static_cast<float>(((row - 1) * 7 + column - 1) % 100));
            }
        }
        EXPECT_TRUE(std::filesystem::is_empty(scratchFolder));
    }
    unsetenv("TMPDIR");
}

TEST_F(AsciiGridTest, BrokenFilesAreRefusedWithAMessageNamingTheFile) {
    // This header lacks ncols, so each case adds or changes the key it tests.
    const std::string header = "nrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -1\n";
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "Defined 2D Grid File is emtpy in clsWevlon.Read2DGridValues: "},
        {"ncols 2\n" + header + "1 2 3\n", "holds 3 values where the header asks for 4"},
        {"ncols 2\n" + header + "1 2 x3 4\n", "is not a number: x3"},
        {"ncols 2\n" + header.substr(0, header.find("cellsize")) + "1 2 3 4\n",
         "is not one of the six header keys"},
        {"ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\nxlucorner 0\nnodata_value -1\n1 2 3 4\n",
         "has no cellsize"},
        {"ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 0\nnodata_value -1\n1 2 3 4\n", "cellsize of"},
        {"ncols -2\n" + header + "1 2 3 4\n", "whole numbers above 0"},
        {"ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -1\n1 2 3\n",
         "is too short for 100000 x 100000 values"},
        {"ncols 2\nnrows 2\n", "the header of"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        // Every refusal leaves the grid unloaded and names the file's path in the message.
        EXPECT_FALSE(grid.Read(path, message)) << c.text;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_FALSE(grid.Loaded());
    }
    // A missing file gets its own message, checked whole.
    EXPECT_FALSE(grid.Read(dir.file("absent.asc"), message));
    EXPECT_EQ(message,
              "Defined 2D Grid File does not exist in clsWevlon.Read2DGridValues: " + dir.file("absent.asc"));
}

}  // namespace
}  // namespace vld
