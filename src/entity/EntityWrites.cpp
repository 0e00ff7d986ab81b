/*
 * Wraps the two entity rewrites of ModelFileCache and turns a false result into a thrown Failure
 * with code 75 and a message naming the file. A call that returns has had its rewrite accepted by
 * the cache.
 */
#include "entity/EntityWrites.h"

#include "base/Failure.h"
#include "entity/ModelFileCache.h"

namespace vld {

void ReplaceEntityOrFail(ModelFileCache& files, const std::string& file, const std::string& keyword,
                         const std::string& id, const std::string& body) {
    if (!files.ReplaceEntity(file, keyword, id, body)) {
        throw Failure(75, "Path/File access error: " + file);
    }
}

void ReplaceEntityWithTableOrFail(ModelFileCache& files, const std::string& file, const std::string& keyword,
                                  const std::string& id, const std::string& body,
                                  const std::string& prnFile) {
    if (!files.ReplaceEntityWithTable(file, keyword, id, body, prnFile)) {
        throw Failure(75, "Path/File access error: " + file);
    }
}

}  // namespace vld
