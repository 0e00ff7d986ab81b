#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vld {

// Operations on entity text held in memory: tokens, attribute values and the table part of a body.
// Keywords are compared case-sensitively; quoted tokens never match a keyword or an attribute.
class EntityParser {
  public:
    // Takes the first token off text together with the blanks after it. A token starting with a single
    // quote runs to the next single quote and comes without its quotes; any other token runs to the next
    // delimiter (blanks, tabs and line breaks for the blank delimiter). Empty text gives the empty text.
    static std::string NextToken(std::string& text, const std::string& delimiter = " ");

    // The first value token after the first token equal to attribute, without quotes; empty when absent.
    static std::string GetAttributeValue(std::string_view text, std::string_view attribute);
    // The n tokens after the attribute token, numbered from 1 (index 0 is unused); missing ones empty.
    static std::vector<std::string> GetAttributeValues(std::string_view text, std::string_view attribute,
                                                       int n);

    // The rows of the body's table (between "TBLE" and "tble"), each trimmed and followed by CR LF;
    // empty without a complete table.
    static std::string GetTableText(std::string_view body);
    // Removes the table part ("TBLE" up to and including "tble", or to the end when "tble" is missing)
    // and the blanks before it, leaving the attributes.
    static void RemoveTable(std::string& body);
    // The tokens of one table row, numbered from 1 (index 0 is unused), quoted ones without quotes;
    // n is the number of tokens expected: missing ones are empty, further ones dropped.
    static std::vector<std::string> SplitTableRow(std::string_view row, int n);
};

}  // namespace vld
