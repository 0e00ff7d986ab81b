/*
 * Tests a folder-name lookup that ignores letter case: Find returns the spelling an entry actually
 * has in the folder, or nothing, and Listings counts how often a folder was read. The fixture
 * makes four job folders in a temporary folder. Each test then changes the folder in some way and
 * checks two things: that lookups follow the change, and, through the listing count, whether the
 * folder had to be read again.
 */
#include "platform/FolderNames.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "support/TempDir.h"

namespace vld::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

class FolderNamesTest : public ::testing::Test {
  protected:
    // The four folders exist before any lookup, so the first Find reads a listing that already
    // holds them.
    FolderNamesTest() {
        for (const char* name : {"Job00001", "Job00002", "Job00003", "Job00004"}) {
            fs::create_directory(dir.path() / name);
        }
    }
    std::string folder() const { return dir.path().string(); }
    std::optional<std::string> Find(const std::string& name) { return names.Find(folder(), name); }

    TempDir dir;
    FolderNames names;
};

// The changes other programs make while the folder is kept, each followed by what lookups find then.
TEST_F(FolderNamesTest, KeptFolderIsReadOnceAndFollowsEveryChange) {
    // This first lookup reads the folder once, and the count taken right after it is the baseline
    // for the final check.
    EXPECT_EQ(Find("JOB00003"), "Job00003");
    const std::size_t listings = names.Listings();
    struct Row {
        std::string change;
        std::function<void()> make;
        std::vector<std::pair<std::string, std::optional<std::string>>> finds;
    };
    // Rows run in order and each builds on the folder the earlier rows left: "renamed" moves the
    // file that "new file" made. With both Job00001 and JOB00001 present, job00001 finds JOB00001
    // because it sorts first by byte value ('O' is 0x4F, 'o' is 0x6F). "job0000" finds nothing,
    // since only whole names match.
    const Row rows[] = {
        {"nothing", [] {}, {{"job00001", "Job00001"}, {"Job00099", std::nullopt}, {"job0000", std::nullopt}}},
        {"new folder", [&] { fs::create_directory(dir.path() / "Job00005"); }, {{"JOB00005", "Job00005"}}},
        {"new file", [&] { WriteFile(dir.file("Result.HIS"), "x"); }, {{"result.his", "Result.HIS"}}},
        {"renamed",
         [&] { fs::rename(dir.path() / "Result.HIS", dir.path() / "other.his"); },
         {{"result.his", std::nullopt}, {"OTHER.HIS", "other.his"}}},
        {"removed", [&] { fs::remove(dir.path() / "Job00002"); }, {{"job00002", std::nullopt}}},
        {"second spelling, first in name order",
         [&] { fs::create_directory(dir.path() / "JOB00001"); },
         {{"job00001", "JOB00001"}}},
        {"first spelling removed", [&] { fs::remove(dir.path() / "JOB00001"); }, {{"job00001", "Job00001"}}},
    };
    for (const Row& row : rows) {
        row.make();
        for (const auto& [name, expected] : row.finds) {
            EXPECT_EQ(Find(name), expected) << row.change << ": " << name;
        }
    }
    // No change raised the count, so the kept listing followed every change without reading the
    // folder again.
    EXPECT_EQ(names.Listings(), listings) << "a kept folder was read again";
}

TEST_F(FolderNamesTest, FolderChangedWithoutNotificationOrReplacedIsReadAgain) {
    EXPECT_EQ(Find("job00001"), "Job00001");
    const std::size_t listings = names.Listings();
    // A modification time that moved with no notification, as a change made from another machine on a
    // shared folder shows.
    const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    // Only the folder's modification time moves (times[0] leaves the access time alone), while its
    // entries stay as they were. The raised count after the next lookup shows this alone makes the
    // folder be read again.
    ASSERT_EQ(::utimensat(AT_FDCWD, folder().c_str(), times, 0), 0);
    EXPECT_EQ(Find("JOB00004"), "Job00004");
    EXPECT_GT(names.Listings(), listings);

    // The folder removed and made again under the same name, with other entries.
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    WriteFile(dir.file("New.txt"), "x");
    EXPECT_EQ(Find("job00001"), std::nullopt);
    EXPECT_EQ(Find("new.TXT"), "New.txt");
}

TEST_F(FolderNamesTest, FolderThatMadeRoomIsReadAgainWhenLookedInOnceMore) {
    // This instance keeps at most two folders at once.
    FolderNames two{2};
    for (const char* job : {"Job00001", "Job00002", "Job00003"}) {
        // Three folders are looked in with room for two, so each is read once, giving three
        // listings.
        WriteFile(dir.file(job) + "/Calcpnt.his", "x");
        EXPECT_EQ(two.Find(dir.file(job), "CALCPNT.HIS"), "Calcpnt.his") << job;
    }
    EXPECT_EQ(two.Listings(), 3u);
    WriteFile(dir.file("Job00001/Reachseg.his"), "x");
    // Job00001 was dropped to make room for Job00003, so this lookup reads it afresh, finds the
    // new file and raises the count to 4.
    EXPECT_EQ(two.Find(dir.file("Job00001"), "reachseg.HIS"), "Reachseg.his");
    EXPECT_EQ(two.Listings(), 4u) << "the first folder made room for the third";
    // Job00003 is still kept, so this lookup needs no read.
    EXPECT_EQ(two.Find(dir.file("Job00003"), "calcpnt.his"), "Calcpnt.his");
    EXPECT_EQ(two.Listings(), 4u);
    // A folder that does not exist gives no match rather than a failure.
    EXPECT_EQ(two.Find(dir.file("absent"), "x"), std::nullopt);
}

}  // namespace
}  // namespace vld::platform
