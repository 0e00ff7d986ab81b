#pragma once

#include <string>

#include "batch/BatchEnvironment.h"
#include "batch/ItemBudget.h"

namespace vld {

struct Reporter;
struct BatchDefinition;
struct ProcessingActivities;
struct SeriesReference;
class clsReadIniSection;

// The classic batch file: an ini-style text file with CR LF line ends, booleans written "-1" and "0",
// and repeated items keyed by their 1-based number ("3 Job, StoreDir", "2 SubPar1Class4").

// Writes the batch to its BatchFile, replacing the file as a whole. Deleted parameter sets and outputs
// are left out and the others numbered 1, 2, ... in order. Failures are reported; false when the file
// was not written.
bool Write_VBF_File(Reporter& messages, const BatchEnvironment& environment, BatchDefinition& batch);

// Reads the batch from its BatchFile, and the values the file carries into the environment. False when
// the file does not exist (no message), when the base case is not confirmed, or on a read error
// (reported); the batch then holds what was read before. The parts only the XML format knows are left as
// they were.
bool Load_VBF_File(Reporter& messages, BatchEnvironment& environment, BatchDefinition& batch,
                   const ConfirmBaseCase& confirmBaseCase);

// Fills one activities record from the [PreProcessing] or [PostProcessing] section the reader holds:
// destroy, copy, move and run activities, in that order.
void Load_VBF_Activities(Reporter& messages, ProcessingActivities& activities,
                         const clsReadIniSection& section, ItemBudget& budget);

// The PI series keys of class k of sub-parameter j of set i: read when the class value is a PI XML file
// (then true), else nothing is done and the result is false.
bool GetXMLSeriesData(Reporter& messages, const clsReadIniSection& section, int i, int j, int k,
                      const std::string& classValue, SeriesReference& series);

// Appends the three PI series lines of a class to the file text when its value is a PI XML file.
void PutXMLSeriesData(Reporter& messages, std::string& file, int i, int j, int k,
                      const std::string& classValue, const SeriesReference& series);

}  // namespace vld
