#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// "EVAPOR.#": a .prn or .xml class file is converted into base name + ".evp" in the current directory
// (base name "evap" becomes "evap_vld"); any other file is registered as it is. False after a report
// when the conversion fails or the alias cannot be set.
bool WriteEvapFile(JobUpdate& update, const std::string& value);

// "WIND.#" and "WQ_WIND.#": a .xml class file is converted into ".\" + base name + ".wnd" and ".qwt"
// (base name "wind" becomes "wind_vld"); any other file is registered as the wind file, with
// ".\" + base name + ".qwt" for water quality although nothing writes it. The water-quality alias is
// set only where the case has it: flow-only cases lack it. False after a report when the conversion
// fails or the wind alias cannot be set.
bool WriteWindFile(JobUpdate& update, const std::string& value);

}  // namespace vld
