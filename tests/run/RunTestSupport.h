#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/AppContext.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// A context in command-line mode whose diagnostics lines a test reads back, with a temporary folder
// that is the current directory while the test runs.
class CommandLineContext {
  public:
    CommandLineContext() : ctx(sink), inDir(dir.path()) {
        ctx.Messages.BatchMode = true;
        ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
        ctx.Messages.Diagnostics->Start(dir.file("diagnostics.xml"), true);
    }

    // Each line as its level, a blank and its text without the time information.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const clsXMLFloxDiagnostics::Line& line : ctx.Messages.Diagnostics->Lines()) {
            const std::size_t time = line.text.find(" : ");
            lines.push_back(std::to_string(line.level) + " " +
                            (time == std::string::npos ? line.text : line.text.substr(time + 3)));
        }
        return lines;
    }

    RecordingSink sink;
    TempDir dir;
    AppContext ctx;

  private:
    ScopedCurrentDirectory inDir;
};

// A sub-parameter of the type and object with one class per value.
inline SubParameter Sub(enmSubParType type, const std::string& objectId, std::vector<std::string> values) {
    SubParameter sub;
    sub.Type = type;
    sub.ObjectID = objectId;
    for (std::string& value : values) {
        ClassEntry entry;
        entry.Value = std::move(value);
        sub.Classes.push_back(entry);
    }
    return sub;
}

// The command line that starts a stand-in of tools/suite with the given switches.
inline std::string StandIn(const std::string& program, const std::string& switches) {
    return "\"" + std::string(VLDBATCH_SUITE_DIR) + "/" + program + "\" " + switches;
}

}  // namespace vld::test
