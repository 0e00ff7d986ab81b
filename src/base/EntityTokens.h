#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The token grammar of entity files, over text held in memory. Tokens are separated by blanks, tabs and
// line breaks. A token that starts with a single quote runs to the next single quote on its line (a quoted
// name never spans lines, so an unterminated quote cannot swallow the rest of a file).
namespace vld::entity {

inline constexpr std::size_t npos = std::string_view::npos;

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text);

struct Token {
    std::string_view text;  // without its quotes
    bool quoted = false;
    std::size_t begin = 0;  // first character, the opening quote included
    std::size_t end = 0;    // one past the last character, the closing quote included
};

// Takes the token at or after pos and moves pos past it; false when only blanks remain.
bool TakeToken(std::string_view text, std::size_t& pos, Token& token);

// Where a token may stand to be found: anywhere; as the first token of its line (an entity's opening
// keyword, so that a keyword named in a comment line never opens one); or also directly after question
// marks (the table placeholder "??tble", whose "tble" position is then returned).
enum class TokenPlace { Anywhere, FirstOnLine, AfterQuestionMarks };

// Start of the first unquoted token equal to word at or after from; npos when none. from must be 0 or
// just after a token.
std::size_t FindWordToken(std::string_view text, std::string_view word, std::size_t from,
                          TokenPlace place = TokenPlace::Anywhere);

// Where the table of an entity body lies: "TBLE", the rows, and "tble" (a placeholder's "??" belongs to
// the rows). rowsEnd and end are npos when "tble" is missing; all are npos without "TBLE".
struct TablePart {
    std::size_t begin = npos;      // the "TBLE" keyword
    std::size_t rowsBegin = npos;  // just after "TBLE"
    std::size_t rowsEnd = npos;    // the "tble" keyword
    std::size_t end = npos;        // just after "tble"

    bool HasTable() const { return begin != npos; }
    bool Complete() const { return end != npos; }
};
TablePart FindTablePart(std::string_view body);

// The body without its table part ("TBLE" up to and including "tble", or to the end when "tble" is
// missing) and without the blanks before it and at its end.
std::string WithoutTablePart(std::string_view body);

// The value token following the first unquoted token equal to attribute, searched before a table;
// npos begin when there is none.
Token FindAttributeValue(std::string_view text, std::string_view attribute);

}  // namespace vld::entity
