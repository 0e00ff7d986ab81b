/*
 * ErrorFile appends each report, ended by CRLF, to vldbatch_error.txt in the folder given at
 * construction, even after the current directory changes. HeadlessMessageSink writes message boxes
 * to that file, and Clear deletes it.
 */
#include "app/ErrorFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessMessageSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

// A message during a run, with another directory current, still lands in the start directory.
TEST(ErrorFileTest, StaysInTheStartDirectory) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "cmtwork");
    const ErrorFile errorFile(dir.path().string());
    EXPECT_EQ(errorFile.Path(), dir.file("vldbatch_error.txt"));
    errorFile.Report("first");
    {
        const test::ScopedCurrentDirectory inWork(dir.path() / "cmtwork");
        HeadlessMessageSink sink(errorFile);
        // The headless sink writes the prompt to the error file instead of showing a box, and
        // returns 2.
        EXPECT_EQ(sink.ShowMessageBox("second", 16, "VldBatch"), 2);
    }
    EXPECT_EQ(test::ReadFile(dir.file("vldbatch_error.txt")), "first\r\nsecond\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "cmtwork/vldbatch_error.txt"));

    errorFile.Clear();
    EXPECT_FALSE(fs::exists(dir.path() / "vldbatch_error.txt"));
}

}  // namespace
}  // namespace vld
