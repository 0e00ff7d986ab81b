#pragma once

#include <string>

namespace vld {

struct AppContext;
struct BatchDefinition;

// A batch file's format follows the extension of its name, the text after the first ".": "xml" in any
// letter case is the XML format, anything else the classic format (so run.v2.xml is a classic file).
bool IsXmlBatchFile(const std::string& batchFile);

// Writes the batch to its BatchFile in the format its name selects; false, after a report, when the file
// was not written.
bool SaveBatchFile(AppContext& ctx, BatchDefinition& batch);

// Loads the batch named by its BatchFile in either format, then settles the base case (into the
// display text when one is given; none when the window must not be touched) and the diagnostics file
// the batch names. True when the batch was loaded and the checks passed.
bool Load_VBF_XML_File(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText);

// Resolves the program's base case (CurrentCase) into the batch's case fields and the text of the
// base-case display.
void ApplyBaseCaseTo(AppContext& ctx, BatchDefinition& batch, std::string& baseCaseText);

}  // namespace vld
