#include "ui/WindowDisplay.h"

#include <string_view>

#include "platform/ProcessEnvironment.h"

namespace vld {

namespace {

bool PlatformUsable(std::string_view platform, const DisplaySettings& settings) {
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name == "xcb") {
        return !settings.X11Display.empty();
    }
    if (name.starts_with("wayland")) {
        return !settings.WaylandDisplay.empty();
    }
    return !name.empty();
}

}  // namespace

DisplaySettings DisplaySettingsOfEnvironment() {
    return {platform::EnvironmentVariable("QT_QPA_PLATFORM"), platform::EnvironmentVariable("DISPLAY"),
            platform::EnvironmentVariable("WAYLAND_DISPLAY")};
}

bool DisplayAvailable(const DisplaySettings& settings) {
    if (settings.QpaPlatform.empty()) {
        return !settings.X11Display.empty() || !settings.WaylandDisplay.empty();
    }
    // Qt tries the platforms of the list in turn.
    std::string_view platforms = settings.QpaPlatform;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (PlatformUsable(platforms.substr(0, end), settings)) {
            return true;
        }
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return false;
}

}  // namespace vld
