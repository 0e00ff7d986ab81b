/*
 * Tests how a wevlon.dlf data list is rewritten so that its paths point into a job's store folder.
 * The pure text patch comes first. The file routine is then checked: it keeps the text it replaced
 * in a "_org" copy, leaves no ".$$$" file behind, finds the list whatever its letter case, and
 * leaves binary or unreplaceable lists untouched. A fixture supplies a temporary folder that is
 * both the store folder and the list's location.
 */
#include "app/viewers/WevlonDataList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/Failure.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// "..\work" becomes the store folder, keeping its following backslash, and "@" becomes the store
// folder plus "/". Each line keeps its own line end, a last line without one gets CR LF, and empty
// text becomes a lone CR LF.
TEST(WevlonDataListTest, WorkFolderEntriesAndAtSignsNameTheStoreFolderInOnePass) {
    struct Case {
        std::string text;
        std::string storeDir;
        std::string patched;
    };
    // Third case traced: "..\work\x" becomes "/s\x", "@y" becomes "/s/y", and "@z" becomes "/s/z"
    // with CR LF added.
    const Case cases[] = {
        {"a=..\\work\\calcpnt.his\r\n", "/s/Job1", "a=/s/Job1\\calcpnt.his\r\n"},
        {"b=@reachseg.his\r\n", "/s/Job1", "b=/s/Job1/reachseg.his\r\n"},
        {"..\\work\\x\r\n@y\r\n@z", "/s", "/s\\x\r\n/s/y\r\n/s/z\r\n"},  // CR LF added at the end
        {"a=@x\n", "/s", "a=/s/x\n"},                                    // a line end is kept as it is
        // What was put in is never scanned again: a store folder holding "@" or "..\work" stays whole.
        {"@x\r\n", "/s/@home", "/s/@home/x\r\n"},
        {"..\\work\\x\r\n", "/s/..\\work", "/s/..\\work\\x\r\n"},
        {"..\\WORK\\x\r\n", "/s", "..\\WORK\\x\r\n"},  // the text as written, letter case too
        {"", "/s", "\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatchDataListText(c.text, c.storeDir), c.patched) << c.text;
    }
}

// The temporary folder serves as the store folder, and the list is wevlon.dlf inside it.
class WevlonDataListFileTest : public ::testing::Test {
  protected:
    std::string Store() const { return dir.path().string(); }
    std::string List() const { return dir.file("wevlon.dlf"); }
    test::TempDir dir;
};

// The first patch replaces the older "_org" with the unpatched text. A second patch changes
// nothing in the list but still copies the list's current text, the first patch's output, into
// "_org".
TEST_F(WevlonDataListFileTest, ASecondPatchKeepsTheFirstPatchedTextInOrg) {
    WriteFile(List(), "h=..\\work\\calcpnt.his\r\nq=@reachseg.his\r\n");
    WriteFile(List() + "_org", "an older copy");
    const std::string patched = "h=" + Store() + "\\calcpnt.his\r\nq=" + Store() + "/reachseg.his\r\n";
    ASSERT_TRUE(PatchDataList(List(), Store()));
    EXPECT_EQ(ReadFile(List()), patched);
    EXPECT_EQ(ReadFile(List() + "_org"), "h=..\\work\\calcpnt.his\r\nq=@reachseg.his\r\n");
    ASSERT_TRUE(PatchDataList(List(), Store()));
    EXPECT_EQ(ReadFile(List()), patched);
    EXPECT_EQ(ReadFile(List() + "_org"), patched);
    // The ".$$$" name must not survive a successful patch.
    EXPECT_FALSE(fs::exists(List() + ".$$$"));
}

// A missing list returns false without throwing. A list named "WEVLON.DLF" is found when asked for
// "wevlon.dlf" and is patched under its own name.
TEST_F(WevlonDataListFileTest, AListInAnotherLetterCaseIsFoundAndAMissingOneIsNoFailure) {
    EXPECT_FALSE(PatchDataList(List(), Store()));
    WriteFile(dir.file("WEVLON.DLF"), "@x\r\n");
    ASSERT_TRUE(PatchDataList(List(), Store()));
    EXPECT_EQ(ReadFile(dir.file("WEVLON.DLF")), Store() + "/x\r\n");
}

// The failure carries number 13 and names the list. Neither the list nor "_org" is touched.
TEST_F(WevlonDataListFileTest, ABinaryListIsRefusedUntouched) {
    const std::string binary("@\0\x01\x02", 4);
    WriteFile(List(), binary);
    try {
        PatchDataList(List(), Store());
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, 13);
        EXPECT_EQ(failure.description(), "The data list is not a text file: " + List());
    }
    EXPECT_EQ(ReadFile(List()), binary);
    EXPECT_FALSE(fs::exists(List() + "_org"));
}

// The "_org" name taken by a folder: the rename fails after the patched text was written.
TEST_F(WevlonDataListFileTest, AListThatCannotBeReplacedStaysAsItWas) {
    // A non-empty folder under the "_org" name blocks the rename, so the patch must throw, restore
    // the list's text and remove the temporary file.
    WriteFile(List(), "@x\r\n");
    fs::create_directories(List() + "_org/inside");
    EXPECT_THROW(PatchDataList(List(), Store()), Failure);
    EXPECT_EQ(ReadFile(List()), "@x\r\n");
    EXPECT_FALSE(fs::exists(List() + ".$$$"));
}

// The list is read-only, but the folder is writable, so the list is still replaced and its old
// text kept in "_org".
TEST_F(WevlonDataListFileTest, AReadOnlyListInAWritableFolderIsPatched) {
    WriteFile(List(), "@x\r\n");
    chmod(List().c_str(), 0444);
    ASSERT_TRUE(PatchDataList(List(), Store()));
    EXPECT_EQ(ReadFile(List()), Store() + "/x\r\n");
    EXPECT_EQ(ReadFile(List() + "_org"), "@x\r\n");
}

}  // namespace
}  // namespace vld
