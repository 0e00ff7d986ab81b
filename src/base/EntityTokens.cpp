#include "base/EntityTokens.h"

#include <algorithm>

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

}  // namespace

std::size_t FindWordToken(std::string_view text, std::string_view word, std::size_t from, TokenPlace place) {
    if (word.empty()) {
        return npos;
    }
    // The token walk runs only over lines holding a candidate and never goes back, so a search is
    // linear in the text however many false candidates it meets.
    std::size_t cursor = std::min(from, text.size());
    bool lineHasToken = cursor > 0 && text[cursor - 1] != '\n';
    while (true) {
        const std::size_t at = text.find(word, cursor);
        if (at == npos) {
            return npos;
        }
        // Quotes never span lines: the walk may restart at the candidate's line.
        if (const std::size_t lineBreak = text.substr(cursor, at - cursor).rfind('\n'); lineBreak != npos) {
            cursor += lineBreak + 1;
            lineHasToken = false;
        }
        Token token;
        std::size_t before = cursor;
        while (TakeToken(text, cursor, token)) {
            if (text.substr(before, token.begin - before).find('\n') != npos) {
                lineHasToken = false;
            }
            if (MatchesAt(token, at, word, place, !lineHasToken)) {
                return at;
            }
            lineHasToken = true;
            before = cursor;
            if (token.end > at) {
                break;
            }
        }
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
