#pragma once

#include <string>

namespace vld::platform {

// Whether the X display named as in DISPLAY ("[host]:number[.screen]") accepts a connection: its local
// socket, or TCP port 6000 + number on a named host, tried for at most a second.
bool X11DisplayAnswers(const std::string& display);

}  // namespace vld::platform
