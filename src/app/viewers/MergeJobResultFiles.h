#pragma once

#include <string>
#include <vector>

namespace vld {

struct Reporter;

// One job's stored result file in a merge, with the label its values are named by.
struct JobResultFile {
    int job = 0;
    std::string file;
    std::string label;
};

// Writes the target result file in which every job is one parameter, named by its label, in order:
// the locations and times of the first job's file, and of each job's file the values of its first
// parameter (only that parameter is read). The title lines say what the file is, when it was made and
// by whom. A file that cannot be read, or whose counts of locations or times differ from the first
// file's, is reported and nothing is written; so is a failed write, which leaves any earlier target
// whole. True when the target was written.
bool MergeJobResultFiles(Reporter& messages, const std::vector<JobResultFile>& jobs,
                         const std::string& target);

// The user name of title line 3: USERNAME, else USER, else LOGNAME.
std::string UserNameOfEnvironment();

}  // namespace vld
