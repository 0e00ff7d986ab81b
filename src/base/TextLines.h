#pragma once

#include <cstddef>
#include <string_view>

namespace vld {

// The lines of a text held in memory, read one after the other without copying. Lines end at LF; a CR
// before it is dropped, so LF and CR LF files read alike. A text ending in a line break has no empty
// last line.
// The number of line feeds in text: one more than that bounds the lines of a text, so a container for
// them can be sized once.
std::size_t CountLineFeeds(std::string_view text);

class TextLines {
  public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    bool Next(std::string_view& line) {
        if (rest_.empty()) {
            return false;
        }
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return true;
    }

  private:
    std::string_view rest_;
};

}  // namespace vld
