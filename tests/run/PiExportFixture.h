#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "run/RunTestSupport.h"
#include "services/PiNamespace.h"
#include "support/SchemaValidation.h"

namespace vld::test {

// A command-line context in a temporary folder for the PI exports, with what their files are checked by.
class PiExportFixture : public ::testing::Test, protected CommandLineContext {
  protected:
    static Timestamp Hour(int day, int hour) { return MakeTimestamp({2005, 1, day, hour, 0, 0}); }

    // The file's text after checking it against the PI schema of that name.
    std::string Valid(const std::string& relative, const std::string& schemaFile) {
        const std::string text = ReadFile(dir.file(relative));
        EXPECT_EQ(SchemaErrors(PiSchema(schemaFile, kPiNamespace), text), "") << text;
        return text;
    }

    // The lines of a text that hold the given piece.
    static std::vector<std::string> LinesWith(const std::string& text, const std::string& piece) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            if (line.find(piece) != std::string::npos) {
                lines.push_back(line);
            }
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
};

}  // namespace vld::test
