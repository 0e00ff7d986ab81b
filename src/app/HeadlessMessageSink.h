#pragma once

#include "services/MessageSink.h"

namespace vld {

// Message boxes of a run without a window: the text goes to standard error and, as one line, to
// "vldbatch_error.txt" in the current directory. Every question is answered Cancel.
class HeadlessMessageSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) override;
};

}  // namespace vld
