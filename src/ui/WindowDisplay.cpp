/*
 * Decides from the environment settings whether Qt will find a display for the window. Each
 * ";"-separated platform name is tried in turn until one is usable.
 */
#include "ui/WindowDisplay.h"

#include <string_view>

#include "platform/DisplayServer.h"
#include "platform/ProcessEnvironment.h"

namespace vld {

namespace {

// An empty DISPLAY never counts. A named one counts unless an answer check is set and says no.
bool X11Usable(const DisplaySettings& settings) {
    return !settings.X11Display.empty() && (!settings.X11Answers || settings.X11Answers(settings.X11Display));
}

bool PlatformUsable(std::string_view platform, const DisplaySettings& settings) {
    // Options after ":" are dropped, so "xcb:foo" is judged as "xcb".
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name == "xcb") {
        return X11Usable(settings);
    }
    if (name.starts_with("wayland")) {
        return !settings.WaylandDisplay.empty();
    }
    // Any other named platform, such as offscreen, counts without a display server. An empty
    // entry, as in "xcb;;wayland", does not.
    return !name.empty();
}

}  // namespace

DisplaySettings DisplaySettingsOfEnvironment() {
    return {platform::EnvironmentVariable("QT_QPA_PLATFORM"), platform::EnvironmentVariable("DISPLAY"),
            platform::EnvironmentVariable("WAYLAND_DISPLAY"), platform::X11DisplayAnswers};
}

bool DisplayAvailable(const DisplaySettings& settings) {
    if (settings.QpaPlatform.empty()) {
        // With no platform list, Wayland counts on its variable alone, while X counts only if its
        // display answers.
        return !settings.WaylandDisplay.empty() || X11Usable(settings);
    }
    // Qt tries the platforms of the list in turn.
    std::string_view platforms = settings.QpaPlatform;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (PlatformUsable(platforms.substr(0, end), settings)) {
            return true;
        }
        // Example: "wayland;xcb" with only DISPLAY set fails "wayland", then is judged on "xcb".
        // Text ending in ";" leaves an empty view, which ends the loop.
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return false;
}

}  // namespace vld
