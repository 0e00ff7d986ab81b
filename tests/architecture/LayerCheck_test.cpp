/*
 * Checks the layer rule on the real sources and tests, then on small trees written to a temporary
 * folder where each expected line of the report can be traced.
 */
#include "architecture/LayerCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace vld::test {
namespace {

// Both real trees must be free of problems: src under the plain layer order, tests under
// kTestLayout.
TEST(LayerCheck, EveryIncludeOfTheSourcesAndTheirTestsStaysInItsLayerOrBelow) {
    EXPECT_THAT(FindClimbingIncludes(VLDBATCH_SOURCE_DIR "/src"), testing::IsEmpty());
    EXPECT_THAT(FindClimbingIncludes(VLDBATCH_SOURCE_DIR "/tests", kTestLayout), testing::IsEmpty());
}

// Under the real layer order: an include of the file's own folder and an angle include pass. A
// spaced "#  include" of run from pi is still caught. services above base is reported, stray is no
// layer, and main.cpp at the root is never checked. The three lines come back sorted.
TEST(LayerCheck, NamesTheFileAndIncludeThatClimbAndFoldersOutsideTheLayers) {
    TempDir dir;
    const auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        // Creates the parent folders first so any nested path can be written.
        std::ofstream(dir.path() / path) << text;
    };
    write("platform/Files.cpp", "#include \"platform/Files.h\"\n#include <string>\n");
    write("pi/Reader.cpp", "#include \"base/Dates.h\"\n  #  include \"run/Context.h\"\n");
    write("base/Dates.h", "#include \"base/Other.h\"\n#include \"services/Reporter.h\"\n");
    write("stray/Thing.h", "\n");
    write("main.cpp", "#include \"ui/Window.h\"\n");
    EXPECT_THAT(FindClimbingIncludes(dir.path()),
                testing::ElementsAre("base/Dates.h includes \"services/Reporter.h\", a layer above base",
                                     "pi/Reader.cpp includes \"run/Context.h\", a layer above pi",
                                     "stray/Thing.h lies in stray, which is no layer"));
}

// With kTestLayout, support counts as services. It may be included from platform's tests because
// it is shared, and it may include services because that ranks equal, but not batch. e2e counts as
// ui, so its ui include passes.
TEST(LayerCheck, TestsOfALayerUseTheSharedHelpersButNothingAbove) {
    TempDir dir;
    const auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    };
    write("platform/Files_test.cpp", "#include \"support/TempDir.h\"\n");
    write("support/TempDir.h", "#include \"services/Reporter.h\"\n#include \"batch/BatchDefinition.h\"\n");
    write("pi/Reader_test.cpp", "#include \"pi/PiTestFiles.h\"\n#include \"run/AppContext.h\"\n");
    write("e2e/Demo_test.cpp", "#include \"ui/Window.h\"\n");
    EXPECT_THAT(FindClimbingIncludes(dir.path(), kTestLayout),
                testing::ElementsAre(
                    "pi/Reader_test.cpp includes \"run/AppContext.h\", a layer above pi",
                    "support/TempDir.h includes \"batch/BatchDefinition.h\", a layer above support"));
}

}  // namespace
}  // namespace vld::test
