#pragma once

#include <string>

namespace vld {

// The environment by which Qt finds a display for the window.
struct DisplaySettings {
    std::string QpaPlatform;     // QT_QPA_PLATFORM: platform names separated by ";", each with ":" options
    std::string X11Display;      // DISPLAY
    std::string WaylandDisplay;  // WAYLAND_DISPLAY
};

DisplaySettings DisplaySettingsOfEnvironment();

// Whether Qt can find a display. Without one, creating the application aborts the program, so the
// program asks first: a platform that needs no display server (offscreen, a frame buffer) counts as
// one.
bool DisplayAvailable(const DisplaySettings& settings);

}  // namespace vld
