// Layer entity: the model's entity files and PRN tables, on disk and held in memory. It uses services,
// base and platform; it knows nothing of a batch or a run.

#pragma once

#include <string>
#include <vector>

#include "entity/KeyedTexts.h"

namespace vld {

// Operations on the entities of a whole model file. An entity opens with its upper-case keyword as the
// first token of a line and closes with the lower-case one; keywords are case-sensitive and ids are
// compared exactly. Each
// operation reads the file once; a rewrite replaces only the bytes of the one entity (or appends it) and
// goes through a temporary file and a rename, so a failed write leaves the file as it was. A file that
// cannot be read gives the empty result, and a truncated entity (no closing keyword) is never found.
class EntityFile {
  public:
    // The complete body: all its lines, its PDIN block, its table and nested entities; empty when absent.
    static std::string FindEntity(const std::string& file, const std::string& keyword, const std::string& id);
    // The body without its table part (up to, not including, "TBLE"); empty when absent.
    static std::string ReadEntity(const std::string& file, const std::string& keyword, const std::string& id);

    // Replaces the entity by keyword + " " + body + " " + the lower-case keyword, or appends that as a new
    // line at the end of the file when there is no such entity. False when the file cannot be read or
    // written.
    static bool ReplaceEntity(const std::string& file, const std::string& keyword, const std::string& id,
                              const std::string& body);
    // As ReplaceEntity, with the table of body (its rows between "TBLE" and "tble", a placeholder's "??"
    // included) replaced by the rows of the PRN file: "TBLE" ends a line, each row takes a line, and the
    // last line is "tble" + " " + the lower-case keyword. False, with the file untouched, when body has
    // no complete table or the PRN file cannot be read.
    static bool ReplaceEntityWithTable(const std::string& file, const std::string& keyword,
                                       const std::string& id, const std::string& body,
                                       const std::string& prnFile);

    enum class BodyForm { Complete, WithoutTable };
    // The bodies of all entities of keyword in file order; ok tells whether the file could be read.
    static std::vector<std::string> ReadAllEntities(const std::string& file, const std::string& keyword,
                                                    bool& ok);
    static std::vector<std::string> ReadAllEntities(const std::string& file, const std::string& keyword,
                                                    BodyForm form, bool& ok);

    // The complete bodies of the entities whose id is one of ids, keyed by id (the first entity of an id).
    static KeyedTexts ReadEntitiesForIds(const std::string& file, const std::string& keyword,
                                         const std::vector<std::string>& ids);
    // The ids of all entities of keyword in file order.
    static std::vector<std::string> ReadEntityIds(const std::string& file, const std::string& keyword);
    // The values of attribute over all entities of keyword, each value once, in file order.
    static std::vector<std::string> ReadAttributeValues(const std::string& file, const std::string& keyword,
                                                        const std::string& attribute);

    // Writes the table rows of the entity into tableFile, one row per line, and tells whether the entity
    // has a complete table; tableFile is left alone when it has none.
    static bool SplitEntityTable(const std::string& file, const std::string& keyword, const std::string& id,
                                 const std::string& tableFile);
};

}  // namespace vld
