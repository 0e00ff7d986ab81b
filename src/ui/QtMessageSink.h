#pragma once

#include "services/MessageSink.h"

namespace vld {

// Message boxes of the window: a modal dialog with the buttons and icon of the style code.
class QtMessageSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) override;
};

}  // namespace vld
