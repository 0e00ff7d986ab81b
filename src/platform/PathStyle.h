#pragma once

namespace vld {

// How paths are spelled. The path routines are pure string functions over a style, so the suite's
// Windows paths can be tested anywhere while the program itself runs with the host's native style.
struct PathStyle {
    char separator;  // the one separator paths are written with
    char other;      // the other slash, read as the separator
    bool drives;     // "X:" drive letters and "\\server" paths exist

    static constexpr PathStyle Windows() { return {'\\', '/', true}; }
    static constexpr PathStyle Posix() { return {'/', '\\', false}; }
    static constexpr PathStyle Native() {
#ifdef _WIN32
        return Windows();
#else
        return Posix();
#endif
    }
};

}  // namespace vld
