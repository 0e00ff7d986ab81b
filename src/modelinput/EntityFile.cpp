/*
 * Reads and rewrites keyword-delimited entities in model text files, reading each file whole after
 * resolving the case of its path. Lookups build an EntityScanner for one keyword and either find a
 * single entity by id or walk every entity in file order. They return bodies either complete or
 * with the table removed. Writes read the file again and build the new entity text with the file's
 * own line end. They then splice that text over the found entity's span, or append it, and write
 * the whole result atomically. A file that cannot be read gives an empty body, an empty list or
 * false.
 */
#include "modelinput/EntityFile.h"

#include <cctype>
#include <optional>
#include <unordered_set>

#include "casefiles/TextLines.h"
#include "modelinput/EntityParser.h"
#include "modelinput/EntityScanner.h"
#include "modelinput/EntityTokens.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::optional<std::string> ReadModelFile(const std::string& file) {
    return platform::ReadWholeFile(platform::ResolveCase(file));
}

// The line end of a file: CR LF unless its first line ends with a bare LF.
std::string_view LineEndOf(std::string_view content) {
    // Only the first line decides: "a\r\nb" gives CR LF and "a\nb" gives LF. A text with no LF at
    // all gives CR LF, and a text starting with "\n" (lineFeed 0) gives LF.
    const std::size_t lineFeed = content.find('\n');
    return lineFeed == std::string_view::npos || (lineFeed > 0 && content[lineFeed - 1] == '\r') ? "\r\n"
                                                                                                 : "\n";
}

// The closing word is the keyword in lower case; for example, "FLBO" closes with "flbo".
std::string Closing(const std::string& keyword) {
    std::string closing = keyword;
    for (char& c : closing) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return closing;
}

std::string BodyOf(std::string_view body, EntityFile::BodyForm form) {
    std::string text(body);
    if (form == EntityFile::BodyForm::WithoutTable) {
        EntityParser::RemoveTable(text);
    }
    return text;
}

std::string FindBody(const std::string& file, const std::string& keyword, const std::string& id,
                     EntityFile::BodyForm form) {
    const std::optional<std::string> content = ReadModelFile(file);
    // An unreadable file gives the same empty string as an absent id, so callers cannot tell the
    // two apart.
    if (!content) {
        return {};
    }
    EntityScanner scanner(*content, keyword);
    EntitySpan span;
    return scanner.FindId(id, span) ? BodyOf(scanner.Body(span), form) : std::string{};
}

// Puts the entity text, made for the file's line end, in the place of the entity of id, or appends it as
// a new last line.
template <typename MakeEntityText>
bool WriteEntity(const std::string& file, const std::string& keyword, const std::string& id,
                 MakeEntityText makeEntityText) {
    const std::string path = platform::ResolveCase(file);
    const std::optional<std::string> content = platform::ReadWholeFile(path);
    if (!content) {
        return false;
    }
    const std::string_view lineEnd = LineEndOf(*content);
    // The line end comes from the current content, so a CR LF file keeps CR LF in the new entity.
    const std::string entityText = makeEntityText(lineEnd);
    EntityScanner scanner(*content, keyword);
    EntitySpan span;
    std::string rewritten;
    // The extra 4 bytes cover the up to two two-byte line ends that the append branch may add.
    rewritten.reserve(content->size() + entityText.size() + 4);
    if (scanner.FindId(id, span)) {
        // Everything from span.begin to span.end is replaced whole, so the entity text has to
        // carry its own keyword and closing word.
        rewritten.append(*content, 0, span.begin).append(entityText).append(*content, span.end);
    } else {
        rewritten.append(*content);
        // A file not ending in a newline gets a line end first, so the new entity starts on its
        // own line; an empty file gets the entity with no leading line end.
        if (!rewritten.empty() && rewritten.back() != '\n') {
            rewritten.append(lineEnd);
        }
        rewritten.append(entityText).append(lineEnd);
    }
    std::string error;
    // The error text is dropped, and only the success flag reaches the caller.
    return platform::WriteFileAtomically(path, rewritten, error);
}

template <typename Visit>
bool ForEachEntity(const std::string& file, const std::string& keyword, Visit visit) {
    const std::optional<std::string> content = ReadModelFile(file);
    if (!content) {
        return false;
    }
    EntityScanner scanner(*content, keyword);
    EntitySpan span;
    while (scanner.Next(span)) {
        visit(scanner.Body(span));
    }
    return true;
}

}  // namespace

std::string EntityFile::FindEntity(const std::string& file, const std::string& keyword,
                                   const std::string& id) {
    return FindBody(file, keyword, id, BodyForm::Complete);
}

std::string EntityFile::ReadEntity(const std::string& file, const std::string& keyword,
                                   const std::string& id) {
    return FindBody(file, keyword, id, BodyForm::WithoutTable);
}

bool EntityFile::ReplaceEntity(const std::string& file, const std::string& keyword, const std::string& id,
                               const std::string& body) {
    // The line end is ignored, so the entity becomes one line; keyword "CNTL" with body "id '1' ct
    // 0" gives "CNTL id '1' ct 0 cntl".
    return WriteEntity(file, keyword, id,
                       [&](std::string_view) { return keyword + " " + body + " " + Closing(keyword); });
}

bool EntityFile::ReplaceEntityWithTable(const std::string& file, const std::string& keyword,
                                        const std::string& id, const std::string& body,
                                        const std::string& prnFile) {
    const entity::TablePart table = entity::FindTablePart(body);
    const std::optional<std::string> rows = ReadModelFile(prnFile);
    // Nothing is written unless the body has a complete table part and the PRN file can be read.
    if (!table.Complete() || !rows) {
        return false;
    }
    return WriteEntity(file, keyword, id, [&](std::string_view lineEnd) {
        std::string entityText = keyword + " ";
        // Body text from rowsBegin onward is not kept; the PRN rows and "tble " take its place.
        entityText.append(body, 0, table.rowsBegin).append(lineEnd);
        TextLines lines(*rows);
        std::string_view line;
        while (lines.Next(line)) {
            const std::string_view row = entity::TrimBlanks(line);
            // After trimming, blank lines and lines starting with '*' are skipped, so "* header"
            // never reaches the entity.
            if (!row.empty() && !row.starts_with('*')) {
                entityText.append(row).append(lineEnd);
            }
        }
        return entityText.append("tble ").append(Closing(keyword));
    });
}

std::vector<std::string> EntityFile::ReadAllEntities(const std::string& file, const std::string& keyword,
                                                     bool& ok) {
    // This overload always returns complete bodies, tables included.
    return ReadAllEntities(file, keyword, BodyForm::Complete, ok);
}

std::vector<std::string> EntityFile::ReadAllEntities(const std::string& file, const std::string& keyword,
                                                     BodyForm form, bool& ok) {
    std::vector<std::string> bodies;
    // ok only tells whether the file could be read; a file with no entity of the keyword gives ok
    // true and an empty list.
    ok = ForEachEntity(file, keyword, [&](std::string_view body) { bodies.push_back(BodyOf(body, form)); });
    return bodies;
}

KeyedTexts EntityFile::ReadEntitiesForIds(const std::string& file, const std::string& keyword,
                                          const std::vector<std::string>& ids) {
    // The set holds views into ids, which outlive the scan because the caller owns them.
    const std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    KeyedTexts bodies;
    ForEachEntity(file, keyword, [&](std::string_view body) {
        const entity::Token id = entity::FindAttributeValue(body, "id");
        // Entities without an id, or with an id not asked for, are skipped; the rest are added in
        // file order.
        if (id.begin != entity::npos && wanted.count(id.text) != 0) {
            bodies.Add(std::string(id.text), std::string(body));
        }
    });
    return bodies;
}

std::vector<std::string> EntityFile::ReadEntityIds(const std::string& file, const std::string& keyword) {
    std::vector<std::string> ids;
    ForEachEntity(file, keyword, [&](std::string_view body) {
        const entity::Token id = entity::FindAttributeValue(body, "id");
        // Entities without an id are skipped; an id that occurs twice is listed twice.
        if (id.begin != entity::npos) {
            ids.emplace_back(id.text);
        }
    });
    return ids;
}

std::vector<std::string> EntityFile::ReadAttributeValues(const std::string& file, const std::string& keyword,
                                                         const std::string& attribute) {
    std::vector<std::string> values;
    std::unordered_set<std::string> seen;
    ForEachEntity(file, keyword, [&](std::string_view body) {
        const entity::Token value = entity::FindAttributeValue(body, attribute);
        // Repeated values are listed once, at their first occurrence: values b, a, b give b, a.
        if (value.begin != entity::npos && seen.emplace(value.text).second) {
            values.emplace_back(value.text);
        }
    });
    return values;
}

bool EntityFile::SplitEntityTable(const std::string& file, const std::string& keyword, const std::string& id,
                                  const std::string& tableFile) {
    // FindEntity keeps the table, which SplitEntityTable then checks is complete before writing.
    const std::string body = FindEntity(file, keyword, id);
    if (!entity::FindTablePart(body).Complete()) {
        return false;
    }
    std::string error;
    // The table text replaces the whole of tableFile.
    return platform::WriteFileAtomically(platform::ResolveCase(tableFile), EntityParser::GetTableText(body),
                                         error);
}

}  // namespace vld
