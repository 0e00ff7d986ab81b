#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// A reporter in command-line mode, so every line of a conversion, level 4 included, can be read back as
// "level: text". Its diagnostics file lies in a folder of its own.
class ConversionMessages {
    TempDir dir_;  // first, so it outlives the diagnostics file

  public:
    ConversionMessages() {
        messages.BatchMode = true;
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        messages.Diagnostics->Start(dir_.file("diagnostics.xml"), true);
    }

    // The lines written since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> texts;
        const auto& lines = messages.Diagnostics->Lines();
        for (; seen_ < lines.size(); ++seen_) {
            const std::string& text = lines[seen_].text;
            texts.push_back(std::to_string(lines[seen_].level) + ": " + text.substr(text.find(" : ") + 3));
        }
        return texts;
    }

    RecordingSink sink;
    Reporter messages{sink};

  private:
    std::size_t seen_ = 0;
};

}  // namespace vld::test
