#include "base/TextLines.h"

namespace vld {

std::size_t CountLineFeeds(std::string_view text) {
    // Counted in blocks of at most 255 bytes into a byte, which the compiler turns into wide compares:
    // several times quicker than one wide count per byte.
    constexpr std::size_t kBlock = 255;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += kBlock) {
        unsigned char inBlock = 0;
        for (const char c : text.substr(pos, kBlock)) {
            inBlock = static_cast<unsigned char>(inBlock + (c == '\n'));
        }
        count += inBlock;
    }
    return count;
}

}  // namespace vld
