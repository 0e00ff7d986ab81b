#include "base/EntityTokens.h"

#include <algorithm>
#include <cstring>

namespace vld::entity {

std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

bool TakeToken(std::string_view text, std::size_t& pos, Token& token) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    if (pos >= text.size()) {
        return false;
    }
    token.begin = pos;
    token.quoted = text[pos] == '\'';
    if (token.quoted) {
        std::size_t close = pos + 1;
        while (close < text.size() && text[close] != '\'' && text[close] != '\n' && text[close] != '\r') {
            ++close;
        }
        token.text = text.substr(pos + 1, close - pos - 1);
        pos = close < text.size() && text[close] == '\'' ? close + 1 : close;
    } else {
        std::size_t stop = pos;
        while (stop < text.size() && !IsBlank(text[stop])) {
            ++stop;
        }
        token.text = text.substr(pos, stop - pos);
        pos = stop;
    }
    token.end = pos;
    return true;
}

namespace {

bool MatchesAt(const Token& token, std::size_t at, std::string_view word, TokenPlace place,
               bool firstOnLine) {
    if (token.quoted || token.end != at + word.size()) {
        return false;
    }
    if (token.begin == at) {
        return place != TokenPlace::FirstOnLine || firstOnLine;
    }
    return place == TokenPlace::AfterQuestionMarks && token.begin < at &&
           std::all_of(token.text.begin(), token.text.end() - word.size(), [](char c) { return c == '?'; });
}

// Where in word the search looks first: its rarest letter by the usual frequency of letters, as a
// keyword shares its first letter with many other words of a model file ("demd" with "id" and "pdin").
std::size_t RarestLetter(std::string_view word) {
    constexpr std::string_view kCommonFirst = "etaoinshrdlcumwfgypbvkjxqz";
    std::size_t rarest = 0;
    std::size_t rarestRank = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<char>(word[i] | 0x20);   // ASCII letters in lower case
        const std::size_t rank = kCommonFirst.find(c) + 1;  // 0 for anything but a letter
        if (rank > rarestRank) {
            rarest = i;
            rarestRank = rank;
        }
    }
    return rarest;
}

// The first place of word at or after from; npos when none. The candidates come from a search for the
// word's rarest letter, so fewer of them need a comparison of the whole word.
std::size_t FindText(std::string_view text, std::string_view word, std::size_t from) {
    if (from > text.size() || text.size() - from < word.size()) {
        return npos;
    }
    const std::size_t key = RarestLetter(word);
    const char* const last = text.data() + text.size() - (word.size() - key);  // the last place of the key
    for (const char* hit = text.data() + from + key; hit <= last; ++hit) {
        hit = static_cast<const char*>(std::memchr(hit, word[key], static_cast<std::size_t>(last - hit) + 1));
        if (hit == nullptr) {
            return npos;
        }
        if (std::equal(word.begin(), word.end(), hit - key)) {
            return static_cast<std::size_t>(hit - key - text.data());
        }
    }
    return npos;
}

// The token that holds or starts at at, walked from pos, which stands between tokens on at's line with
// no line feed up to at, whose character is no blank. lineHasToken becomes true when a token lies before
// it. Only a quote makes a token other than a run of non-blanks, so the walk goes from quote to quote: a
// quote that starts a token opens a quoted one, a quote inside a token is one of its characters.
Token TokenHolding(std::string_view text, std::size_t pos, std::size_t at, bool& lineHasToken) {
    while (true) {
        const void* quote = std::memchr(text.data() + pos, '\'', at - pos);
        const std::size_t stop =
            quote == nullptr ? at : static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
        std::size_t begin = stop;  // of the token that holds stop: after the last blank before it
        while (begin > pos && !IsBlank(text[begin - 1])) {
            --begin;
        }
        lineHasToken = lineHasToken || std::any_of(text.begin() + pos, text.begin() + begin,
                                                   [](char c) { return !IsBlank(c); });
        Token token;
        pos = begin;
        TakeToken(text, pos, token);
        if (token.end > at) {
            return token;
        }
        lineHasToken = true;
    }
}

}  // namespace

std::size_t FindWordToken(std::string_view text, std::string_view word, std::size_t from, TokenPlace place) {
    // No token holds a blank, so such a word is never found; every candidate below starts with a
    // character that stands in a token.
    if (word.empty() || std::any_of(word.begin(), word.end(), IsBlank)) {
        return npos;
    }
    // The token walk runs only over the line of a candidate and never goes back, so a search is linear
    // in the text however many false candidates it meets.
    std::size_t cursor = std::min(from, text.size());
    bool lineHasToken = cursor > 0 && text[cursor - 1] != '\n';
    while (true) {
        const std::size_t at = FindText(text, word, cursor);
        if (at == npos) {
            return npos;
        }
        // Tokens never span lines: the walk may restart at the candidate's line.
        if (const void* lineFeed = ::memrchr(text.data() + cursor, '\n', at - cursor); lineFeed != nullptr) {
            cursor = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text.data()) + 1;
            lineHasToken = false;
        }
        const Token token = TokenHolding(text, cursor, at, lineHasToken);
        if (MatchesAt(token, at, word, place, !lineHasToken)) {
            return at;
        }
        lineHasToken = true;
        cursor = token.end;
        if (cursor >= text.size()) {
            return npos;
        }
    }
}

TablePart FindTablePart(std::string_view body) {
    TablePart part;
    part.begin = FindWordToken(body, "TBLE", 0);
    if (part.begin == npos) {
        return part;
    }
    part.rowsBegin = part.begin + 4;
    part.rowsEnd = FindWordToken(body, "tble", part.rowsBegin, TokenPlace::AfterQuestionMarks);
    if (part.rowsEnd != npos) {
        part.end = part.rowsEnd + 4;
    }
    return part;
}

std::string WithoutTablePart(std::string_view body) {
    const TablePart table = FindTablePart(body);
    if (!table.HasTable()) {
        return std::string(body);
    }
    std::size_t keep = table.begin;
    while (keep > 0 && IsBlank(body[keep - 1])) {
        --keep;
    }
    std::string text(body.substr(0, keep));
    if (table.Complete()) {
        text.append(body.substr(table.end));
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.pop_back();
    }
    return text;
}

Token FindAttributeValue(std::string_view text, std::string_view attribute) {
    std::size_t pos = 0;
    Token token;
    while (TakeToken(text, pos, token)) {
        if (token.quoted) {
            continue;
        }
        if (token.text == "TBLE") {
            break;
        }
        if (token.text == attribute) {
            Token value;
            if (TakeToken(text, pos, value)) {
                return value;
            }
            break;
        }
    }
    return Token{{}, false, npos, npos};
}

}  // namespace vld::entity
