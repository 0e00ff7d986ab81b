#pragma once

#include "services/MessageSink.h"

namespace vld {

class ErrorFile;

// Message boxes of a run without a window: the text goes to standard error and, as one line, to the
// error file of the start directory. Every question is answered Cancel.
class HeadlessMessageSink : public MessageSink {
  public:
    explicit HeadlessMessageSink(const ErrorFile& errorFile) : errorFile_(errorFile) {}

    int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) override;

  private:
    const ErrorFile& errorFile_;
};

}  // namespace vld
