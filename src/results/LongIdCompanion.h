#pragma once

#include <string>
#include <vector>

namespace vld {

// A result file holds 20 characters of each id. Longer ids are kept whole in a companion file beside
// it, with the same name and the extension ".hia", ini style:
//
//   [Long Locations]
//   3=the whole id of location 3
//   [Long Parameters]
//   1=the whole name of parameter 1
//
// Keys are 1-based positions in the result file; lines end with CR LF.

std::string LongIdCompanionPath(const std::string& resultPath);

// Replaces the cut ids by the whole ones of the companion, when there is one. Keys outside the lists
// and lines that are not "number=id" are passed over; the first entry of a key counts.
void ApplyLongIds(const std::string& resultPath, std::vector<std::string>& locations,
                  std::vector<std::string>& parameters);

// Writes the companion when an id is longer than a result file holds, and removes the companion of a
// previous file otherwise, so an old companion never renames the ids of a new file. Throws Failure
// FileAccess when it cannot be written.
void WriteLongIds(const std::string& resultPath, const std::vector<std::string>& locations,
                  const std::vector<std::string>& parameters);

}  // namespace vld
