/*
 * Checks the ini reader and writer. Look-ups ignore letter case and take the first matching
 * section and key. Files with a byte order mark are read and rewritten in their own encoding. A
 * write replaces only the key's line or appends the key to its section or to a new one. FileNumber
 * shows whether a write that changes nothing leaves the file in place.
 */
#include "services/IniAccess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/TextEncoding.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

// Returns the file's inode number, or 0 when stat fails; an unchanged number after a write means
// the same file is still there.
ino_t FileNumber(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class IniAccessTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string file = dir.file("program.ini");
};

TEST_F(IniAccessTest, ReadsKeysWithoutRegardToLetterCaseAndFirstOccurrenceWins) {
    WriteFile(file,
              "; comment\r\n[General]\r\n  SimulateCall = run.exe /x  \r\nsimulatecall=second\r\n"
              "[general]\r\nOther=ignored\r\n[Quoted]\r\nName=\"with blanks \"\r\nNumber=42abc\r\n");
    // Blanks around the key and the value are dropped, and the later simulatecall line and the
    // second [general] section are ignored, so Other falls back to the default.
    EXPECT_EQ(IniAccess::ReadIniValue("GENERAL", "simulateCALL", "d", file), "run.exe /x");
    EXPECT_EQ(IniAccess::ReadIniValue("General", "Other", "d", file), "d");
    // The quotes are removed but the blank inside them stays; 42abc reads as its leading number
    // 42.
    EXPECT_EQ(IniAccess::ReadIniValue("Quoted", "Name", "d", file), "with blanks ");
    EXPECT_EQ(IniAccess::ReadIniInteger("Quoted", "Number", 7, file), 42);
    EXPECT_EQ(IniAccess::ReadIniInteger("Quoted", "Missing", 7, file), 7);
    EXPECT_EQ(IniAccess::ReadIniValue("General", "Key", "default", dir.file("missing.ini")), "default");
}

// Files saved by editors of other programs: a UTF-8 mark, or UTF-16 in either byte order.
TEST_F(IniAccessTest, FilesWithAByteOrderMarkAreReadAndWrittenInTheirOwnEncoding) {
    const std::string before = "[General]\r\nFloxDiagnosticsFile=diag.xml\r\nB=2\r\n";
    const std::string after = "[General]\r\nFloxDiagnosticsFile=other.xml\r\nB=2\r\n";
    const std::pair<std::string, std::string> rows[] = {
        {"\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
        {EncodeFileText(before, TextFileEncoding::Utf16LittleEndian),
         EncodeFileText(after, TextFileEncoding::Utf16LittleEndian)},
        {EncodeFileText(before, TextFileEncoding::Utf16BigEndian),
         EncodeFileText(after, TextFileEncoding::Utf16BigEndian)},
    };
    for (const auto& [content, written] : rows) {
        WriteFile(file, content);
        // Each encoding must give the same values, and after the write the whole file must come
        // back in that encoding, mark included.
        EXPECT_EQ(IniAccess::ReadIniValue("General", "FloxDiagnosticsFile", "none", file), "diag.xml");
        EXPECT_EQ(IniAccess::ReadIniValue("General", "B", "none", file), "2");
        bool ok = false;
        IniAccess::WriteIniValue("General", "FloxDiagnosticsFile", "other.xml", file, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ReadFile(file), written);
    }
}

TEST_F(IniAccessTest, BinaryJunkReadsAsDefaults) {
    std::string junk;
    for (int i = 0; i < 4096; ++i) {
        junk += static_cast<char>((i * 131 + 7) % 256);
    }
    // A generated byte sequence with no readable section makes the reader return the default
    // instead of failing.
    WriteFile(file, junk);
    EXPECT_EQ(IniAccess::ReadIniValue("General", "Maindir", "\\Veldo", file), "\\Veldo");
}

TEST_F(IniAccessTest, WriteChangesOnlyTheKeysLine) {
    const std::string before =
        "; keep me\r\n[General]\r\nA = 1\r\nTarget =  old value ; not a "
        "comment\r\nB=2\r\n\r\n[Other]\r\nTarget=x\r\n";
    WriteFile(file, before);
    bool ok = false;
    IniAccess::WriteIniValue("general", "TARGET", "new", file, ok);
    EXPECT_TRUE(ok);
    // The new line uses the caller's spelling TARGET and no blanks; the old value and its trailing
    // text go, while the other lines, the comment and Target of [Other] stay.
    EXPECT_EQ(ReadFile(file),
              "; keep me\r\n[General]\r\nA = 1\r\nTARGET=new\r\nB=2\r\n\r\n[Other]\r\nTarget=x\r\n");

    // A line that says so already is not written again: the file is not replaced.
    const ino_t number = FileNumber(file);
    ok = false;
    IniAccess::WriteIniValue("General", "TARGET", "new", file, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(FileNumber(file), number);
}

TEST_F(IniAccessTest, SeveralKeysAreWrittenAtOnceAndOnlyWhenOneChanged) {
    WriteFile(file, "[FLOX Options]\nKeep=1\nMode=0\n[Other]\nMode=9\n");
    // The section name matches without regard to case and the changed Mode is replaced. Added is
    // inserted after the section's last key, before [Other], and the file's bare line feeds are
    // kept.
    EXPECT_TRUE(WriteProfileStrings("flox options", {{"Keep", "1"}, {"Mode", "-1"}, {"Added", "a b"}}, file));
    EXPECT_EQ(ReadFile(file), "[FLOX Options]\nKeep=1\nMode=-1\nAdded=a b\n[Other]\nMode=9\n");

    const ino_t number = FileNumber(file);
    EXPECT_TRUE(WriteProfileStrings("FLOX Options", {{"Mode", "-1"}, {"Added", "a b"}}, file));
    EXPECT_EQ(FileNumber(file), number);
}

TEST_F(IniAccessTest, WriteAppendsKeyToItsSectionOrANewSection) {
    WriteFile(file, "[General]\nA=1\n\n[Other]\nB=2");
    bool ok = false;
    IniAccess::WriteIniValue("General", "C", "3", file, ok);
    IniAccess::WriteIniValue("Other", "D", "4", file, ok);
    IniAccess::WriteIniValue("New", "E", "5", file, ok);
    EXPECT_TRUE(ok);
    // C and D go after the last key of their sections, before the blank line; the missing final
    // line feed is added, and the new section comes at the end.
    EXPECT_EQ(ReadFile(file), "[General]\nA=1\nC=3\n\n[Other]\nB=2\nD=4\n[New]\nE=5\n");

    const std::string created = dir.file("sub/created.ini");
    WriteProfileString("S", "K", "V", created, &ok);
    EXPECT_FALSE(ok);  // the folder does not exist: nothing is created behind the caller's back
    WriteProfileString("S", "K", "V", dir.file("created.ini"), &ok);
    EXPECT_TRUE(ok);
    // A file created from nothing gets CRLF line ends.
    EXPECT_EQ(ReadFile(dir.file("created.ini")), "[S]\r\nK=V\r\n");
}

}  // namespace
}  // namespace vld
