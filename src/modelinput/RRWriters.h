#pragma once

#include <string>

#include "batch/enmSubParType.h"

namespace vld {

struct JobUpdate;

// The rainfall-runoff writers of a job's update, on the held files.

// Points the UNPV entity of file (unpaved.3b) at another definition of the type's kind. The area is the
// object id up to its first single quote, trimmed. The class value is a label of the kind's lookup or
// else the id of a definition of that kind in the work directory; for rr_up_initdef the value after the
// token pair "ig" "1" is replaced. An area that is missing, a body without the type's attribute and a
// value that names no definition fail after the report "Error ... in procedure mod_Batch.WriteRR_UP_Data".
bool WriteRR_UP_Data(JobUpdate& update, const std::string& file, const std::string& objectId,
                     enmSubParType type, const std::string& value);

// Puts the PRN table into the DEMD or DISC table of industry.tbl or the BN_T table of bound3b.tbl. An
// object id of the editor's form (label + " '" + kind label + "'") names the table by its label; a
// plain object id is the entity id. A table the file lacks fails and leaves the file as it was.
bool WriteRRTimeTbl(JobUpdate& update, const std::string& objectId, const std::string& tableFile,
                    const std::string& keyword);

// Puts the PRN table into the OW_T table of the object id in file (OPENWATE.TBL).
bool WriteRR_OpenWater_Tbl(JobUpdate& update, const std::string& file, const std::string& objectId,
                           const std::string& tableFile);

}  // namespace vld
