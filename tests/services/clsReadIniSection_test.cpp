/*
 * Tests clsReadIniSection. The Read helper writes text to one file in a temporary folder, sets
 * File and Section, and calls ReadSection(true). Other tests then query the reader with GetKey,
 * KeyAsArray, SectionTotalContents and Loaded. The tests cover header and key matching, value
 * splitting, byte-order marks, absent and empty sections, and Unload.
 */
#include "services/clsReadIniSection.h"

#include <gtest/gtest.h>

#include "base/TextEncoding.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class ReadIniSectionTest : public ::testing::Test {
  protected:
    // Each call overwrites the same batch.vbf and returns a fresh reader, so earlier reads do not
    // affect later ones.
    clsReadIniSection Read(const std::string& content, const std::string& section) {
        test::WriteFile(dir.file("batch.vbf"), content);
        clsReadIniSection reader;
        reader.File = dir.file("batch.vbf");
        reader.Section = section;
        reader.ReadSection(true);
        return reader;
    }
    test::TempDir dir;
};

TEST_F(ReadIniSectionTest, KeysValuesAndOrder) {
    const clsReadIniSection reader = Read(
        "[Other]\r\nA=0\r\n  [batch]  \r\n Key One = value 1 \r\nno equals sign\r\n\r\nB=x=y\r\nkey "
        "one=dup\r\n"
        "[Next]\r\nC=1\r\n",
        "BATCH");
    EXPECT_TRUE(reader.Loaded());
    EXPECT_EQ(reader.GetKey("KEY ONE"), "value 1");
    EXPECT_EQ(reader.GetKey("B"), "x=y");
    EXPECT_EQ(reader.GetKey("C", "none"), "none");
    // Index 0 holds an empty entry; the keys follow in file order, spelled as in the file.
    EXPECT_EQ(reader.KeyAsArray(), (std::vector<std::string>{"", "Key One", "B"}));
    // The section's lines are rebuilt as trimmed key=value pairs joined by CR LF, with no trailing
    // line ending.
    EXPECT_EQ(reader.SectionTotalContents(), "Key One=value 1\r\nB=x=y");
}

TEST_F(ReadIniSectionTest, AByteOrderMarkIsNoPartOfTheFirstHeader) {
    const std::string text = "[General]\r\nVersion=2.1\r\n[Parameters]\r\nNumberOfParameters=1\r\n";
    for (const TextFileEncoding encoding :
         {TextFileEncoding::Utf8WithMark, TextFileEncoding::Utf16LittleEndian,
          TextFileEncoding::Utf16BigEndian}) {
        // The same text is written with each mark, and both the first and the second section must
        // still be found.
        const std::string content = EncodeFileText(text, encoding);
        const clsReadIniSection general = Read(content, "General");
        EXPECT_TRUE(general.Loaded());
        EXPECT_EQ(general.GetKey("Version"), "2.1");
        EXPECT_EQ(Read(content, "Parameters").GetKey("NumberOfParameters"), "1");
    }
}

TEST_F(ReadIniSectionTest, AbsentOrEmptySections) {
    const clsReadIniSection last = Read("[A]\r\nx=1\r\n[Batch]\r\n", "Batch");
    // A header at the very end of the file, with no line after it, counts as not loaded.
    EXPECT_FALSE(last.Loaded());
    EXPECT_EQ(last.GetKey("x", "default"), "default");

    const clsReadIniSection empty = Read("[Batch]\r\n[Next]\r\nx=1\r\n", "Batch");
    // A header followed directly by another header does load, with an empty section.
    EXPECT_TRUE(empty.Loaded());
    EXPECT_EQ(empty.KeyAsArray().size(), 1u);
    EXPECT_EQ(empty.SectionTotalContents(), "");

    clsReadIniSection missingFile;
    missingFile.File = dir.file("none.vbf");
    missingFile.Section = "Batch";
    EXPECT_FALSE(missingFile.ReadSection(true));
}

TEST_F(ReadIniSectionTest, UnloadKeepsOrClearsTheFile) {
    clsReadIniSection reader = Read("[Batch]\r\nA=1\r\n", "Batch");
    // Unload(true) clears the section and its keys but keeps the file name; Unload(false) clears
    // the file name as well.
    reader.Unload(true);
    EXPECT_FALSE(reader.Loaded());
    EXPECT_EQ(reader.Section, "");
    EXPECT_EQ(reader.File, dir.file("batch.vbf"));
    EXPECT_EQ(reader.GetKey("A", "gone"), "gone");
    reader.Unload(false);
    EXPECT_EQ(reader.File, "");
}

}  // namespace
}  // namespace vld
