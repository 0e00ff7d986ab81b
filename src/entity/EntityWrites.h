#pragma once

#include <string>

namespace vld {

class ModelFileCache;

// Entity rewrites of the held files for writers that must not report success without them: a file that
// cannot be read, or a table that cannot be filled, raises Failure 75 naming the file.
void ReplaceEntityOrFail(ModelFileCache& files, const std::string& file, const std::string& keyword,
                         const std::string& id, const std::string& body);
void ReplaceEntityWithTableOrFail(ModelFileCache& files, const std::string& file, const std::string& keyword,
                                  const std::string& id, const std::string& body, const std::string& prnFile);

}  // namespace vld
