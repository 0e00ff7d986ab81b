/*
 * Reads and rewrites entities of one keyword in entity files. Reads go through WalkEntities, which
 * scans the file block by block and can stop early. Writes read the whole file, let PlaceEntity
 * choose the span, and stream old text and the new entity into a ReplacingFile that is committed
 * at the end. Bodies come complete or without their table part.
 */
#include "entity/EntityFile.h"

#include <optional>
#include <unordered_set>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "entity/EntityEdits.h"
#include "entity/EntityScanner.h"
#include "platform/FileSystem.h"
#include "platform/ReplacingFile.h"

namespace vld {

namespace {

std::string BodyOf(std::string_view body, EntityFile::BodyForm form) {
    return form == EntityFile::BodyForm::WithoutTable ? entity::WithoutTablePart(body) : std::string(body);
}

// Shows the body of every entity of keyword to visit, in file order, until visit returns false. The
// entities are looked at block by block as the file is read, while the text is in the cache. False when
// the file cannot be read.
template <typename Visit>
bool WalkEntities(const std::string& file, const std::string& keyword, Visit visit) {
    std::string content;
    std::size_t from = 0;
    return platform::ReadFileByBlocks(file, content, [&](std::size_t wholeLines, bool) {
        // Only whole lines are scanned, and from resumes where the last block stopped, so an
        // entity split across blocks is found once it is complete.
        EntityScanner scanner(std::string_view(content).substr(0, wholeLines), keyword, from);
        for (EntitySpan span; scanner.Next(span);) {
            if (!visit(scanner.Body(span))) {
                // A visit that returns false ends the walk, and the read stops with it.
                return false;
            }
        }
        // ResumeAt records where the next block's scan must continue.
        from = scanner.ResumeAt();
        return true;
    });
}

template <typename Visit>
bool ForEachEntity(const std::string& file, const std::string& keyword, Visit visit) {
    // ForEachEntity never stops early: every entity of the keyword is visited.
    return WalkEntities(file, keyword, [&](std::string_view body) {
        visit(body);
        return true;
    });
}

std::string FindBody(const std::string& file, const std::string& keyword, const std::string& id,
                     EntityFile::BodyForm form) {
    std::string found;
    WalkEntities(file, keyword, [&](std::string_view body) {
        const entity::Token value = entity::FindAttributeValue(body, "id");
        // The id must match exactly, letter case included; entities without an id are passed over.
        if (value.begin == entity::npos || value.text != id) {
            return true;
        }
        found = BodyOf(body, form);
        // The first matching entity ends the walk; later duplicates are never seen.
        return false;
    });
    // Empty when no entity matches or the file cannot be read.
    return found;
}

// Puts the entity text, made for the file's line end, in the place of the entity of id, or appends it as
// a new last line.
template <typename MakeEntityText>
bool WriteEntity(const std::string& file, const std::string& keyword, const std::string& id,
                 MakeEntityText makeEntityText) {
    const std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content) {
        // An unreadable file is left as it is, and the write fails.
        return false;
    }
    const std::string_view text = *content;
    const std::string_view lineEnd = entity::LineEndOf(text);
    // The text is built with the file's own line end, so new lines match the old ones.
    const std::string entityText = makeEntityText(lineEnd);
    const entity::EntityPlace place = entity::PlaceEntity(text, keyword, id, lineEnd);
    std::string error;
    // The new file is streamed from the old text, so a rewrite holds the file in memory only once.
    const std::unique_ptr<platform::ReplacingFile> out = platform::ReplacingFile::Create(file, error);
    if (!out) {
        return false;
    }
    const auto write = [&](std::string_view part) { return out->Write(part.data(), part.size()); };
    // The && chain stops at the first failed write, and Commit runs only after every part was
    // written.
    return write(text.substr(0, place.begin)) && write(place.lead) && write(entityText) &&
           write(place.trail) && write(text.substr(place.end)) && out->Commit(error);
}

}  // namespace

std::string EntityFile::FindEntity(const std::string& file, const std::string& keyword,
                                   const std::string& id) {
    // FindEntity returns the whole body; ReadEntity below returns it without its table part.
    return FindBody(file, keyword, id, BodyForm::Complete);
}

std::string EntityFile::ReadEntity(const std::string& file, const std::string& keyword,
                                   const std::string& id) {
    return FindBody(file, keyword, id, BodyForm::WithoutTable);
}

bool EntityFile::ReplaceEntity(const std::string& file, const std::string& keyword, const std::string& id,
                               const std::string& body) {
    return WriteEntity(file, keyword, id,
                       [&](std::string_view) { return entity::EntityText(keyword, body); });
}

bool EntityFile::ReplaceEntityWithTable(const std::string& file, const std::string& keyword,
                                        const std::string& id, const std::string& body,
                                        const std::string& prnFile) {
    const std::optional<std::string> rows = platform::ReadWholeFile(prnFile);
    // The table and the PRN rows are checked before writing, so the dereference in the lambda
    // always has a text; otherwise the file is not touched.
    if (!entity::FindTablePart(body).Complete() || !rows) {
        return false;
    }
    return WriteEntity(file, keyword, id, [&](std::string_view lineEnd) {
        return *entity::EntityTextWithTable(keyword, body, *rows, lineEnd);
    });
}

std::vector<std::string> EntityFile::ReadAllEntities(const std::string& file, const std::string& keyword,
                                                     bool& ok) {
    return ReadAllEntities(file, keyword, BodyForm::Complete, ok);
}

std::vector<std::string> EntityFile::ReadAllEntities(const std::string& file, const std::string& keyword,
                                                     BodyForm form, bool& ok) {
    std::vector<std::string> bodies;
    // ok is false when the file cannot be read; bodies then holds what was collected so far.
    ok = ForEachEntity(file, keyword, [&](std::string_view body) { bodies.push_back(BodyOf(body, form)); });
    return bodies;
}

KeyedTexts EntityFile::ReadEntitiesForIds(const std::string& file, const std::string& keyword,
                                          const std::vector<std::string>& ids) {
    // The views point into ids, which lives until the call ends.
    const std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    KeyedTexts bodies;
    ForEachEntity(file, keyword, [&](std::string_view body) {
        const entity::Token id = entity::FindAttributeValue(body, "id");
        // Only entities whose id is in ids are kept, keyed by that id.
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
        // Entities without an id are left out of the list.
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
        // seen drops repeated values, so each value appears once, in the order it is first met.
        if (value.begin != entity::npos && seen.emplace(value.text).second) {
            values.emplace_back(value.text);
        }
    });
    return values;
}

bool EntityFile::SplitEntityTable(const std::string& file, const std::string& keyword, const std::string& id,
                                  const std::string& tableFile) {
    const std::string body = FindEntity(file, keyword, id);
    // An entity that is not found gives an empty body, which meets the same test; nothing is
    // written then.
    if (!entity::FindTablePart(body).Complete()) {
        return false;
    }
    std::string error;
    // Only the table text of the body is written, replacing tableFile as a whole.
    return platform::WriteFileAtomically(tableFile, EntityParser::GetTableText(body), error);
}

}  // namespace vld
