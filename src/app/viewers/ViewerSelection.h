#pragma once

#include <string>
#include <vector>

namespace vld {

struct BatchDefinition;

// A rectangle of selected grid cells, in grid addressing: row and column 0 are the headers, job j is
// row j (column j when the tables are flipped).
struct GridBlock {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// What the job grid has selected: its active cell and its blocks in the order they were selected.
struct GridSelection {
    int activeRow = 0;
    int activeColumn = 0;
    std::vector<GridBlock> blocks;
};

// The job the map viewer shows: the active row, or the active column when the tables are flipped; 0
// when that is no job of the batch (a header, nothing active, beyond the last job).
int MapViewerJob(const GridSelection& selection, bool flipped, int jobCount);

// The jobs the side view compares: every row of every block, in selection order (rows of a block from
// first to last), or the active row alone when nothing is selected. Header rows, rows beyond the last
// job and rows already taken are left out, so each job is merged once.
std::vector<int> SideViewJobs(const GridSelection& selection, int jobCount);

// The labels of the jobs in the merged result file: the job name trimmed; when more than one job is
// compared, an empty name becomes "Job " + the job number.
std::vector<std::string> JobLabels(const BatchDefinition& batch, const std::vector<int>& jobs);

// The folder a job's work folder was stored in: its StoreDir, or the default one of the batch's data
// path when the batch names none; a relative one is taken from the current directory, as a run takes
// its data path, so the viewers started elsewhere find it.
std::string JobStoreDir(const BatchDefinition& batch, int job);

// The first folder of the Get SideView Paths dialog: the base case's project folder + "fixed", else
// Maindir when not empty, else the current directory.
std::string SideViewPathsFolder(const std::string& projectDir, const std::string& maindir,
                                const std::string& currentDirectory);

}  // namespace vld
