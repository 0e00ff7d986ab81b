#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vld {

// Where one entity lies in a file's text.
struct EntitySpan {
    std::size_t begin = 0;      // the opening keyword
    std::size_t bodyBegin = 0;  // just after it
    std::size_t bodyEnd = 0;    // the closing keyword
    std::size_t end = 0;        // just after it
};

// Walks the entities of one keyword through a text in one forward pass. An entity opens with its keyword
// as the first token of a line and closes with the first unquoted lower-case keyword after it; an opening
// keyword that is never closed ends the walk, so a truncated file yields only its complete entities.
// A UTF-8 byte-order mark that another program wrote at the start of the file is no part of its first
// line. A text of whole lines read so far can be walked as it grows: a new scanner over the longer text
// goes on from where the last one had to stop.
class EntityScanner {
  public:
    EntityScanner(std::string_view text, std::string_view keyword, std::size_t from = 0);

    bool Next(EntitySpan& span);
    // The entity of the given id (compared exactly); the first when the id occurs twice.
    bool FindId(std::string_view id, EntitySpan& span);

    // The body between the keywords without its surrounding blanks.
    std::string_view Body(const EntitySpan& span) const;
    // After Next gave false: where a walk over the text read further goes on, at the start of the line
    // whose opening keyword still waits for its close (blanks may stand before it) or at the end of this
    // text. Before the end exactly when such an opening keyword is waiting.
    std::size_t ResumeAt() const { return start_ + resume_; }

  private:
    std::string_view lines_;  // the text after its byte-order mark; positions below count in it
    std::size_t start_;       // where lines_ starts in the text
    std::string keyword_;
    std::string closing_;
    std::size_t pos_;
    std::size_t resume_ = 0;
};

}  // namespace vld
