#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

struct Reporter;

// The input files of the water-quality engine (Boundwq.dat and .typ, 2dbndwq.dat and .typ) in their
// block syntax: an "ITEM" line, "USEFOR" lines naming the ids the item serves, optionally "ABSOLUTE
// TIME", then "CONCENTRATION" with a "USEFOR" line per substance, a "DATA" line naming the substances
// of the columns, and rows "'yyyy/mm/dd-hh:nn:ss'" + a value per column. Lines starting with ";" are
// comments; tabs count as blanks; keywords are read in any letter case, ids and substances exactly.

// One item's table as GetWQEntity reads it.
struct WQItemTable {
    std::vector<std::string> substances;      // in CONCENTRATION order
    std::vector<Timestamp> times;             // per row
    std::vector<std::vector<double>> values;  // per row, per substance
    int item = 0;                             // ordinal (from 1) of the ITEM block read; 0 for none
    bool found = false;                       // an item of the id lists the substance: the one read
};

// Reads the first item of the id that lists substance (with absoluteOnly, of those with an
// absolute-time table) into table: its substances and rows. An item split by an earlier update is so
// found again in its new block. True when the file could be read, also when no such item exists
// (table.found false); false when the file is missing, and after a report when a row cannot be read (a
// DATA column that is no substance of the item, a timestamp or value that is none).
bool GetWQEntity(Reporter& messages, const std::string& file, const std::string& itemId,
                 const std::string& substance, WQItemTable& table, bool absoluteOnly);

// Replaces the rows of substance in the item that GetWQEntity read into table by the rows of the PRN
// table file. An item of that one substance keeps its block with the new rows under "DATA
// 'substance'"; an item of several keeps the others with their old rows and gets a new block of its
// own for substance after it. The file before is kept as file + "_org"; blank lines of the rewritten
// part go. False, and the file unchanged, when the item read does not list the substance ("Item not
// found in file ..." at level 1) or the new text cannot be written.
bool WriteWQEntity(Reporter& messages, const std::string& file, const std::string& itemId,
                   const WQItemTable& table, const std::string& substance, const std::string& tableFile);

// The ids of the items of a file, each once in file order: the ids of every "USEFOR" line of an item's
// head, or with absoluteOnly the last one before its "ABSOLUTE TIME" line. Nothing for a missing file;
// false after a report when the file cannot be read.
bool GetWQEntitiesWithoutTbl(Reporter& messages, const std::string& file, std::vector<std::string>& ids,
                             bool absoluteOnly);

}  // namespace vld
