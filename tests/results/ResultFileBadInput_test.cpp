/*
 * Tests that the result reader turns damaged bytes into error codes. ReadEverything makes eight
 * reading calls on one path and collects their codes. Fixed damages to a valid file must each give
 * one expected code from all eight calls and leave no entry for the path. Ids of arbitrary bytes
 * must come back as written. Random or randomly changed files must only ever give non-negative
 * codes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "results/SampleResults.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using test::TempDir;

// Every call a reader makes on a file, so a broken file is tried everywhere.
std::vector<int> ReadEverything(ResultFileObject& results, const std::string& path) {
    ResultData data;
    std::vector<std::string> ids;
    std::vector<Timestamp> times;
    TitleLines titles;
    // Elements of a braced list are evaluated in order, so Open runs first and each code lines up
    // with its call.
    return {results.Open(path, path),
            results.GetAllData(path, data),
            results.GetData(path, {{"loc 2"}, {"par 1"}, {}}, data),
            results.GetData(path, {}, data),
            results.GetLocations(path, {}, ids),
            results.GetParameters(path, ids),
            results.GetTime(path, times),
            results.GetDescription(path, titles)};
}

// The bytes are in native order, used to overwrite count fields in a valid file's header.
std::string Int32Bytes(std::int32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

class ResultFileBadInput : public ::testing::Test {
  protected:
    // Writes a valid file and returns its bytes as the base for cutting and patching.
    std::string GoodFile() {
        ResultFileObject writer;
        std::string good = dir.file("good.his");
        EXPECT_EQ(writer.PutData(good, test::SampleResults(3, 2, 4), {"title"}), 0);
        return test::ReadFile(good);
    }

    TempDir dir;
    std::string path = dir.file("broken.his");
};

TEST_F(ResultFileBadInput, BrokenFilesGiveTheirCodeFromEveryCall) {
    const std::string good = GoodFile();
    // 168 + 2 × 20 + 3 × 24 = 280 bytes; "cut in the ids" ends 5 bytes short of that.
    const std::size_t header = 168 + 2 * 20 + 3 * 24;
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // Int32 fields start at offsets 160 and 164. A count of 2^30 at 164 claims more than the file
    // holds and gives Truncated, while -2 at 160 or INT32_MAX in both fields gives NotAResultFile.
    // Cut files give Truncated; a damaged time origin, month or time unit gives NotAResultFile.
    const Case cases[] = {
        {"empty", "", ResultCode::Truncated},
        {"cut in the title", good.substr(0, 100), ResultCode::Truncated},
        {"cut in the ids", good.substr(0, header - 5), ResultCode::Truncated},
        {"cut in a step", good.substr(0, good.size() - 3), ResultCode::Truncated},
        {"more locations than the file", good.substr(0, 164) + Int32Bytes(1 << 30) + good.substr(168),
         ResultCode::Truncated},
        {"negative count", good.substr(0, 160) + Int32Bytes(-2) + good.substr(164),
         ResultCode::NotAResultFile},
        {"counts beyond any step", good.substr(0, 160) + Int32Bytes(INT32_MAX) + Int32Bytes(INT32_MAX),
         ResultCode::NotAResultFile},
        {"no time origin", std::string(120, ' ') + std::string(good.size() - 120, 'x'),
         ResultCode::NotAResultFile},
        {"month 13", good.substr(0, 129) + "13" + good.substr(131), ResultCode::NotAResultFile},
        {"time unit 0", good.substr(0, 150) + "       0" + good.substr(158), ResultCode::NotAResultFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFile(path, c.bytes);
        ResultFileObject results;
        // Exists being false shows the failed reads left nothing recorded for the path.
        EXPECT_EQ(ReadEverything(results, path), std::vector<int>(8, c.code));
        EXPECT_FALSE(results.Files(path).Exists);
    }
}

TEST_F(ResultFileBadInput, IdsWithAnyBytesAreKeptAsWritten) {
    ResultData data = test::SampleResults(2, 1, 1);
    // Bytes above 0x7F and a control byte are stored and matched byte for byte, with no change of
    // encoding.
    data.locations = {
        "Stra\xdf"
        "e",
        "\xc3\xa9t\xc3\xa9 \x01\xff"};
    ResultFileObject results;
    ASSERT_EQ(results.PutData(path, data, {"\xe9t\xe9"}), 0);
    ResultData back;
    ASSERT_EQ(results.GetData(path, {{"\xc3\xa9t\xc3\xa9 \x01\xff"}, {}, {}}, back), 0);
    EXPECT_EQ(back.locations, std::vector<std::string>{data.locations[1]});
}

// Random bytes, and good files with random bytes changed or cut off: every call returns a code and
// nothing reads out of bounds (run under the sanitizers).
TEST_F(ResultFileBadInput, RandomAndMutatedBytesNeverCrash) {
    const std::string good = GoodFile();
    // The fixed seed makes every run try the same bytes.
    std::mt19937 random(20240301);
    for (int round = 0; round < 600; ++round) {
        std::string bytes;
        // One round in three is random bytes up to 599 long. The others change 1 to 4 bytes of the
        // valid file, and every third round also cuts it to a shorter random length.
        if (round % 3 == 0) {
            bytes.resize(random() % 600);
            for (char& b : bytes) {
                b = static_cast<char>(random());
            }
        } else {
            bytes = good;
            for (int flips = 1 + random() % 4; flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
            if (round % 3 == 2) {
                bytes.resize(random() % bytes.size());
            }
        }
        test::WriteFile(path, bytes);
        ResultFileObject results;
        // Alternating this setting tries both ways the reader holds files.
        results.KeepFilesOpen = round % 2 == 0;
        for (int code : ReadEverything(results, path)) {
            // Any code of 0 or more passes, since these bytes may happen to still read correctly.
            EXPECT_GE(code, 0);
        }
    }
}

}  // namespace
}  // namespace vld
