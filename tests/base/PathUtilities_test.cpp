/*
 * Table-driven checks of the path helpers: splitting a path into its parts, making it absolute,
 * resolving it against a current or base directory, making it relative, joining two parts, and
 * turning a name into a safe file name. Most rows pass an explicit PathStyle and current
 * directory, so Windows and POSIX rules are both exercised on any host. NativePathTest instead
 * calls the overloads without them, inside a temporary current folder. Each failure streams its
 * input path so the failing row can be found.
 */
#include "base/PathUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace vld {
namespace {

// Rows show that each style reads both separators but writes only its own: Windows turns
// "C:/a/b.txt" into "C:\a", and POSIX turns "a\b.c" into "a".
constexpr PathStyle kWin = PathStyle::Windows();
constexpr PathStyle kPosix = PathStyle::Posix();

// The extension starts at the first dot of the file name, so "b.c.d" gives extension "c.d" and
// base name "b". directoryBase is the directory and base name joined by a separator; the separator
// is added even for an empty directory ("name" gives "\name") and kept when the file name is empty
// ("dir\").
TEST(SplitPathTest, SplitsAtTheLastSeparatorAndTheFirstDot) {
    struct Row {
        PathStyle style;
        const char* path;
        SplitPathResult expected;
    };
    const Row rows[] = {
        {kWin, R"(C:\a\b.c.d)", {R"(C:\a)", "b.c.d", "c.d", "b", R"(C:\a\b)"}},
        {kWin, "C:/a/b.txt", {R"(C:\a)", "b.txt", "txt", "b", R"(C:\a\b)"}},
        {kWin, "name", {"", "name", "", "name", R"(\name)"}},
        {kWin, R"(dir\)", {"dir", "", "", "", R"(dir\)"}},
        {kPosix, "/a/b.c", {"/a", "b.c", "c", "b", "/a/b"}},
        {kPosix, R"(a\b.c)", {"a", "b.c", "c", "b", "a/b"}},
    };
    for (const Row& row : rows) {
        const SplitPathResult got = SplitPath(row.path, row.style);
        EXPECT_EQ(got.directory, row.expected.directory) << row.path;
        EXPECT_EQ(got.fileName, row.expected.fileName) << row.path;
        EXPECT_EQ(got.extension, row.expected.extension) << row.path;
        EXPECT_EQ(got.baseName, row.expected.baseName) << row.path;
        EXPECT_EQ(got.directoryBase, row.expected.directoryBase) << row.path;
    }
}

// Shared by the three tests below; each test passes only the fields its function takes, and
// MakeAbsolutePath takes no base.
struct PathRow {
    PathStyle style;
    const char* current;
    const char* base;
    const char* path;
    const char* expected;
};

// Rooted paths stay as they are, including "\tmp\x" with no drive, and an empty path stays empty.
// A current directory that already ends in a separator ("C:\") gets no second one.
TEST(MakeAbsolutePathTest, PrefixesTheCurrentDirectoryToRelativePaths) {
    const PathRow rows[] = {
        {kWin, R"(C:\proj\case)", "", R"(work\a.txt)", R"(C:\proj\case\work\a.txt)"},
        {kWin, R"(C:\proj\case)", "", "work/a.txt", R"(C:\proj\case\work\a.txt)"},
        {kWin, R"(C:\proj\case)", "", R"(\tmp\x)", R"(\tmp\x)"},
        {kWin, R"(C:\proj\case)", "", R"(D:\x)", R"(D:\x)"},
        {kWin, R"(C:\)", "", "x", R"(C:\x)"},
        {kWin, R"(C:\proj\case)", "", "", ""},
        {kPosix, "/home/u", "", "a/b", "/home/u/a/b"},
        {kPosix, "/home/u", "", R"(a\b)", "/home/u/a/b"},
        {kPosix, "/home/u", "", "/x", "/x"},
        {kPosix, "/", "", "a", "/a"},
    };
    for (const PathRow& row : rows) {
        // MakeAbsolutePath changes its argument in place, so each row works on its own copy.
        std::string path = row.path;
        MakeAbsolutePath(path, row.style, row.current);
        EXPECT_EQ(path, row.expected) << row.path;
    }
}

// Besides joining, resolution drops "." segments, climbs on "..", and gives a driveless rooted
// path the drive or share of the current directory. A relative base is resolved under the current
// directory, while an absolute base replaces it. Trace for ..\a\..\b with base C:\p\q: two ".."
// climb to C:\, then a and b follow, giving C:\a\b. With three ".." from C:\p there is nothing
// left to climb, so the path comes back unchanged.
TEST(ResolveRelativePathTest, ResolvesAgainstTheCurrentOrBaseDirectory) {
    const PathRow rows[] = {
        {kWin, R"(C:\proj\case)", "", R"(work\a.txt)", R"(C:\proj\case\work\a.txt)"},
        {kWin, R"(C:\proj\case)", "", R"(..\fixed\r.bui)", R"(C:\proj\fixed\r.bui)"},
        {kWin, R"(C:\proj\case)", "", R"(\tmp\x)", R"(C:\tmp\x)"},
        {kWin, R"(C:\proj\case)", "", R"(D:\x)", R"(D:\x)"},
        {kWin, R"(C:\proj\case)", "", R"(.\a\.\.\b)", R"(C:\proj\case\a\b)"},
        {kWin, R"(C:\proj\case\)", "", "a", R"(C:\proj\case\a)"},
        {kWin, R"(C:\proj\case)", "", "", ""},
        // Every ".." counts, wherever it stands, when the path starts with one.
        {kWin, R"(C:\x)", R"(C:\p\q)", R"(..\a\..\b)", R"(C:\a\b)"},
        {kWin, R"(C:\x)", R"(C:\p)", R"(..\..\..\x)", R"(..\..\..\x)"},
        {kWin, R"(C:\proj\case)", "sub", "x", R"(C:\proj\case\sub\x)"},
        {kWin, R"(C:\proj\case)", R"(D:\other)", R"(..\x)", R"(D:\x)"},
        {kWin, R"(\\srv\share\dir)", "", "a", R"(\\srv\share\dir\a)"},
        {kWin, R"(\\srv\share\dir)", "", R"(..\a)", R"(\\srv\share\a)"},
        {kWin, R"(\\srv\share\dir)", "", R"(\x)", R"(\\srv\share\x)"},
        {kWin, R"(C:\proj)", "", R"(\\srv\s\x)", R"(\\srv\s\x)"},
        {kPosix, "/home/u/case", "", "work/a", "/home/u/case/work/a"},
        {kPosix, "/home/u/case", "", "../fixed/r", "/home/u/fixed/r"},
        {kPosix, "/home/u/case", "", R"(..\x)", "/home/u/x"},
        {kPosix, "/home/u/case", "", "/tmp/x", "/tmp/x"},
        {kPosix, "/home/u/case", "/data", "in.xml", "/data/in.xml"},
        // A base is the directory made current: its "." segments are gone.
        {kPosix, "/home/u/case", ".", "in.xml", "/home/u/case/in.xml"},
        {kWin, R"(C:\proj\case)", R"(sub\.)", "x", R"(C:\proj\case\sub\x)"},
        {kWin, R"(C:\proj\case)", R"(.\sub\.\.)", R"(..\x)", R"(C:\proj\case\x)"},
    };
    for (const PathRow& row : rows) {
        EXPECT_EQ(ResolveRelativePath(row.path, row.base, row.style, row.current), row.expected)
            << row.path << " in " << row.current << " base " << row.base;
    }
}

// On Windows, drive and folder names compare without regard to case ("c:\PROJ\Case\w" gives "w").
// A path on another drive, or one already relative, comes back unchanged. A relative base is first
// resolved against the current directory: base "case" in C:\proj turns C:\proj\work into
// "..\work".
TEST(MakeRelativePathTest, WalksUpFromTheBaseDirectory) {
    const PathRow rows[] = {
        {kWin, "", R"(C:\proj\case)", R"(C:\proj\case\work\a.txt)", R"(work\a.txt)"},
        {kWin, "", R"(C:\proj\case)", R"(C:\proj\fixed\r.bui)", R"(..\fixed\r.bui)"},
        {kWin, "", R"(C:\proj\case)", R"(D:\x)", R"(D:\x)"},
        {kWin, "", R"(C:\proj\case)", R"(c:\PROJ\Case\w)", "w"},
        {kWin, "", R"(C:\proj\case)", R"(C:\a\b)", R"(..\..\a\b)"},
        {kWin, "", R"(C:\proj\case)", R"(C:\proj)", ".."},
        {kWin, "", R"(C:\proj\case)", R"(C:\proj\case)", "case"},
        {kWin, "", R"(C:\proj\case)", R"(..\x)", R"(..\x)"},
        {kWin, "", R"(C:\proj\case)", R"(.\x)", R"(.\x)"},
        {kWin, "", R"(C:\proj\case)", "x", "x"},
        {kWin, "", R"(C:\proj\case)", "", ""},
        {kWin, R"(C:\proj\case)", "", R"(C:\proj\case\w\a)", R"(w\a)"},
        {kWin, R"(C:\proj)", "case", R"(C:\proj\work)", R"(..\work)"},
        {kWin, "", R"(C:\)", R"(C:\a\b)", R"(a\b)"},
        {kWin, "", R"(\\srv\share)", R"(\\srv\share\a\b)", R"(a\b)"},
        {kPosix, "", "/home/u/case", "/home/u/case/w/a", "w/a"},
        {kPosix, "", "/home/u/case", "/home/u/fixed/r", "../fixed/r"},
        {kPosix, "", "/", "/a/b", "a/b"},
    };
    for (const PathRow& row : rows) {
        EXPECT_EQ(MakeRelativePath(row.path, row.base, row.style, row.current), row.expected)
            << row.path << " base " << row.base;
    }
}

// The current directory is read after the switch into the temporary folder, so the expectations
// hold wherever that folder is.
TEST(NativePathTest, UsesTheProcessCurrentDirectoryAndForwardSlashes) {
    test::TempDir dir;
    test::ScopedCurrentDirectory inside(dir.path());
    const std::string current = std::filesystem::current_path().string();

    EXPECT_EQ(ResolveRelativePath(R"(a\b.txt)"), current + "/a/b.txt");
    EXPECT_EQ(MakeRelativePath(current + "/a/b.txt"), "a/b.txt");
    std::string path = "x/y";
    MakeAbsolutePath(path);
    EXPECT_EQ(path, current + "/x/y");
    EXPECT_EQ(SplitPath(R"(d\e.f)").directory, "d");
    // Without a style, a backslash still splits, and the title ends at the first dot: "y.tar.gz"
    // gives "y".
    EXPECT_EQ(FileTitleWithoutExtension(R"(C:\x\y.tar.gz)"), "y");
}

// Exactly one separator is left at the seam, an empty first part adds none, and backslashes become
// forward slashes.
TEST(JoinPathTest, JoinsWithOneSeparator) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath(R"(a\)", R"(b\c)"), "a/b/c");
}

// Separators and each ".." become "_", so "..\..\x" gives four underscores before x; in "..." the
// first pair becomes "_" and the last dot stays. Control characters, DEL included, become "_" one
// for one, while colons and non-ASCII bytes are kept.
TEST(SafeFileNameTest, NamesNeverLeaveTheirFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"N2 level", "N2 level"},
        {"level.max", "level.max"},
        {"", ""},
        {"../x", "__x"},
        {R"(..\..\x)", "____x"},
        {"/etc/passwd", "_etc_passwd"},
        {"a..b", "a_b"},
        {"...", "_."},
        {"line\r\nbreak\ttab\x7F", "line__break_tab_"},
        {"C:x", "C:x"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(SafeFileName(name), safe) << name;
    }
}

}  // namespace
}  // namespace vld
