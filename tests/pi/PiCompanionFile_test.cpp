/*
 * Checks the names under which the binary companion of a PI file is written and looked for.
 */
#include "pi/PiCompanionFile.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

TEST(PiCompanionFile, WrittenWithTheLastExtensionReplacedAndAlsoLookedForUpToTheFirstDot) {
    struct Case {
        const char* piPath;
        std::vector<std::string> tried;  // the first is the name written
    };
    // The written name replaces only the last extension with .bin. The second try cuts the file
    // name at its first dot; dots in folders do not count, and backslashes become slashes.
    const Case cases[] = {
        {"/data/flow.in.xml", {"/data/flow.in.bin", "/data/flow.bin"}},
        {"a.b.c.xml", {"a.b.c.bin", "a.bin"}},
        {"flow.xml", {"flow.bin"}},
        {"/flow.xml", {"/flow.bin"}},
        {"/data.d/flow", {"/data.d/flow.bin"}},
        {"/data.d/flow.xml", {"/data.d/flow.bin"}},
        {"work\\sub\\rain.xml", {"work/sub/rain.bin"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiCompanionCandidates(c.piPath), c.tried) << c.piPath;
        EXPECT_EQ(PiCompanionPath(c.piPath), c.tried.front()) << c.piPath;
    }
}

}  // namespace
}  // namespace vld
