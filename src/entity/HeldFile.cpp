/*
 * Holds one model file's text in memory and lets entities be read and replaced without rebuilding
 * the text on every change. A new text that reads as one entity of the same id is kept as an edit
 * beside text_: in rewrites_, keyed by the start of the span it replaces, or in appended_ for a
 * new entity. ForEachPiece yields text_ and these edits in written order. Per-keyword indexes of
 * spans and ids are built lazily by scanning text_; an edit drops only the indexes it could
 * change, and any other change joins the edits into text_ and drops every index.
 */
#include "entity/HeldFile.h"

#include <algorithm>

#include "base/EntityTokens.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "entity/EntityEdits.h"

namespace vld {

namespace {

// True when text, read alone, is exactly one entity of keyword with this id. Such a text reads the same
// in place of another entity of that id, so the indexes of the keyword stay right.
bool IsOneEntity(std::string_view text, const std::string& keyword, const std::string& id) {
    // The text must begin with the opening keyword and end with the closing one, with not even a
    // blank around it.
    EntityScanner scanner(text, keyword);
    EntitySpan span;
    if (!scanner.Next(span) || span.begin != 0 || span.end != text.size()) {
        return false;
    }
    const entity::Token value = entity::FindAttributeValue(scanner.Body(span), "id");
    return value.begin != entity::npos && value.text == id;
}

// The body of an entity text: between its keywords, without the blanks around it.
std::string BodyOf(const std::string& keyword, std::string_view text) {
    // text starts with the keyword and ends with its lower-case form, which is the same length:
    // for PART, "PART id a part" gives "id a".
    return std::string(entity::TrimBlanks(text.substr(keyword.size(), text.size() - 2 * keyword.size())));
}

}  // namespace

HeldFile::HeldFile(std::string content, bool changed) : text_(std::move(content)), changed_(changed) {}

std::optional<std::string> HeldFile::Body(const std::string& keyword, const std::string& id) {
    const KeywordIndex& index = Index(keyword);
    // An entity scanned in text_ is found before an appended one of the same id, and EntityAt
    // gives its rewrite when it has one.
    const std::optional<Location> location = Find(index, id);
    if (!location) {
        return std::nullopt;
    }
    return BodyOf(keyword, EntityAt(index, *location));
}

std::vector<std::string> HeldFile::Bodies(const std::string& keyword) {
    const KeywordIndex& index = Index(keyword);
    std::vector<std::string> bodies;
    bodies.reserve(index.spans.size() + index.appendedById.size());
    for (std::size_t i = 0; i < index.spans.size(); ++i) {
        bodies.push_back(BodyOf(keyword, EntityAt(index, Location{false, i})));
    }
    // Appended entities of the keyword come after the scanned ones, in the order they were added.
    for (const Appended& appended : appended_) {
        if (appended.keyword == keyword) {
            bodies.push_back(BodyOf(keyword, appended.text));
        }
    }
    return bodies;
}

void HeldFile::Place(const std::string& keyword, const std::string& id,
                     const std::function<std::string(std::string_view lineEnd)>& makeText) {
    const std::string_view lineEnd = LineEnd();
    std::string text = makeText(lineEnd);
    KeywordIndex& index = Index(keyword);
    const std::optional<Location> location = Find(index, id);
    // The edit path needs a text that reads as exactly this one entity. A new entity appended
    // while an opening keyword waits unclosed in text_ would give its closing keyword to that
    // opener on the next scan. So both cases go through Splice.
    if (!IsOneEntity(text, keyword, id) || (!location && index.openAt != std::string::npos)) {
        Splice(keyword, id, text, lineEnd);
        return;
    }
    changed_ = true;
    attributeValues_.clear();
    std::size_t begin = text_.size();  // of the text replaced; appended entities replace none
    std::size_t end = text_.size();
    std::string_view placed;
    if (!location) {
        // A new entity gets a line end before it when AppendNeedsLineEnd says the current last
        // character needs one, and always one after it.
        const std::string_view lead = entity::AppendNeedsLineEnd(LastCharacter()) ? lineEnd : "";
        appended_.push_back({keyword, id, std::string(lead), std::move(text), std::string(lineEnd)});
        index.appendedById.emplace(id, appended_.size() - 1);
        placed = appended_.back().text;
    } else if (location->appended) {
        placed = appended_[location->index].text = std::move(text);
    } else {
        const Extent& span = index.spans[location->index];
        begin = span.begin;
        end = span.end;
        // Keyed by the span's start in text_, a second rewrite of the same entity replaces the
        // first, and this keyword's spans keep their positions.
        placed = (rewrites_[span.begin] = {span.end, std::move(text), keyword}).text;
    }
    // The replaced range and the placed text are enough to test every other keyword's index; an
    // appended entity counts as an empty range at the end of text_.
    DropDisturbedIndexes(keyword, begin, end, placed);
}

bool HeldFile::HasAttributeValue(const std::string& keyword, const std::string& attribute,
                                 const std::string& value) {
    const auto key = std::make_pair(keyword, attribute);
    auto values = attributeValues_.find(key);
    if (values == attributeValues_.end()) {
        // Flatten must come before the emplace because it clears attributeValues_, which would
        // drop the new entry; the scan then sees every edit in text_.
        Flatten();
        values = attributeValues_.emplace(key, std::unordered_set<std::string>{}).first;
        EntityScanner scanner(text_, keyword);
        EntitySpan span;
        while (scanner.Next(span)) {
            // An entity without the attribute has the empty value, as GetAttributeValue gives it.
            values->second.emplace(entity::FindAttributeValue(scanner.Body(span), attribute).text);
        }
    }
    return values->second.count(value) != 0;
}

// The pieces are text_ with each rewrite standing in for the range it covers, in offset order,
// then each appended entity with its lead and trail. A visit that gives false stops the walk and
// makes the result false.
bool HeldFile::ForEachPiece(const std::function<bool(std::string_view)>& visit) const {
    const std::string_view text = text_;
    std::size_t pos = 0;
    for (const auto& [begin, rewrite] : rewrites_) {
        if (!visit(text.substr(pos, begin - pos)) || !visit(rewrite.text)) {
            return false;
        }
        pos = rewrite.end;
    }
    if (!visit(text.substr(pos))) {
        return false;
    }
    for (const Appended& appended : appended_) {
        if (!visit(appended.lead) || !visit(appended.text) || !visit(appended.trail)) {
            return false;
        }
    }
    return true;
}

std::string HeldFile::Text() const {
    if (!HasEdits()) {
        return text_;
    }
    std::string text;
    text.reserve(text_.size() + text_.size() / 8);
    ForEachPiece([&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

std::size_t HeldFile::Size() const {
    std::size_t size = 0;
    ForEachPiece([&](std::string_view piece) {
        size += piece.size();
        return true;
    });
    return size;
}

HeldFile::KeywordIndex& HeldFile::Index(const std::string& keyword) {
    if (const auto found = indexes_.find(keyword); found != indexes_.end()) {
        return found->second;
    }
    KeywordIndex index = Scan(keyword);
    // text_ positions hold for this keyword only when no other keyword's edit could change its
    // scan; then the keyword's appended entities join the index by id.
    if (FitsEdits(keyword, index)) {
        for (std::size_t i = 0; i < appended_.size(); ++i) {
            if (appended_[i].keyword == keyword) {
                index.appendedById.emplace(appended_[i].id, i);
            }
        }
    } else {
        // The edits would read differently in the file written so far: join them in and scan that.
        Flatten();
        index = Scan(keyword);
    }
    return indexes_.emplace(keyword, std::move(index)).first->second;
}

HeldFile::KeywordIndex HeldFile::Scan(const std::string& keyword) const {
    KeywordIndex index;
    EntityScanner scanner(text_, keyword);
    EntitySpan span;
    std::vector<std::string_view> ids;
    // An entity opens at the start of a line, so a file has no more entities than lines. Sized once,
    // the index of a large file takes no fresh memory pages for copies made while it grows.
    const std::size_t lines = CountLineFeeds(text_) + 1;
    ids.reserve(lines);
    index.spans.reserve(lines);
    while (scanner.Next(span)) {
        const entity::Token id = entity::FindAttributeValue(scanner.Body(span), "id");
        // An entity without an id gets a view with no data, which FirstIdTable skips; the entity
        // keeps its place in spans but is never found by id.
        ids.push_back(id.begin == entity::npos ? std::string_view{} : id.text);
        index.spans.push_back({span.begin, span.end});
    }
    index.firstById.Build(std::move(ids));
    // A resume point before the end means an opening keyword still waits for its close; openAt is
    // the start of its line.
    if (scanner.ResumeAt() < text_.size()) {
        index.openAt = scanner.ResumeAt();
    }
    return index;
}

bool HeldFile::FitsEdits(const std::string& keyword, const KeywordIndex& index) const {
    // A rewrite of this keyword's own entities puts one entity of the same id where a scan of text_
    // finds one, so only the other keywords' edits can stand in the way.
    const bool rewritesFit = std::none_of(rewrites_.begin(), rewrites_.end(), [&](const auto& entry) {
        const auto& [begin, rewrite] = entry;
        return rewrite.keyword != keyword && Disturbs(keyword, index, begin, rewrite.end, rewrite.text);
    });
    return rewritesFit && std::none_of(appended_.begin(), appended_.end(), [&](const Appended& appended) {
               // A new entity is tested as an insertion at the end of text_, that is, as an empty
               // range.
               return appended.keyword != keyword &&
                      Disturbs(keyword, index, text_.size(), text_.size(), appended.text);
           });
}

bool HeldFile::Disturbs(const std::string& keyword, const KeywordIndex& index, std::size_t begin,
                        std::size_t end, std::string_view text) const {
    // Without the keyword the text can neither open nor close one of its entities; in its place
    // between them it leaves the scan as it was.
    if (text.find(keyword) != std::string_view::npos ||
        text.find(ToLowerAscii(keyword)) != std::string_view::npos) {
        return true;
    }
    // An edit over the line start of an unclosed opening keyword could change what that keyword
    // pairs with.
    if (index.openAt != std::string::npos && begin <= index.openAt && index.openAt < end) {
        return true;
    }
    // spans are in text order and never overlap, so only the first span ending after begin needs
    // testing. With spans [0,10) and [20,30), an edit of [10,20) touches neither, while [5,12)
    // touches [0,10).
    const auto after = std::partition_point(index.spans.begin(), index.spans.end(),
                                            [&](const Extent& span) { return span.end <= begin; });
    return after != index.spans.end() && after->begin < end;
}

std::optional<HeldFile::Location> HeldFile::Find(const KeywordIndex& index, const std::string& id) {
    if (const std::size_t found = index.firstById.Find(id); found != FirstIdTable::npos) {
        return Location{false, found};
    }
    if (const auto found = index.appendedById.find(id); found != index.appendedById.end()) {
        return Location{true, found->second};
    }
    return std::nullopt;
}

std::string_view HeldFile::EntityAt(const KeywordIndex& index, const Location& location) const {
    if (location.appended) {
        return appended_[location.index].text;
    }
    const Extent& span = index.spans[location.index];
    if (const auto rewrite = rewrites_.find(span.begin); rewrite != rewrites_.end()) {
        return rewrite->second.text;
    }
    return std::string_view(text_).substr(span.begin, span.end - span.begin);
}

std::string_view HeldFile::LineEnd() const {
    std::string_view lineEnd = "\r\n";
    char previous = 0;
    bool any = false;
    ForEachPiece([&](std::string_view piece) {
        const std::size_t lineFeed = piece.find('\n');
        if (lineFeed == std::string_view::npos) {
            if (!piece.empty()) {
                previous = piece.back();
                any = true;
            }
            return true;
        }
        // The first line feed decides, and with none the default is CR LF. A CR just before it,
        // even as the last character of an earlier non-empty piece, gives CR LF, and a line feed
        // that is the very first character gives LF. Example: the pieces "A\r" and "\nB" give CR
        // LF.
        const bool first = lineFeed == 0 && !any;
        const char before = lineFeed > 0 ? piece[lineFeed - 1] : previous;
        lineEnd = !first && before == '\r' ? "\r\n" : "\n";
        return false;
    });
    return lineEnd;
}

std::optional<char> HeldFile::LastCharacter() const {
    // The written file ends with the last appended entity's trail, a line end, when there is one;
    // otherwise a rewrite that reaches the end of text_ supplies the last character.
    if (!appended_.empty()) {
        return appended_.back().trail.back();
    }
    if (!rewrites_.empty() && rewrites_.rbegin()->second.end == text_.size()) {
        return rewrites_.rbegin()->second.text.back();
    }
    return text_.empty() ? std::nullopt : std::optional<char>(text_.back());
}

void HeldFile::Flatten() {
    if (!HasEdits()) {
        return;
    }
    // Text reads the edits, so it must run before they are cleared; the indexes and value sets go
    // because they were built from the old text_.
    text_ = Text();
    rewrites_.clear();
    appended_.clear();
    indexes_.clear();
    attributeValues_.clear();
}

void HeldFile::Splice(const std::string& keyword, const std::string& id, const std::string& entityText,
                      std::string_view lineEnd) {
    Flatten();
    // The range that place gives is replaced by the entity text with place.lead before it and
    // place.trail after it.
    const entity::EntityPlace place = entity::PlaceEntity(text_, keyword, id, lineEnd);
    std::string text;
    text.reserve(text_.size() + entityText.size() + 4);
    text.append(text_, 0, place.begin).append(place.lead).append(entityText).append(place.trail);
    text.append(text_, place.end);
    text_ = std::move(text);
    // Any position after the splice may have moved, so every index and cached value set goes.
    indexes_.clear();
    attributeValues_.clear();
    changed_ = true;
}

void HeldFile::DropDisturbedIndexes(const std::string& keyword, std::size_t begin, std::size_t end,
                                    std::string_view text) {
    std::erase_if(indexes_, [&](const auto& entry) {
        return entry.first != keyword && Disturbs(entry.first, entry.second, begin, end, text);
    });
}

}  // namespace vld
