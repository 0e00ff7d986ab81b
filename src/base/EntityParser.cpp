/*
 * Implements EntityParser's static operations on top of the entity token layer, adding only
 * splitting at other delimiters and the padding of token lists. Token lists are 1-based with slot
 * 0 left empty, and they are sized from n, so every expected position up to n exists even when the
 * text runs short.
 */
#include "base/EntityParser.h"

#include <algorithm>

#include "base/EntityTokens.h"

namespace vld {

namespace {

std::size_t SkipBlanks(const std::string& text, std::size_t pos) {
    while (pos < text.size() && entity::IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

// A token ended by a delimiter other than blanks, such as "version".
std::string TakeUpToDelimiter(std::string& text, const std::string& delimiter) {
    const std::size_t start = SkipBlanks(text, 0);
    const std::size_t at = text.find(delimiter, start);
    // Without the delimiter, the token is the rest of the text and the text is emptied. Example:
    // "a , b" with "," gives "a " (the blanks before the delimiter are kept) and leaves "b".
    std::string token = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    text.erase(0, at == std::string::npos ? text.size() : SkipBlanks(text, at + delimiter.size()));
    return token;
}

std::vector<std::string> TokensAfter(std::string_view text, std::size_t pos, int n) {
    // A negative n gives only the unused slot 0; tokens beyond n are never read.
    std::vector<std::string> tokens(static_cast<std::size_t>(std::max(n, 0)) + 1);
    entity::Token token;
    for (std::size_t i = 1; i < tokens.size() && entity::TakeToken(text, pos, token); ++i) {
        tokens[i] = token.text;
    }
    return tokens;
}

}  // namespace

std::string EntityParser::NextToken(std::string& text, const std::string& delimiter) {
    const std::size_t start = SkipBlanks(text, 0);
    // A token that starts with a quote goes through the blank tokenizer even under another
    // delimiter, so a quoted token is always taken whole. An empty delimiter is treated as the
    // blank one.
    if (delimiter != " " && !delimiter.empty() && (start >= text.size() || text[start] != '\'')) {
        return TakeUpToDelimiter(text, delimiter);
    }
    std::size_t pos = 0;
    entity::Token token;
    // Only blanks or nothing are left, so the text is cleared and a loop calling NextToken until
    // the text is empty will end.
    if (!entity::TakeToken(text, pos, token)) {
        text.clear();
        return {};
    }
    std::string result(token.text);
    text.erase(0, SkipBlanks(text, pos));
    return result;
}

std::string EntityParser::GetAttributeValue(std::string_view text, std::string_view attribute) {
    return std::string(entity::FindAttributeValue(text, attribute).text);
}

std::vector<std::string> EntityParser::GetAttributeValues(std::string_view text, std::string_view attribute,
                                                          int n) {
    const entity::Token value = entity::FindAttributeValue(text, attribute);
    // A missing attribute still yields n + 1 empty slots.
    if (value.begin == entity::npos) {
        return TokensAfter({}, 0, n);
    }
    return TokensAfter(text, value.begin, n);
}

std::string EntityParser::GetTableText(std::string_view body) {
    const entity::TablePart table = entity::FindTablePart(body);
    if (!table.Complete()) {
        return {};
    }
    std::string rows;
    std::string_view rest = body.substr(table.rowsBegin, table.rowsEnd - table.rowsBegin);
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        // The rows are split at LF and each line is trimmed; lines that are empty after trimming
        // are dropped, and the rest are joined with CR LF.
        const std::string_view row = entity::TrimBlanks(rest.substr(0, lineEnd));
        if (!row.empty()) {
            rows.append(row).append("\r\n");
        }
        rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 1);
    }
    return rows;
}

void EntityParser::RemoveTable(std::string& body) {
    body = entity::WithoutTablePart(body);
}

std::vector<std::string> EntityParser::SplitTableRow(std::string_view row, int n) {
    return TokensAfter(row, 0, n);
}

}  // namespace vld
