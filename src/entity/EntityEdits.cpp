/*
 * Builds entity texts and decides where they go in a file's text, without touching disk. The line
 * end is taken from the file's first line. One entity is written as a single line, another with
 * the rows of a PRN table. PlaceEntity either covers an existing entity of the id or appends after
 * the text.
 */
#include "entity/EntityEdits.h"

#include "base/EntityTokens.h"
#include "base/TextCase.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "entity/EntityScanner.h"

namespace vld::entity {

std::string_view LineEndOf(std::string_view content) {
    const std::size_t lineFeed = content.find('\n');
    // No LF at all gives CR LF. "a\nb" gives "\n" and "a\r\nb" gives "\r\n"; an LF at offset 0
    // gives "\n".
    return lineFeed == std::string_view::npos || (lineFeed > 0 && content[lineFeed - 1] == '\r') ? "\r\n"
                                                                                                 : "\n";
}

std::string EntityText(std::string_view keyword, std::string_view body) {
    std::string text(keyword);
    return text.append(" ").append(body).append(" ").append(ToLowerAscii(keyword));
}

std::optional<std::string> EntityTextWithTable(std::string_view keyword, std::string_view body,
                                               std::string_view prnText, std::string_view lineEnd) {
    const TablePart table = FindTablePart(body);
    // Without a complete table part there is no place for the rows, so no text is made.
    if (!table.Complete()) {
        return std::nullopt;
    }
    std::string text(keyword);
    text.append(" ").append(body.substr(0, table.rowsBegin)).append(lineEnd);
    TextLines lines(SkipUtf8Bom(prnText));
    std::string_view line;
    while (lines.Next(line)) {
        // Rows are trimmed; blank rows and rows starting with "*" are left out.
        const std::string_view row = TrimBlanks(line);
        if (!row.empty() && !row.starts_with('*')) {
            text.append(row).append(lineEnd);
        }
    }
    return text.append("tble ").append(ToLowerAscii(keyword));
}

EntityPlace PlaceEntity(std::string_view text, std::string_view keyword, std::string_view id,
                        std::string_view lineEnd) {
    EntityScanner scanner(text, keyword);
    EntitySpan span;
    if (scanner.FindId(id, span)) {
        // An existing entity of the id is replaced over its span, with no lead or trail.
        return {span.begin, span.end, {}, {}};
    }
    // An empty text or one ending in LF needs no lead; "x" ending without a line end gets lineEnd
    // first. The trail always ends the appended line.
    const bool needsLineEnd =
        AppendNeedsLineEnd(text.empty() ? std::nullopt : std::optional<char>(text.back()));
    return {text.size(), text.size(), needsLineEnd ? lineEnd : std::string_view{}, lineEnd};
}

}  // namespace vld::entity
