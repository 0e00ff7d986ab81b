#pragma once

#include <string>
#include <string_view>

namespace vld {

// The map tool's data list of a stored job folder, "wevlon.dlf": the files of a job's results, named
// relative to the work folder ("..\work\...") or with a leading "@" for the folder the list lies in.

// The text with every "..\work" replaced by the store folder and every "@" by the store folder and a
// separator, in one pass: what was put in is never looked at again, so a store folder holding "@"
// stays whole. The text ends with CR LF.
std::string PatchDataListText(std::string_view text, const std::string& storeDir);

// Points the data list at its store folder: the patched text is written beside it first, then the list
// becomes the list's name + "_org" (an older one is deleted) and the patched text takes its name, so no
// failure loses the list. False when there is no data list to read; a data list that is not text or
// cannot be replaced throws a Failure naming the file.
bool PatchDataList(const std::string& dataList, const std::string& storeDir);

}  // namespace vld
