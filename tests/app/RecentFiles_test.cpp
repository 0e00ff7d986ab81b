/*
 * ShortenedPath keeps any path of at most 30 characters whole. A longer path has its leading
 * folders, after the root, replaced one by one with ".." (Windows) or "..." (Posix) until it fits
 * or only the last folder is left. RecentFiles puts new paths on top and ignores duplicates, reads
 * and writes a numbered list in an ini file, and shows a message box when saving fails.
 */
#include "app/RecentFiles.h"

#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

TEST(RecentFilesTest, ShortenedPaths) {
    struct Case {
        std::string path;
        PathStyle style;
        std::string shown;
    };
    // For example, "/home/someone/work/a/b/c/xy.vbf" has 31 characters. Dropping "home" gives
    // "/.../someone/work/a/b/c/xy.vbf" at 30, so shortening stops there. The path ending "x.vbf"
    // has 30 characters and is kept whole. A path with only a file after the root has no folder to
    // drop and stays long.
    const Case cases[] = {
        {"C:\\data\\batch.vbf", PathStyle::Windows(), "C:\\data\\batch.vbf"},
        {"C:\\projects\\rivers\\2024\\x.vbf", PathStyle::Windows(),
         "C:\\projects\\rivers\\2024\\x.vbf"},  // 30
        {"C:\\projects\\rivers\\2024\\abc.vbf", PathStyle::Windows(), "C:\\..\\rivers\\2024\\abc.vbf"},
        {"D:\\a\\very long folder name\\last folder\\batch.xml", PathStyle::Windows(),
         "D:\\..\\last folder\\batch.xml"},
        // The last folder stays, however long.
        {"C:\\x\\a folder of more than thirty characters\\b.vbf", PathStyle::Windows(),
         "C:\\..\\a folder of more than thirty characters\\b.vbf"},
        {"/home/someone/work/a/b/c/x.vbf", PathStyle::Posix(), "/home/someone/work/a/b/c/x.vbf"},
        {"/home/someone/work/a/b/c/xy.vbf", PathStyle::Posix(), "/.../someone/work/a/b/c/xy.vbf"},
        {"/home/someone/projects/rivers/c/x.vbf", PathStyle::Posix(), "/.../projects/rivers/c/x.vbf"},
        {"/a-file-name-of-more-than-thirty-characters.vbf", PathStyle::Posix(),
         "/a-file-name-of-more-than-thirty-characters.vbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenedPath(c.path, c.style), c.shown) << c.path;
    }
    // The caption puts "&n. " before the path and doubles each '&' already in it.
    EXPECT_EQ(RecentFileCaption(3, "/data/R&D/x.vbf", PathStyle::Posix()), "&3. /data/R&&D/x.vbf");
}

class RecentFilesListTest : public ::testing::Test {
  protected:
    RecentFiles Added(const std::vector<std::string>& paths) {
        RecentFiles recent;
        for (const std::string& path : paths) {
            recent.Add(path);
        }
        return recent;
    }
    std::string Ini() const { return dir.file("options.ini"); }

    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages{sink};
};

// Re-adding "a" neither moves it nor duplicates it. A list built only by Add holds the five
// newest.
TEST_F(RecentFilesListTest, AddsOnTopKeepsFiveAndIgnoresADuplicate) {
    EXPECT_EQ(Added({"a", "b"}).Paths(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Added({"a", "b", "a"}).Paths(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Added({"a", "b", "c", "d", "e", "f"}).Paths(),
              (std::vector<std::string>{"f", "e", "d", "c", "b"}));
}

TEST_F(RecentFilesListTest, SixReadStaySixAndTheListGoesBackToTheIni) {
    // The ini claims seven entries, but Load keeps six. An Add to that list keeps six by dropping
    // the oldest, and Save writes NumberOfFiles=6.
    test::WriteFile(Ini(),
                    "[VLDBatch RecentFiles]\r\nNumberOfFiles=7\r\n1 File=/1.xml\r\n2 File=/2.xml\r\n"
                    "3 File=/3.xml\r\n4 File=/4.xml\r\n5 File=/5.xml\r\n6 File=/6.xml\r\n7 File=/7.xml\r\n");
    RecentFiles recent;
    recent.Load(Ini());
    ASSERT_EQ(recent.Paths().size(), 6u);
    recent.Add("/new.xml");
    EXPECT_EQ(recent.Paths(),
              (std::vector<std::string>{"/new.xml", "/1.xml", "/2.xml", "/3.xml", "/4.xml", "/5.xml"}));
    EXPECT_TRUE(recent.Save(messages, Ini()));
    RecentFiles reread;
    reread.Load(Ini());
    EXPECT_EQ(reread.Paths(), recent.Paths());
    EXPECT_NE(test::ReadFile(Ini()).find("NumberOfFiles=6\r\n"), std::string::npos);
}

TEST_F(RecentFilesListTest, BadOrMissingUserIniGivesAnEmptyListOrAMessage) {
    // A count that is not a number yields an empty list, not a partial one.
    test::WriteFile(Ini(), "[VLDBatch RecentFiles]\r\nNumberOfFiles=lots\r\n1 File=/1.xml\r\n");
    RecentFiles recent;
    recent.Load(Ini());
    EXPECT_TRUE(recent.Paths().empty());
    recent.Load("");  // no user ini: the list lives until the program ends
    recent.Add("/a.xml");
    // Saving with no ini path succeeds without writing. A missing folder makes Save fail and show
    // exactly one box.
    EXPECT_TRUE(recent.Save(messages, ""));
    EXPECT_FALSE(recent.Save(messages, dir.file("no such folder/options.ini")));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt,
              "The list of recent files could not be saved in " + dir.file("no such folder/options.ini"));
}

}  // namespace
}  // namespace vld
