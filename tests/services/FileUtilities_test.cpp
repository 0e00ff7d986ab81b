/*
 * Checks the file helpers: existence tests, deletion with wildcards, creating folders with message
 * boxes, copying files by a list of patterns, opening text files in several modes and the
 * program's own file date. Paths work with either separator, and names match without regard to
 * letter case. Each test works in its own temporary folder, and the recording sink captures every
 * box so prompt, buttons and title can be compared.
 */
#include "services/FileUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class FileUtilitiesTest : public ::testing::Test {
  protected:
    std::string root() const { return dir.path().string(); }
    std::vector<std::string> FilesIn(const std::string& directory) const {
        return platform::ListFiles(directory, "*");
    }

    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages{sink};
};

// A name differing only in case and a path joined with a backslash both count as existing; a
// folder, blanks and an empty string do not.
TEST_F(FileUtilitiesTest, FileExistsOnlyForReadableFiles) {
    WriteFile(dir.file("a.txt"), "");
    EXPECT_TRUE(FileExists(dir.file("A.TXT")));
    EXPECT_TRUE(FileExists(root() + "\\a.txt"));
    EXPECT_FALSE(FileExists(dir.file("b.txt")));
    EXPECT_FALSE(FileExists(root()));
    EXPECT_FALSE(FileExists("   "));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FileUtilitiesTest, DeleteFileTakesWildcardsInTheName) {
    for (const char* name : {"a.his", "b.HIS", "c.dat"}) {
        WriteFile(dir.file(name), "");
    }
    // *.his removes b.HIS as well, so the pattern ignores case; true means at least one file went,
    // and a second run with no match gives false.
    EXPECT_TRUE(DeleteFile(root() + "\\*.his"));
    EXPECT_EQ(FilesIn(root()), std::vector<std::string>{"c.dat"});
    EXPECT_FALSE(DeleteFile(dir.file("*.his")));  // nothing matches
    EXPECT_TRUE(DeleteFile(dir.file("C.DAT")));
    EXPECT_FALSE(DeleteFile(dir.file("c.dat")));
    EXPECT_FALSE(DeleteFile(""));
}

TEST_F(FileUtilitiesTest, DeleteFileInTheCurrentDirectory) {
    WriteFile(dir.file("tmp.$$$"), "");
    test::ScopedCurrentDirectory inside(dir.path());
    // A pattern without a folder is taken in the current directory.
    EXPECT_TRUE(DeleteFile("*.$$$"));
    EXPECT_TRUE(FilesIn(root()).empty());
}

TEST_F(FileUtilitiesTest, CreatePathOfAnExistingDirectoryIsSilent) {
    // An existing folder and an empty path both succeed without any box.
    EXPECT_TRUE(CreatePath(messages, root()));
    EXPECT_TRUE(CreatePath(messages, ""));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(FileUtilitiesTest, CreatePathOfOneMissingLevelIsSilent) {
    EXPECT_TRUE(CreatePath(messages, dir.file("out")));
    EXPECT_TRUE(fs::is_directory(dir.file("out")));
    EXPECT_TRUE(sink.boxes.empty());
}

// Only when more than one level is missing does CreatePath tell the user, with an Information box
// quoting the path as given, backslashes included.
TEST_F(FileUtilitiesTest, CreatePathOfTwoMissingLevelsReportsTheCreation) {
    const std::string target = root() + "\\out\\sub";
    EXPECT_TRUE(CreatePath(messages, target));
    EXPECT_TRUE(fs::is_directory(dir.file("out/sub")));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "The defined output file path did not exist and is created: " + target);
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Information);
    EXPECT_EQ(sink.boxes[0].title, messages.ProgramTitle);
}

TEST_F(FileUtilitiesTest, CreatePathReportsWhatCannotBeCreated) {
    WriteFile(dir.file("file"), "");
    const std::string target = dir.file("file/a/b");
    // A file where a folder is needed makes creation fail. The Critical box starts with the path,
    // then a CRLF and Operation cancelled, and the further text after that is not compared.
    EXPECT_FALSE(CreatePath(messages, target));
    ASSERT_EQ(sink.boxes.size(), 1u);
    const std::string prefix =
        "The defined output file path does not exist and could not be created: " + target +
        "\r\nOperation cancelled, ";
    EXPECT_EQ(sink.boxes[0].prompt.substr(0, prefix.size()), prefix);
    EXPECT_GT(sink.boxes[0].prompt.size(), prefix.size());
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Critical);
    EXPECT_EQ(sink.boxes[0].title, "Error");
}

TEST_F(FileUtilitiesTest, CreatePathForFileCreatesItsDirectory) {
    // Only the folders are made; the file itself is left to the caller.
    EXPECT_TRUE(CreatePathForFile(messages, dir.file("x/y/z.txt")));
    EXPECT_TRUE(fs::is_directory(dir.file("x/y")));
    EXPECT_FALSE(fs::exists(dir.file("x/y/z.txt")));
}

TEST_F(FileUtilitiesTest, CopyDirCopiesEveryPatternOfTheList) {
    fs::create_directories(dir.path() / "from" / "sub.his");
    for (const char* name : {"calcpnt.his", "reachseg.HIS", "boundary.dat", "other.txt"}) {
        WriteFile(dir.file(std::string("from/") + name), name);
    }
    WriteFile(dir.file("to/boundary.dat"), "old");  // CopyDir creates "to" when missing; here it exists

    // Patterns are split at the bar and matched case-insensitively. The folder sub.his is not
    // copied, other.txt matches no pattern, and the existing boundary.dat is overwritten without a
    // box.
    EXPECT_TRUE(CopyDir(messages, dir.file("from") + "\\", root() + "\\to\\", "*.his|*.dat"));

    EXPECT_EQ(FilesIn(dir.file("to")),
              (std::vector<std::string>{"boundary.dat", "calcpnt.his", "reachseg.HIS"}));
    EXPECT_EQ(ReadFile(dir.file("to/boundary.dat")), "boundary.dat");
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(FileUtilitiesTest, CopyDirCreatesTheTargetAndSkipsEmptyPatterns) {
    WriteFile(dir.file("a.his"), "a");
    // An empty pattern list succeeds without making the target, and a file matched by two patterns
    // is copied once.
    EXPECT_TRUE(CopyDir(messages, root(), dir.file("new/dir"), ""));
    EXPECT_FALSE(fs::exists(dir.file("new")));
    EXPECT_TRUE(CopyDir(messages, root(), dir.file("new/dir"), "*.his|a.*"));  // a.his matches twice
    EXPECT_EQ(FilesIn(dir.file("new/dir")), std::vector<std::string>{"a.his"});
    EXPECT_EQ(ReadFile(dir.file("new/dir/a.his")), "a");
}

TEST_F(FileUtilitiesTest, CopyDirReportsAMissingSource) {
    const std::string from = dir.file("missing");
    // The trailing slash of the source is not part of the quoted path, and the target is not
    // created when the source is missing.
    EXPECT_FALSE(CopyDir(messages, from + "/", dir.file("to"), "*.*"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Defined FromDir in function CopyDir does not exist: " + from);
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    EXPECT_EQ(sink.boxes[0].title, "Error:");
    EXPECT_FALSE(fs::exists(dir.file("to")));
}

TEST_F(FileUtilitiesTest, CopyDirReportsAFailedCopy) {
    fs::create_directories(dir.path() / "from");
    fs::create_directories(dir.path() / "to" / "a.his");  // a directory where the copy should go
    WriteFile(dir.file("from/a.his"), "");
    EXPECT_FALSE(CopyDir(messages, dir.file("from"), dir.file("to"), "*.his"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt.substr(0, 10), "Error 75 (");
    // 44 is the length of the fixed ending ") in procedure CopyDir of Module Mod_Library"; the
    // text between it and the error number is not compared.
    EXPECT_EQ(sink.boxes[0].prompt.substr(sink.boxes[0].prompt.size() - 44),
              ") in procedure CopyDir of Module Mod_Library");
}

TEST_F(FileUtilitiesTest, OpenTextFileModes) {
    std::string error;
    const std::string path = dir.file("out/sub/a.txt");
    {
        // Write creates the missing folders out/sub before opening; Append then adds to the end.
        auto file = OpenTextFile(messages, path, static_cast<int>(TextFileMode::Write), error);
        ASSERT_TRUE(file) << error;
        *file << "one\r\n";
    }
    {
        auto file = OpenTextFile(messages, path, static_cast<int>(TextFileMode::Append), error);
        ASSERT_TRUE(file) << error;
        *file << "two\r\n";
    }
    auto read =
        OpenTextFile(messages, dir.file("OUT/sub/A.txt"), static_cast<int>(TextFileMode::Read), error);
    ASSERT_TRUE(read) << error;
    // The file holds the bytes exactly as written, and the read stream keeps the carriage return
    // because getline stops only at the line feed.
    std::string first;
    std::getline(*read, first);
    EXPECT_EQ(first, "one\r");
    EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n");
}

TEST_F(FileUtilitiesTest, OpenTextFileFailuresSetTheErrorText) {
    // Modes 0 and 6 are rejected with an error text.
    for (int mode : {0, 6}) {
        std::string error;
        EXPECT_FALSE(OpenTextFile(messages, dir.file("a.txt"), mode, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(
        OpenTextFile(messages, dir.file("missing.txt"), static_cast<int>(TextFileMode::Read), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    error.clear();
    // ReadBytes on a folder fails, and none of the failing calls creates a.txt.
    EXPECT_FALSE(OpenTextFile(messages, root(), static_cast<int>(TextFileMode::ReadBytes), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
}

TEST(ProgramFileDateTest, IsTheExecutablesModificationTime) {
    // The program's date is the modification time of the running executable.
    EXPECT_EQ(ProgramFileDate(), platform::ModificationTime(platform::ExecutablePath()));
}

}  // namespace
}  // namespace vld
