/*
 * Tests the platform file layer against real files in a temporary folder. Paths are matched to
 * existing entries without regard to letter case, and backslashes become slashes, so most calls
 * are given a spelling that differs from the one on disk. The tests cover case resolution,
 * wildcard listing and atomic replacement through ReplacingFile. They also cover copying, moving
 * and removing files and trees, reading lines in blocks, the current folder, modification times
 * and the locale's decimal separator.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ReplacingFile.h"
#include "support/TempDir.h"

namespace vld::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class FileSystemTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string root() const { return dir.path().string(); }
};

// Each existing component takes its spelling on disk, and backslashes become slashes.
TEST_F(FileSystemTest, ResolveCaseFindsEachComponentWithoutRegardToCase) {
    fs::create_directories(dir.path() / "Work" / "Sub");
    WriteFile(dir.file("Work/Sub/Boundary.DAT"), "x");

    EXPECT_EQ(ResolveCase(root() + "/work/SUB/boundary.dat"), root() + "/Work/Sub/Boundary.DAT");
    EXPECT_EQ(ResolveCase(root() + "\\work\\sub\\BOUNDARY.dat"), root() + "/Work/Sub/Boundary.DAT");
    // A name that does not exist yet keeps its spelling below the directories that do.
    EXPECT_EQ(ResolveCase(root() + "/WORK/new/a.txt"), root() + "/Work/new/a.txt");
    EXPECT_EQ(ResolveCase(root() + "/Work/Sub/Boundary.DAT"), root() + "/Work/Sub/Boundary.DAT");
}

// A relative path stays relative; only the components found below the current folder change
// spelling.
TEST_F(FileSystemTest, ResolveCaseWorksOnRelativePaths) {
    fs::create_directories(dir.path() / "Case");
    test::ScopedCurrentDirectory inside(dir.path());
    EXPECT_EQ(ResolveCase("case\\x.txt"), "Case/x.txt");
    EXPECT_EQ(ResolveCase("other/x.txt"), "other/x.txt");
}

// Matching ignores case, and ? takes exactly one character. *.* also matches a name without a dot,
// data.* matches data, and an empty pattern does not match a.
TEST(WildcardMatchTest, MatchesLikeTheSuitesHomePlatform) {
    struct Row {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Row rows[] = {
        {"*.his", "CALCPNT.HIS", true},
        {"*.his", "calcpnt.hia", false},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"a?c.txt", "ABC.TXT", true},
        {"a?c.txt", "ac.txt", false},
        {"*", "", true},
        {"*b*", "abc", true},
        {"*b*", "acd", false},
        {"job*.txt", "job1.txt.bak", false},
        {"data.*", "data", true},
        {"", "a", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WildcardMatch(row.pattern, row.name), row.match) << row.pattern << " ~ " << row.name;
    }
}

// The pattern ignores case and the folder d.his is left out. Names come sorted, and a missing
// folder gives an empty list.
TEST_F(FileSystemTest, ListFilesGivesSortedMatchingPlainFilesOnly) {
    WriteFile(dir.file("b.HIS"), "");
    WriteFile(dir.file("a.his"), "");
    WriteFile(dir.file("c.txt"), "");
    fs::create_directories(dir.path() / "d.his");

    EXPECT_EQ(ListFiles(root(), "*.his"), (std::vector<std::string>{"a.his", "b.HIS"}));
    EXPECT_TRUE(ListFiles(root() + "/missing", "*").empty());
}

// The target is named in another case, so the existing model.dat is replaced. The content holds a
// NUL, hence the explicit length 11, and the listing shows no leftover file.
TEST_F(FileSystemTest, WriteFileAtomicallyReplacesContentAndKeepsPermissions) {
    const std::string file = dir.file("model.dat");
    WriteFile(file, "old content that is longer");
    ::chmod(file.c_str(), 0640);
    std::string error;

    ASSERT_TRUE(WriteFileAtomically(dir.file("MODEL.dat"), std::string("new\0bytes\r\n", 11), error))
        << error;

    EXPECT_EQ(ReadFile(file), std::string("new\0bytes\r\n", 11));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(ListFiles(root(), "*"), std::vector<std::string>{"model.dat"});
}

TEST_F(FileSystemTest, AReplacingFileKeepsTheOrderOfSmallAndLargePieces) {
    // Small pieces are gathered, large ones written straight through: the file holds them in order.
    const std::vector<std::string> pieces = {"a",
                                             std::string(70000, 'b'),
                                             "c",
                                             std::string(1 << 20, 'd'),
                                             std::string(1000, 'e'),
                                             std::string(65536, 'f'),
                                             "g"};
    std::string error;
    // Create gives a null pointer on failure, with the reason in error.
    const auto file = ReplacingFile::Create(dir.file("pieces.dat"), error);
    ASSERT_NE(file, nullptr) << error;
    std::string expected;
    for (const std::string& piece : pieces) {
        ASSERT_TRUE(file->Write(piece.data(), piece.size()));
        expected += piece;
    }
    ASSERT_TRUE(file->Commit(error)) << error;
    EXPECT_EQ(ReadFile(dir.file("pieces.dat")), expected);
}

TEST_F(FileSystemTest, WriteFileAtomicallyFailsInAMissingDirectory) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.file("missing/a.txt"), "x", error));
    EXPECT_FALSE(error.empty());
}

// The copy finds A.TXT by case and overwrites b.txt. A move replaces an existing target and
// removes the source, and a failed copy leaves the target untouched. RemoveFile finds B.txt by
// case and returns false for a missing file or a folder.
TEST_F(FileSystemTest, CopyMoveAndRemove) {
    WriteFile(dir.file("a.txt"), "A");
    WriteFile(dir.file("b.txt"), "B");
    std::string error;

    ASSERT_TRUE(CopyFileOverwrite(dir.file("A.TXT"), dir.file("b.txt"), error)) << error;
    EXPECT_EQ(ReadFile(dir.file("b.txt")), "A");
    WriteFile(dir.file("c.txt"), "C");
    ASSERT_TRUE(MoveFile(dir.file("c.txt"), dir.file("b.txt"), error)) << error;
    EXPECT_EQ(ReadFile(dir.file("b.txt")), "C");
    EXPECT_FALSE(IsRegularFile(dir.file("c.txt")));
    EXPECT_FALSE(CopyFileOverwrite(dir.file("none.txt"), dir.file("b.txt"), error));
    EXPECT_EQ(ReadFile(dir.file("b.txt")), "C");

    EXPECT_TRUE(RemoveFile(dir.file("B.txt")));
    EXPECT_FALSE(RemoveFile(dir.file("b.txt")));
    EXPECT_FALSE(RemoveFile(root()));
    EXPECT_EQ(ListFiles(root(), "*"), std::vector<std::string>{"a.txt"});
}

// A tree copy takes every level and the links as links, replaces what the target holds, and leaves out
// the folder it is told to even when that lies inside; removal takes the whole tree.
TEST_F(FileSystemTest, CopyFolderTreeAndRemoveFolderTree) {
    fs::create_directories(dir.file("project/case"));
    fs::create_directories(dir.file("project/results/Job00001"));
    fs::create_directories(dir.file("copy"));
    WriteFile(dir.file("project/a.txt"), "A");
    WriteFile(dir.file("project/case/b.dat"), "B");
    WriteFile(dir.file("project/results/Job00001/c.his"), "C");
    fs::create_symlink("a.txt", dir.file("project/link"));
    WriteFile(dir.file("copy/a.txt"), "old");
    std::string error;
    ASSERT_TRUE(CopyFolderTree(dir.file("project"), dir.file("copy"), dir.file("project/results"), error))
        << error;
    EXPECT_EQ(ReadFile(dir.file("copy/a.txt")), "A");
    EXPECT_EQ(ReadFile(dir.file("copy/case/b.dat")), "B");
    EXPECT_EQ(fs::read_symlink(dir.file("copy/link")), "a.txt");
    EXPECT_FALSE(fs::exists(dir.file("copy/results")));

    // A named pipe in the tree makes the copy fail, and the error names its path; an empty exclude
    // leaves nothing out.
    ASSERT_EQ(mkfifo(dir.file("project/case/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFolderTree(dir.file("project"), dir.file("other"), "", error));
    EXPECT_EQ(error, dir.file("project/case/pipe") + ": neither a plain file nor a folder");

    ASSERT_TRUE(RemoveFolderTree(dir.file("copy"), error)) << error;
    EXPECT_FALSE(fs::exists(dir.file("copy")));
    EXPECT_TRUE(RemoveFolderTree(dir.file("copy"), error));  // gone already
}

// PathBelow ignores case and a trailing slash on the folder, and works for a file not yet there.
// It gives "" for the folder itself, and nullopt for a name that only starts with the folder's
// text or for a parent.
TEST_F(FileSystemTest, PathBelowGivesThePlaceInsideTheFolder) {
    fs::create_directories(dir.file("project/case"));
    WriteFile(dir.file("project/case/b.dat"), "B");
    EXPECT_EQ(PathBelow(dir.file("project/case/b.dat"), dir.file("project")), "case/b.dat");
    EXPECT_EQ(PathBelow(dir.file("PROJECT/Case/new.dat"), dir.file("project/")), "case/new.dat");
    EXPECT_EQ(PathBelow(dir.file("project"), dir.file("project")), "");
    EXPECT_EQ(PathBelow(dir.file("projects/x"), dir.file("project")), std::nullopt);
    EXPECT_EQ(PathBelow(root(), dir.file("project")), std::nullopt);
}

// SameFile ignores case but is false for a file against a folder and for a path that does not
// exist; a move that changes only the case renames the file.
TEST_F(FileSystemTest, MoveInAnotherLetterCaseRenames) {
    std::filesystem::create_directories(dir.file("Sub"));
    WriteFile(dir.file("Sub/state.txt"), "S");
    EXPECT_TRUE(SameFile(dir.file("sub/STATE.txt"), dir.file("Sub/state.txt")));
    EXPECT_FALSE(SameFile(dir.file("Sub/state.txt"), dir.file("Sub")));
    EXPECT_FALSE(SameFile(dir.file("Sub/none.txt"), dir.file("Sub/none.txt")));
    std::string error;
    ASSERT_TRUE(MoveFile(dir.file("sub/state.txt"), dir.file("sub/State.TXT"), error)) << error;
    EXPECT_EQ(ListFiles(dir.file("Sub"), "*"), std::vector<std::string>{"State.TXT"});
    EXPECT_EQ(ReadFile(dir.file("Sub/State.TXT")), "S");
}

// Sizes 0, 1 and 200000 with bytes cycling through i*7 mod 251, so a lost or shifted byte changes
// the result; permissions 0640 must come along.
TEST_F(FileSystemTest, CopyFileOverwriteCopiesEveryByteAndThePermissions) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i * 7 % 251);
        }
        WriteFile(dir.file("source.bin"), bytes);
        fs::permissions(dir.file("source.bin"), fs::perms(0640));
        std::string error;
        ASSERT_TRUE(CopyFileOverwrite(dir.file("source.bin"), dir.file("copy.bin"), error)) << error;
        EXPECT_EQ(ReadFile(dir.file("copy.bin")), bytes) << size;
        EXPECT_EQ(fs::status(dir.file("copy.bin")).permissions() & fs::perms::all, fs::perms(0640)) << size;
    }
    std::string error;
    // A folder as source fails with an error and adds nothing to the folder.
    EXPECT_FALSE(CopyFileOverwrite(root(), dir.file("copy.bin"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ListFiles(root(), "*"), (std::vector<std::string>{"copy.bin", "source.bin"}));
}

// A 200000-byte file and an empty one are copied with their content and permissions.
TEST_F(FileSystemTest, CopyFilesIntoNewFolderCopiesEveryByteAndStopsAtTheFirstFailure) {
    fs::create_directories(dir.path() / "from");
    fs::create_directories(dir.path() / "to");
    const std::string big(200000, 'x');
    WriteFile(dir.file("from/big.bin"), big);
    WriteFile(dir.file("from/empty.txt"), "");
    fs::permissions(dir.file("from/big.bin"), fs::perms(0640));
    std::string error;
    ASSERT_TRUE(CopyFilesIntoNewFolder(dir.file("from"), {"big.bin", "empty.txt"}, dir.file("to"), error))
        << error;
    EXPECT_EQ(ReadFile(dir.file("to/big.bin")), big);
    EXPECT_EQ(ReadFile(dir.file("to/empty.txt")), "");
    EXPECT_EQ(fs::status(dir.file("to/big.bin")).permissions() & fs::perms::all, fs::perms(0640));

    // A name already there (the folder was not new after all) or missing in the source stops the copy.
    fs::create_directories(dir.path() / "to2");
    WriteFile(dir.file("to2/empty.txt"), "kept");
    // empty.txt comes first and already exists, so big.bin is never copied and the old content
    // stays.
    EXPECT_FALSE(CopyFilesIntoNewFolder(dir.file("from"), {"empty.txt", "big.bin"}, dir.file("to2"), error));
    EXPECT_NE(error.find("empty.txt"), std::string::npos) << error;
    EXPECT_EQ(ListFiles(dir.file("to2"), "*"), std::vector<std::string>{"empty.txt"});
    EXPECT_EQ(ReadFile(dir.file("to2/empty.txt")), "kept");
    EXPECT_FALSE(CopyFilesIntoNewFolder(dir.file("from"), {"missing.txt"}, dir.file("to2"), error));
    EXPECT_FALSE(CopyFilesIntoNewFolder(dir.file("none"), {"big.bin"}, dir.file("to2"), error));
    EXPECT_FALSE(error.empty());
}

// Only the last level is created: two/three fails because two is missing.
TEST_F(FileSystemTest, MakeDirectoryCreatesOneLevel) {
    std::string error;
    EXPECT_TRUE(MakeDirectory(dir.file("one"), error));
    EXPECT_TRUE(IsDirectory(dir.file("ONE")));
    EXPECT_FALSE(MakeDirectory(dir.file("two/three"), error));
    EXPECT_FALSE(error.empty());
}

// Reads binary bytes, NUL and 0xff included, from a name in another case. An empty file gives "",
// and a missing path or a folder gives nullopt.
TEST_F(FileSystemTest, ReadWholeFileReadsBytesAndRefusesWhatIsNoFile) {
    const std::string bytes("a\0\xff\r\nb", 6);
    WriteFile(dir.file("f.bin"), bytes);
    EXPECT_EQ(ReadWholeFile(dir.file("F.BIN")), bytes);
    WriteFile(dir.file("empty"), "");
    EXPECT_EQ(ReadWholeFile(dir.file("empty")), "");
    EXPECT_EQ(ReadWholeFile(dir.file("missing")), std::nullopt);
    EXPECT_EQ(ReadWholeFile(root()), std::nullopt);
}

TEST_F(FileSystemTest, ReadLinesByBlocksHandsOnWholeLinesAcrossTheBuffer) {
    // Lines of many lengths over several buffers, one line longer than a buffer, no final line break.
    std::string content;
    // Line lengths cycle through line*37 mod 500, and line ends alternate LF and CRLF until the
    // text passes 2.5 MB.
    for (int line = 0; content.size() < 2'500'000; ++line) {
        content += std::string(static_cast<std::size_t>(line * 37 % 500), 'x') + (line % 2 ? "\r\n" : "\n");
    }
    content += std::string(1'300'000, 'y') + "\nlast";
    WriteFile(dir.file("lines.txt"), content);
    std::string joined;
    int blocks = 0;
    // Every block must end at a line break, except the unterminated last line. The callback's true
    // asks for more, and the joined blocks must equal the file.
    ASSERT_TRUE(ReadLinesByBlocks(dir.file("LINES.TXT"), [&](std::string_view block) {
        EXPECT_TRUE(block.ends_with('\n') || block == "last") << "block " << blocks;
        joined += block;
        return ++blocks > 0;
    }));
    EXPECT_EQ(joined, content);
    EXPECT_GE(blocks, 4);

    blocks = 0;
    // Returning false after the first block stops the reading, yet the call still succeeds.
    EXPECT_TRUE(ReadLinesByBlocks(dir.file("lines.txt"), [&](std::string_view) { return ++blocks < 0; }));
    EXPECT_EQ(blocks, 1) << "false from see stops the read";
    WriteFile(dir.file("empty"), "");
    // blocks stays 1 because an empty file never calls the callback.
    EXPECT_TRUE(ReadLinesByBlocks(dir.file("empty"), [&](std::string_view) { return ++blocks > 0; }));
    EXPECT_EQ(blocks, 1) << "an empty file has no block";
    // A missing file or a folder makes the call fail.
    EXPECT_FALSE(ReadLinesByBlocks(dir.file("missing"), [](std::string_view) { return true; }));
    EXPECT_FALSE(ReadLinesByBlocks(root(), [](std::string_view) { return true; }));
}

// The backslash path in another case reaches Work, and CurrentDirectory then gives the canonical
// path.
TEST_F(FileSystemTest, ChangeDirectoryResolvesCase) {
    fs::create_directories(dir.path() / "Work");
    test::ScopedCurrentDirectory restore(dir.path());
    ASSERT_TRUE(ChangeDirectory(root() + "\\work"));
    EXPECT_EQ(CurrentDirectory(), fs::canonical(dir.path() / "Work").string());
    EXPECT_FALSE(ChangeDirectory(root() + "/missing"));
}

// A.txt is found by case; a missing path gives no time. ExecutablePath must name a regular file.
TEST_F(FileSystemTest, ModificationTimeOnlyForExistingPaths) {
    WriteFile(dir.file("a.txt"), "");
    EXPECT_TRUE(ModificationTime(dir.file("A.txt")).has_value());
    EXPECT_FALSE(ModificationTime(dir.file("b.txt")).has_value());
    EXPECT_TRUE(IsRegularFile(ExecutablePath()));
}

// Sets an environment variable for one scope, keeping any earlier value to put back, or unsetting
// the variable if there was none. name_ keeps the caller's pointer, so the name must outlive the
// object.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The inner scope restores LC_ALL before the second setting; both the C locale and a locale that
// does not exist give a point.
TEST(LocaleDecimalSeparatorTest, PointForTheCLocaleAndForUnknownLocales) {
    {
        ScopedEnvironment all("LC_ALL", "C");
        EXPECT_EQ(LocaleDecimalSeparator(), ".");
    }
    ScopedEnvironment all("LC_ALL", "xx_NOWHERE.bogus");
    EXPECT_EQ(LocaleDecimalSeparator(), ".");
}

}  // namespace
}  // namespace vld::platform
