/*
 * Finds the entities of one keyword, one after another, in a text that may begin with a UTF-8
 * byte-order mark. The constructor cuts the mark off and keeps its length in start_. Inside the
 * scanner, pos_ and resume_ count from after the mark, while every position handed out, in spans
 * and by ResumeAt, counts in the whole text. Next pairs an opening keyword at a line start with
 * the next closing keyword, and FindId and Body build on Next.
 */
#include "entity/EntityScanner.h"

#include <algorithm>

#include "base/EntityTokens.h"
#include "base/TextCase.h"
#include "base/TextEncoding.h"

namespace vld {

// A from that falls inside the mark maps to the first character after it.
EntityScanner::EntityScanner(std::string_view text, std::string_view keyword, std::size_t from)
    : lines_(SkipUtf8Bom(text)),
      start_(text.size() - lines_.size()),
      keyword_(keyword),
      closing_(ToLowerAscii(keyword)),
      pos_(std::max(from, start_) - start_) {}

bool EntityScanner::Next(EntitySpan& span) {
    const std::size_t open =
        keyword_.empty() || pos_ >= lines_.size()
            ? entity::npos
            : entity::FindWordToken(lines_, keyword_, pos_, entity::TokenPlace::FirstOnLine);
    const std::size_t close =
        open == entity::npos ? entity::npos : entity::FindWordToken(lines_, closing_, open + keyword_.size());
    if (close == entity::npos) {
        // A walk that goes on must see the keyword as the first token of its line again, so it starts at
        // the line, before any blanks that indent the keyword.
        const std::size_t lineBreak = open == entity::npos ? entity::npos : lines_.rfind('\n', open);
        resume_ = open == entity::npos        ? std::max(pos_, lines_.size())
                  : lineBreak == entity::npos ? 0
                                              : lineBreak + 1;
        // Once the walk has stopped, every later Next gives false at once.
        pos_ = std::max(pos_, lines_.size());
        return false;
    }
    span = {start_ + open, start_ + open + keyword_.size(), start_ + close, start_ + close + closing_.size()};
    pos_ = close + closing_.size();
    return true;
}

bool EntityScanner::FindId(std::string_view id, EntitySpan& span) {
    while (Next(span)) {
        const entity::Token value = entity::FindAttributeValue(Body(span), "id");
        if (value.begin != entity::npos && value.text == id) {
            return true;
        }
    }
    return false;
}

std::string_view EntityScanner::Body(const EntitySpan& span) const {
    return entity::TrimBlanks(lines_.substr(span.bodyBegin - start_, span.bodyEnd - span.bodyBegin));
}

}  // namespace vld
