/*
 * Tests a result-file object that writes binary files of locations, parameters, times and float
 * values, and reads them back whole, filtered or as single lists. Each test gets a fresh temporary
 * folder and a file path in it. Most tests write with PutData and then read through the same
 * object. One test also parses the written bytes with ReadPlainly, which reads the layout by hand,
 * so the file's layout is checked apart from the reader. Other tests cover registration and
 * closing, the KeepFilesOpen switch, refused writes that must leave the old file in place, and
 * lookups that ignore letter case.
 */
#include "results/ResultFileObject.h"

#include <gtest/gtest.h>

#include <cstring>

#include "results/ResultCodes.h"
#include "results/SampleResults.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using test::SampleResults;
using test::TempDir;

// Reads a result file by plain byte parsing of the documented layout, independent of the library.
struct PlainReading {
    std::string title[4];
    std::vector<std::string> parameters, locations;
    std::vector<std::int32_t> numbers, times;
    std::vector<float> values;
};

PlainReading ReadPlainly(const std::string& path) {
    std::string bytes = test::ReadFile(path);
    // Copies 4 bytes in host byte order; memcpy avoids a misaligned read from the string's buffer.
    auto int32At = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Trims trailing spaces only. For a field of all spaces, find_last_not_of gives npos, and npos
    // + 1 wraps to 0, so the result is empty.
    auto text = [&](std::size_t at, std::size_t width) {
        std::string t = bytes.substr(at, width);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    PlainReading r;
    // The four 40-byte title lines are kept with their padding, so the tests can check it.
    for (int i = 0; i < 4; ++i) {
        r.title[i] = bytes.substr(40 * i, 40);
    }
    // The counts follow the titles: 4 × 40 = 160. The names start 8 bytes later, at 168.
    std::int32_t nPar = int32At(160), nLoc = int32At(164);
    std::size_t at = 168;
    for (int p = 0; p < nPar; ++p, at += 20) {
        r.parameters.push_back(text(at, 20));
    }
    // Each location record is 24 bytes: a 4-byte number and then a 20-byte name.
    for (int l = 0; l < nLoc; ++l, at += 24) {
        r.numbers.push_back(int32At(at));
        r.locations.push_back(text(at + 4, 20));
    }
    // Whatever follows is steps until the end of the file. Each step is a 4-byte time and then
    // nLoc × nPar floats. With 3 locations and 2 parameters that is 4 + 24 = 28 bytes per step.
    while (at < bytes.size()) {
        r.times.push_back(int32At(at));
        at += 4;
        for (int v = 0; v < nLoc * nPar; ++v, at += 4) {
            float f;
            std::memcpy(&f, bytes.data() + at, 4);
            r.values.push_back(f);
        }
    }
    return r;
}

class ResultFileObjectTest : public ::testing::Test {
  protected:
    // dir is declared before path, so it is constructed first, and dir.file can be used in path's
    // initializer.
    TempDir dir;
    std::string path = dir.file("calcpnt.his");
    ResultFileObject results;
};

TEST_F(ResultFileObjectTest, WrittenDataReadBackIdenticallyAndAgreesWithPlainBytes) {
    ResultData data = SampleResults(3, 2, 4);
    // A missing value is put in on purpose, to show that it survives the round trip unchanged.
    data.values.at(2, 1, 3) = kMissingValue;
    ASSERT_EQ(results.PutData(path, data, {"Demo model", "Case 1", std::string(50, 'x')}), 0);

    ResultData back;
    ASSERT_EQ(results.GetAllData(path, back), 0);
    EXPECT_EQ(back, data);
    TitleLines titles;
    ASSERT_EQ(results.GetDescription(path, titles), 0);
    EXPECT_EQ(titles, (TitleLines{"Demo model", "Case 1", std::string(40, 'x')}));

    PlainReading plain = ReadPlainly(path);
    // Titles are padded with spaces to their 40 bytes: 10 characters plus 30 spaces.
    EXPECT_EQ(plain.title[0], "Demo model" + std::string(30, ' '));
    EXPECT_EQ(plain.title[3], "T0: 2024.03.01 00:00:00  (scu=    3600s)");
    EXPECT_EQ(plain.parameters, data.parameters);
    EXPECT_EQ(plain.locations, data.locations);
    EXPECT_EQ(plain.numbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(plain.times, (std::vector<std::int32_t>{0, 1, 2, 3}));
    // 3 locations × 2 parameters × 4 times = 24 floats. The file holds them in the same order as
    // the block's memory.
    EXPECT_EQ(plain.values, std::vector<float>(data.values.data(), data.values.data() + 24));
}

// Steps above and below the size from which the reader reads range by range, not in chunks.
class ResultFileShapes : public ResultFileObjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResultFileShapes, FiltersSelectExactlyTheNamedEntriesInFileOrder) {
    // GetParam is 4 or 3000 locations, so both sides of the reader's size threshold go through the
    // same checks.
    const int locations = GetParam();
    ResultData data = SampleResults(locations, 6, 5);
    ASSERT_EQ(results.PutData(path, data, {}), 0);
    ASSERT_EQ(results.Open(path, path), 0);

    // Each list is given out of file order, and the location list has a name that is not in the
    // file. The result keeps only names found, in file order.
    ResultFilter filter{{"loc 3", "loc 1", "nowhere", "loc " + std::to_string(locations)},
                        {"par 5", "par 2"},
                        {data.times[4], data.times[1]}};
    ResultData got;
    ASSERT_EQ(results.GetData(path, filter, got), 0);
    EXPECT_EQ(got.locations,
              (std::vector<std::string>{"loc 1", "loc 3", "loc " + std::to_string(locations)}));
    EXPECT_EQ(got.parameters, (std::vector<std::string>{"par 2", "par 5"}));
    EXPECT_EQ(got.times, (std::vector<Timestamp>{data.times[1], data.times[4]}));
    // These are 1-based file positions: data.times[1] and data.times[4] are steps 2 and 5.
    const int fileLocation[] = {1, 3, locations}, fileParameter[] = {2, 5}, fileTime[] = {2, 5};
    for (int l = 0; l < 3; ++l) {
        for (int p = 0; p < 2; ++p) {
            for (int t = 0; t < 2; ++t) {
                // values.at takes 1-based location, parameter and time indices.
                EXPECT_EQ(got.values.at(l + 1, p + 1, t + 1),
                          data.values.at(fileLocation[l], fileParameter[p], fileTime[t]));
            }
        }
    }

    // Reading again into the same data reuses its block whatever the shapes.
    ASSERT_EQ(results.GetData(path, {}, got), 0);
    EXPECT_EQ(got, data);
    ASSERT_EQ(results.GetData(path, {{"loc 2"}, {"par 1"}, {data.times[0]}}, got), 0);
    EXPECT_EQ(got.values, ValueBlock(1, 1, 1, data.values.at(2, 1, 1)));
    ASSERT_EQ(results.GetAllData(path, got), 0);
    EXPECT_EQ(got, data);
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargeSteps, ResultFileShapes, ::testing::Values(4, 3000));

TEST_F(ResultFileObjectTest, UnmatchedFiltersGiveTheirCodeWithTheOtherListsFilled) {
    ASSERT_EQ(results.PutData(path, SampleResults(2, 2, 3), {}), 0);
    struct Case {
        ResultFilter filter;
        int code;
        std::size_t locations, parameters;
    };
    // Each case leaves exactly one list unmatched. The lists that did match are still filled, and
    // no steps are returned. In the third case, time 1 is not any step in the file, so it gives
    // NoTime while both name lists keep one entry.
    const Case cases[] = {
        {{{"nowhere"}, {"par 1"}, {}}, ResultCode::NoLocation, 0, 1},
        {{{"loc 2"}, {"nothing"}, {}}, ResultCode::NoParameter, 1, 0},
        {{{"loc 2"}, {"par 1"}, {1}}, ResultCode::NoTime, 1, 1},
    };
    for (const Case& c : cases) {
        ResultData got;
        EXPECT_EQ(results.GetData(path, c.filter, got), c.code);
        EXPECT_EQ(got.locations.size(), c.locations);
        EXPECT_EQ(got.parameters.size(), c.parameters);
        EXPECT_EQ(got.values.Times(), 0);
    }
    std::vector<std::string> ids;
    EXPECT_EQ(results.GetLocations(path, {"loc 2", "other"}, ids), 0);
    EXPECT_EQ(ids, std::vector<std::string>{"loc 2"});
    EXPECT_EQ(results.GetLocations(path, {"other"}, ids), ResultCode::NoLocation);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ResultFileObjectTest, RegistrationTellsWhetherTheFileIsThere) {
    EXPECT_EQ(results.Open("", path), ResultCode::FileNotFound);
    // Files can be looked up by path or by number. Before anything is written, neither lookup
    // finds an existing file.
    EXPECT_FALSE(results.Files(path).Exists);
    EXPECT_FALSE(results.Files(1).Exists);
    std::vector<std::string> names;
    EXPECT_EQ(results.GetParameters(path, names), ResultCode::FileNotFound);

    // Writing through the object makes it register the file as entry 1, so later reads by path
    // succeed.
    ASSERT_EQ(results.PutData(path, SampleResults(1, 3, 2), {}), 0);
    EXPECT_TRUE(results.Files(1).Exists);
    EXPECT_EQ(results.GetParameters(path, names), 0);
    EXPECT_EQ(names.size(), 3u);

    EXPECT_FALSE(results.Files(2).Exists);
    EXPECT_EQ(results.Flush(path), 0);
    EXPECT_EQ(results.Close(path), 0);
    // After Close, the path is no longer registered. Reads and a second Close both give
    // NotRegistered instead of FileNotFound.
    EXPECT_EQ(results.GetParameters(path, names), ResultCode::NotRegistered);
    EXPECT_EQ(results.Close(path), ResultCode::NotRegistered);
}

TEST_F(ResultFileObjectTest, KeptFileKeepsTheVersionItOpenedUntilRewrittenThroughTheObject) {
    ASSERT_EQ(results.PutData(path, SampleResults(1, 1, 2), {}), 0);
    ResultFileObject other;
    const std::string copy = dir.file("other.his");
    ASSERT_EQ(other.PutData(copy, SampleResults(1, 1, 5), {}), 0);

    // With KeepFilesOpen set, the version opened here is the one read, even after the file on disk
    // is replaced by a 5-step file.
    results.KeepFilesOpen = true;
    ASSERT_EQ(results.Open(path, path), 0);
    std::filesystem::rename(copy, path);  // another program replaces the file
    std::vector<Timestamp> times;
    ASSERT_EQ(results.GetTime(path, times), 0);
    EXPECT_EQ(times.size(), 2u);

    results.KeepFilesOpen = false;
    // Turning the switch off and opening again picks up the replacement's 5 steps.
    ASSERT_EQ(results.Open(path, path), 0);
    ASSERT_EQ(results.GetTime(path, times), 0);
    EXPECT_EQ(times.size(), 5u);

    results.KeepFilesOpen = true;
    ASSERT_EQ(results.GetTime(path, times), 0);
    // A write through the object replaces the kept version even with the switch on, so the next
    // read sees 3 steps.
    ASSERT_EQ(results.PutData(path, SampleResults(1, 1, 3), {}), 0);
    ASSERT_EQ(results.GetTime(path, times), 0);
    EXPECT_EQ(times.size(), 3u);
}

TEST_F(ResultFileObjectTest, TimesKeepTheirSecondsWhateverTheirSpacing) {
    ResultData data = SampleResults(1, 1, 4);
    // Times are unevenly spaced and out of order. The offsets 90, −30 and 400 days are all
    // multiples of 30 s, and the header shows scu=30.
    data.times = {data.times[0], data.times[0] + 90, data.times[0] - 30, data.times[0] + 86400 * 400};
    ASSERT_EQ(results.PutData(path, data, {}), 0);
    std::vector<Timestamp> times;
    ASSERT_EQ(results.GetTime(path, times), 0);
    EXPECT_EQ(times, data.times);
    EXPECT_EQ(ReadPlainly(path).title[3], "T0: 2024.03.01 00:00:00  (scu=      30s)");
}

TEST_F(ResultFileObjectTest, DataTheLayoutCannotHoldIsRefusedAndLeavesTheOldFile) {
    ASSERT_EQ(results.PutData(path, SampleResults(1, 1, 2), {}), 0);
    const std::string before = test::ReadFile(path);

    ResultData mismatched = SampleResults(2, 2, 2);
    mismatched.locations.pop_back();
    // One location is removed, so the names no longer match the shape of the values block.
    EXPECT_EQ(results.PutData(path, mismatched, {}), ResultCode::BadDimensions);
    ResultData farApart = SampleResults(1, 1, 3);
    farApart.times[2] = farApart.times[0] + Timestamp{120} * 365 * 86400;  // in seconds, for times[1]
    farApart.times[1] = farApart.times[0] + 1;
    // 120 × 365 × 86400 = 3,784,320,000 s. This is beyond the largest int32 (2,147,483,647), so
    // the offset cannot be stored in the 4-byte time field when the unit is 1 s.
    EXPECT_EQ(results.PutData(path, farApart, {}), ResultCode::TimeOutOfRange);
    ResultData beyond = SampleResults(1, 1, 1);
    beyond.times[0] = MakeTimestamp({10000, 1, 1, 0, 0, 0});
    EXPECT_EQ(results.PutData(path, beyond, {}), ResultCode::TimeOutOfRange);
    EXPECT_EQ(results.PutData(dir.file("no/such/dir/x.his"), SampleResults(1, 1, 1), {}),
              ResultCode::FileAccess);

    // No refused write changed the old file or left an extra file in the folder.
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ResultFileObjectTest, NamesAreLookedUpWithoutRegardToLetterCase) {
    ResultData data = SampleResults(1, 1, 2);
    // The location name is longer than the 20-byte name field of the plain layout.
    data.locations[0] = std::string(30, 'L');
    ASSERT_EQ(results.PutData(path, data, {}), 0);
    const std::string upper = dir.file("CALCPNT.HIS");
    ResultData back;
    ASSERT_EQ(results.Open(upper, upper), 0);
    ASSERT_EQ(results.GetAllData(upper, back), 0);
    EXPECT_EQ(back, data);

    // Writing through the upper-case path replaces the same file instead of adding a second one,
    // and the lower-case path reads the new data.
    ASSERT_EQ(results.PutData(upper, SampleResults(1, 1, 3), {}), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    ASSERT_EQ(results.GetAllData(path, back), 0);
    EXPECT_EQ(back, SampleResults(1, 1, 3));
}

TEST_F(ResultFileObjectTest, EmptyListsMakeAFileWithoutSteps) {
    // With no times, the file has only its header and names. Reading it back gives the same
    // empty-stepped data.
    ResultData empty({"only"}, {"level"}, {});
    ASSERT_EQ(results.PutData(path, empty, {}), 0);
    ResultData back;
    ASSERT_EQ(results.GetAllData(path, back), 0);
    EXPECT_EQ(back, empty);
}

}  // namespace
}  // namespace vld
