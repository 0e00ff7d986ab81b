#pragma once

#include <functional>
#include <string>

namespace vld {

// The environment by which Qt finds a display for the window.
struct DisplaySettings {
    std::string QpaPlatform;     // QT_QPA_PLATFORM: platform names separated by ";", each with ":" options
    std::string X11Display;      // DISPLAY
    std::string WaylandDisplay;  // WAYLAND_DISPLAY
    // Whether the X display answers; without it, a named display counts as answering.
    std::function<bool(const std::string&)> X11Answers;
};

DisplaySettings DisplaySettingsOfEnvironment();

// Whether Qt can find a display. Without one, creating the application aborts the program, so the
// program asks first: a platform that needs no display server (offscreen, a frame buffer) counts as
// one; an X display that is named but does not answer does not.
bool DisplayAvailable(const DisplaySettings& settings);

}  // namespace vld
