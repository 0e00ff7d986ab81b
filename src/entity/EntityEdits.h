#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a rewrite places an entity in a file's text. The entity file operations write these texts to disk
// at once; the held files of a job's update apply them in memory. Both must give the same bytes.
namespace vld::entity {

// The line end of a file: CR LF unless its first line ends with a bare LF.
std::string_view LineEndOf(std::string_view content);

// The entity as ReplaceEntity writes it: keyword, blank, body, blank, lower-case keyword.
std::string EntityText(std::string_view keyword, std::string_view body);

// The entity as ReplaceEntityWithTable writes it: body up to and including "TBLE", a line end, each row
// of the PRN text on its own line, then "tble" and the lower-case keyword. Empty when body has no
// complete table.
std::optional<std::string> EntityTextWithTable(std::string_view keyword, std::string_view body,
                                               std::string_view prnText, std::string_view lineEnd);

// Where an entity text goes: in place of [begin, end) of the file's text, or, when the file has no
// entity of that id, at its end as a new line (lead starts that line when the text ends inside one).
struct EntityPlace {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view lead;
    std::string_view trail;
};
EntityPlace PlaceEntity(std::string_view text, std::string_view keyword, std::string_view id,
                        std::string_view lineEnd);

// True when an entity appended to a text that ends with this character (none for an empty text) needs a
// line end before it.
inline bool AppendNeedsLineEnd(std::optional<char> lastCharacter) {
    return lastCharacter && *lastCharacter != '\n';
}

}  // namespace vld::entity
