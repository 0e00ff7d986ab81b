#pragma once

#include <string>

namespace vld {

struct Reporter;

// The rainfall-runoff converters that rebuild a whole table file of the work directory from a PI file, in
// the frame of ModelFileConversion: the old file becomes file + ".bak", every entity with a series gets it
// as its table, every other keeps its old definition (written first), and the new file replaces the old
// one only when it is complete.

// OPENWATE.TBL: H0_T copied, OW_T converted. False also when an OW_T series has no value at all; the
// file is complete all the same, with an empty table for it.
bool ConvertXML2RR_OpenWater_Tbl_file(Reporter& messages, const std::string& modelFile,
                                      const std::string& xmlFile);

// struct3b.tbl: SWLV copied, INST converted.
bool ConvertXML2RR_TimeController_Tbl_file(Reporter& messages, const std::string& modelFile,
                                           const std::string& xmlFile);

// bound3b.tbl: per BN_T node a water level and a salinity series (parameter ids holding "level" or
// "hoogte", "salin" or "chlorid", any letter case), as rows of time, level and salinity. A time at which
// either value is missing is left out; the salinity gaps are counted per node in a warning.
bool ConvertXML2RR_BoundTblFile(Reporter& messages, const std::string& modelFile, const std::string& xmlFile);

}  // namespace vld
