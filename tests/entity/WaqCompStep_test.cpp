/*
 * Checks GetWAQCompStep, which returns the computation step of a water-quality input file in
 * seconds. Each row writes its own file in a fresh folder and compares both the step and the
 * prompts that were shown.
 */
#include "entity/WaqCompStep.h"

#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// The step of water-quality input files in both time formats, with comments, blank lines and line ends
// of either kind; and the files that hold none.
TEST(WaqCompStep, ReadsTheSixthDataLineInEitherTimeFormat) {
    struct Row {
        std::string name, content;
        std::int64_t step;
        std::string message;
    };
    // Counting from the format line, these are data lines two to five. The blank line and the ';'
    // comment line do not count, and a trailing "; comment" after a value is ignored.
    const std::string five = "2\n3\n\n  ; a comment line\n4\n5 ; two fields\n";
    // Worked steps: "00013000" in ddhhmmss is 0 d 01 h 30 m 00 s, which is 5400. The shorter
    // "2010203" is read from the right as 2 d 01 h 02 m 03 s. "00102" in DDDHH is 1 d 2 h. With no
    // format token, "1 03" gives 1 d 3 h. Failures return 0 and show a numbered error.
    const Row rows[] = {
        {"days to seconds", "; 2D water quality\n1 ddhhmmss ; format\n" + five + "  00013000 ; the step\n",
         3600 + 30 * 60, ""},
        {"days in 14", "1 DDHHMMSS\r\n2\r\n3\r\n4\r\n5\r\n 2010203\r\n", 2 * 86400 + 1 * 3600 + 2 * 60 + 3,
         ""},
        {"days and hours", "1 DDDHH\n" + five + "00102\n", 86400 + 2 * 3600, ""},
        {"no format token", "1\n" + five + "  1 03;\n", 86400 + 3 * 3600, ""},
        {"five data lines", "1 DDHHMMSS\n" + five, 0,
         "Error 62 (Input past end of file) in procedure GetWAQCompStep of Module Mod_Library"},
        {"no digits", "1 DDHHMMSS\n" + five + "half an hour\n", 0,
         "Error 13 (Type mismatch) in procedure GetWAQCompStep of Module Mod_Library"},
    };
    for (const Row& row : rows) {
        test::TempDir dir;
        test::RecordingSink sink;
        Reporter messages(sink);
        test::WriteFile(dir.file("2dqlna1.inp"), row.content);
        std::string errorText;
        EXPECT_EQ(GetWAQCompStep(messages, dir.file("2dqlna1.inp"), errorText), row.step) << row.name;
        EXPECT_EQ(sink.Prompts(),
                  row.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message})
            << row.name;
        // errorText stays empty on these paths; only a missing file fills it.
        EXPECT_EQ(errorText, "");
    }
}

TEST(WaqCompStep, MissingFileGivesMinusOneAndSaysSo) {
    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages(sink);
    std::string errorText;
    const std::string path = dir.file("2dqlna1.inp");
    // A missing file gives -1, and the same text is both stored in errorText and shown.
    EXPECT_EQ(GetWAQCompStep(messages, path, errorText), -1);
    EXPECT_EQ(errorText, "Filename not exists in function GetWAQCompStep: " + path);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{errorText});
}

}  // namespace
}  // namespace vld
