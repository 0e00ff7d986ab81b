#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "entity/EntityScanner.h"
#include "entity/FirstIdTable.h"

namespace vld {

// One model file held in memory while a job's update changes it: the text as read, the entities
// rewritten in it and the entities appended to it. Each keyword's ids are indexed on first use and the
// index lasts while the rewrites leave its entities alone, so a job that rewrites hundreds of entities of
// one large file, of one keyword or of several in turn, scans it once per keyword and writes it once.
// Every lookup and rewrite gives exactly what the entity file operations give on the file rewritten after
// each change: a rewrite whose new entity could read differently in place (another id, text that a scan
// would split) is spliced into the whole text at once and the indexes are built anew, and an index that a
// rewrite of another keyword could change is dropped.
class HeldFile {
  public:
    explicit HeldFile(std::string content, bool changed = false);

    // The body of the first entity of keyword with id, trimmed, table included; empty when absent.
    std::optional<std::string> Body(const std::string& keyword, const std::string& id);
    // The bodies of all entities of keyword, trimmed, in the order the file written now would hold them.
    std::vector<std::string> Bodies(const std::string& keyword);
    // Puts an entity text, made by makeText for the file's line end, in the place of the entity of id,
    // or appends it as a new last line.
    void Place(const std::string& keyword, const std::string& id,
               const std::function<std::string(std::string_view lineEnd)>& makeText);
    // True when an entity of keyword has value as the value of attribute (the empty value when it has
    // no such attribute, as GetAttributeValue reads it).
    bool HasAttributeValue(const std::string& keyword, const std::string& attribute,
                           const std::string& value);

    bool Changed() const { return changed_; }
    // The line end of the current text: CR LF unless its first line ends with a bare LF.
    std::string_view LineEnd() const;
    // Visits the current text in order, piece by piece, while visit returns true; false when stopped.
    bool ForEachPiece(const std::function<bool(std::string_view)>& visit) const;
    std::string Text() const;
    std::size_t Size() const;

  private:
    struct Rewrite {
        std::size_t end;  // replaces text_ from the map key to here
        std::string text;
        std::string keyword;
    };
    struct Appended {
        std::string keyword;
        std::string id;
        std::string lead;
        std::string text;
        std::string trail;
    };
    // Where an entity of text_ lies: from its opening keyword to just after its closing one.
    struct Extent {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // The entities of one keyword: those of text_ in file order, the first of each id found through a
    // table keyed by views into text_, and those appended since.
    struct KeywordIndex {
        std::vector<Extent> spans;
        FirstIdTable firstById;                                     // into spans
        std::unordered_map<std::string, std::size_t> appendedById;  // into appended_
        // The line of an entity that never closes, npos when there is none: whatever is appended would
        // join it.
        std::size_t openAt = std::string::npos;
    };
    // Where the first entity of an id is: an entity of text_ (perhaps rewritten) or an appended one.
    struct Location {
        bool appended = false;
        std::size_t index = 0;  // into KeywordIndex::spans or appended_
    };

    KeywordIndex& Index(const std::string& keyword);
    // The entities of keyword in text_ as it was read or last flattened, without the edits since.
    KeywordIndex Scan(const std::string& keyword) const;
    // True when every edit made since text_ was read leaves what a scan for keyword finds as it is.
    bool FitsEdits(const std::string& keyword, const KeywordIndex& index) const;
    // True when text, put by an entity of another keyword in place of [begin, end) of text_ (at its end
    // for an appended entity), could change what a scan for keyword finds: it overlaps one of that
    // keyword's entities or its unclosed opening, or it holds the keyword in either letter case.
    bool Disturbs(const std::string& keyword, const KeywordIndex& index, std::size_t begin, std::size_t end,
                  std::string_view text) const;
    static std::optional<Location> Find(const KeywordIndex& index, const std::string& id);
    // The text of the entity at location: its rewrite, its appended text or its span of text_.
    std::string_view EntityAt(const KeywordIndex& index, const Location& location) const;
    std::optional<char> LastCharacter() const;
    bool HasEdits() const { return !rewrites_.empty() || !appended_.empty(); }
    void Flatten();
    void Splice(const std::string& keyword, const std::string& id, const std::string& entityText,
                std::string_view lineEnd);
    // Drops the indexes of other keywords that the edit of [begin, end) by text could change.
    void DropDisturbedIndexes(const std::string& keyword, std::size_t begin, std::size_t end,
                              std::string_view text);

    std::string text_;
    std::map<std::size_t, Rewrite> rewrites_;
    std::vector<Appended> appended_;
    std::unordered_map<std::string, KeywordIndex> indexes_;
    std::map<std::pair<std::string, std::string>, std::unordered_set<std::string>> attributeValues_;
    bool changed_;
};

}  // namespace vld
