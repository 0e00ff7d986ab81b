#include "entity/EntityScanner.h"

#include <algorithm>

#include "base/EntityTokens.h"
#include "base/TextCase.h"

namespace vld {

EntityScanner::EntityScanner(std::string_view text, std::string_view keyword, std::size_t from)
    : text_(text), keyword_(keyword), closing_(ToLowerAscii(keyword)), pos_(from) {}

bool EntityScanner::Next(EntitySpan& span) {
    const std::size_t open =
        keyword_.empty() || pos_ >= text_.size()
            ? entity::npos
            : entity::FindWordToken(text_, keyword_, pos_, entity::TokenPlace::FirstOnLine);
    const std::size_t close =
        open == entity::npos ? entity::npos : entity::FindWordToken(text_, closing_, open + keyword_.size());
    if (close == entity::npos) {
        // A walk that goes on must see the keyword as the first token of its line again, so it starts at
        // the line, before any blanks that indent the keyword.
        const std::size_t lineBreak = open == entity::npos ? entity::npos : text_.rfind('\n', open);
        resume_ = open == entity::npos        ? std::max(pos_, text_.size())
                  : lineBreak == entity::npos ? 0
                                              : lineBreak + 1;
        pos_ = std::max(pos_, text_.size());
        return false;
    }
    span = {open, open + keyword_.size(), close, close + closing_.size()};
    pos_ = span.end;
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
    return entity::TrimBlanks(text_.substr(span.bodyBegin, span.bodyEnd - span.bodyBegin));
}

}  // namespace vld
