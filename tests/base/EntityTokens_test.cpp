#include "base/EntityTokens.h"

#include <gtest/gtest.h>

#include <vector>

namespace vld::entity {
namespace {

// What a word search means, walked token by token: the first unquoted token at or after from that is the
// word in its place.
std::size_t WalkedWordToken(std::string_view text, std::string_view word, std::size_t from,
                            TokenPlace place) {
    bool lineHasToken = from > 0 && text[from - 1] != '\n';
    std::size_t pos = from;
    std::size_t previousEnd = from;
    Token token;
    while (TakeToken(text, pos, token)) {
        if (text.substr(previousEnd, token.begin - previousEnd).find('\n') != npos) {
            lineHasToken = false;
        }
        const std::string_view t = token.text;
        if (!token.quoted && t == word && (place != TokenPlace::FirstOnLine || !lineHasToken)) {
            return token.begin;
        }
        if (!token.quoted && place == TokenPlace::AfterQuestionMarks && t.size() > word.size() &&
            t.ends_with(word) && t.find_first_not_of('?') == t.size() - word.size()) {
            return token.end - word.size();
        }
        lineHasToken = true;
        previousEnd = pos;
    }
    return npos;
}

// The search gives what the walk gives from every place a search may start (the text's start and each
// token's end), for texts where a quote, a line end or a neighbouring character decides.
TEST(EntityTokensTest, WordSearchFindsWhatTheTokenWalkFinds) {
    const std::string texts[] = {
        "UNPV id 'U1' sp 'S1' unpv\r\nUNPV id 'a unpv' unpv\r\n",
        "UNPV id 'a'unpv unpv\r\n",        // a token right after a closing quote
        "UNPV id x'unpv' unpv' unpv\n",    // quotes inside a token are its characters
        "UNPV id 'open unpv\r\nunpv\r\n",  // a quote left open ends at its line's end
        "UNPV id 'a\runpv' unpv\n",        // and at a bare carriage return
        "TBLE\r\n'1' 2 <\r\n??tble demd\r\n ?tble ?x?tble tble?? '??tble' ??\ttble\n",
        "DEMD id 'demd' nm 'demand' pdin demdd ddemd d'demd' \tdemd\r\n",
        "  UNPV id 'x' unpv\n\tUNPV\nid UNPV 'UNPV'\r\n UNPV\r\n",
        "'unpv'unpv",
        "unpv",
        "",
        "a'b 'c unpv'\nunpv 'UNPV\n UNPV'\r\nx",
    };
    const std::string words[] = {"unpv", "UNPV", "tble", "demd", "un pv"};
    for (const std::string& text : texts) {
        std::vector<std::size_t> froms = {0};
        Token token;
        for (std::size_t pos = 0; TakeToken(text, pos, token);) {
            froms.push_back(pos);
        }
        for (const std::string& word : words) {
            for (const TokenPlace place :
                 {TokenPlace::Anywhere, TokenPlace::FirstOnLine, TokenPlace::AfterQuestionMarks}) {
                for (const std::size_t from : froms) {
                    EXPECT_EQ(FindWordToken(text, word, from, place),
                              WalkedWordToken(text, word, from, place))
                        << "'" << word << "' from " << from << " place " << static_cast<int>(place) << " in "
                        << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vld::entity
