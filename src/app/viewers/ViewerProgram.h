#pragma once

#include <string>

namespace vld {

struct Reporter;

// The viewer program that [General] key of the program ini names; empty after a report when the key is
// empty ("No viewer defined in inifile ...", with the line naming the key when withKeyHint) or names no
// existing file.
std::string FindViewer(Reporter& messages, const std::string& programIniFile, const std::string& key,
                       bool withKeyHint);

// Inside a catch block of a viewer command: the failure reported as "Error in Form frmMain." + the
// command's handler + ": " + number + CR LF + description.
void ReportViewerFailure(Reporter& messages, const std::string& handler);

// A path as one argument of a command line: in double quotes when it holds a blank.
std::string QuotedWhenBlank(const std::string& path);

}  // namespace vld
