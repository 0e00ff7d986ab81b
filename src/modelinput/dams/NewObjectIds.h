#pragma once

#include <string>

#include "base/DateTime.h"

namespace vld {

class ModelFileCache;

// The longest id the map tool takes for a new network object.
inline constexpr std::size_t kMaxObjectIdLength = 40;

// The moment a new network object is made, as "yyyymmddhhmmss", followed by name (which brings its own
// separator, as in "_" + a segment id).
std::string TimestampedId(Timestamp now, const std::string& name);

// Makes id unique against the ids of the OBID entities of obiFile (the job's held copy): while it is
// longer than kMaxObjectIdLength characters or already used it becomes "1", then "2", "3" and so on.
// False with message "File not exists: " + obiFile when there is no such file.
bool MakeObjectIdUnique(ModelFileCache& files, const std::string& obiFile, std::string& id,
                        std::string& message);

}  // namespace vld
