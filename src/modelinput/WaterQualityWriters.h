#pragma once

#include <string>
#include <vector>

#include "batch/enmSubParType.h"
#include "modelinput/AllowedParameter.h"

namespace vld {

struct JobUpdate;
struct Reporter;

// Replaces the rows of one substance of one absolute-time item of a water-quality file by the rows of
// a PRN table. False after a report when the table or the file does not exist, the item cannot be read
// or does not list the substance (a PRN class value gives none).
bool WriteWQData(JobUpdate& update, const std::string& file, const std::string& itemId,
                 const std::string& substance, const std::string& tableFile);

// Converts a PI file into the water-quality meteo file ".\wqmeteo.mwq" and registers it under
// "QUELNA.#". False after a report otherwise.
bool ConvertXML2WqMeteoFile(JobUpdate& update, const std::string& value);

// Appends the items of a water-quality file that have an absolute-time table, with type.
void GetWQTables(Reporter& messages, const std::string& file, std::vector<AllowedParameter>& list,
                 enmSubParType type);

}  // namespace vld
