#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/ResultTexts.h"

namespace vld {

struct BatchDefinition;
struct Reporter;
struct SubParameter;

// The job grid of the main window, worked out from the batch. Row 0 and column 0 are the header row and
// column. Without flipping job j is row j, "Job Name" is column 1, a column per sub-parameter follows
// (parameter sets in order), then a column per output; flipped, rows and columns swap. Class values are
// read from the batch when a cell is shown, so nothing is kept per class cell; the texts of the output
// cells are kept per job and output and survive a flip.
class JobGrid {
  public:
    enum class Lane { Header, JobName, SubParameter, Output };

    // UpdateOutputGrid: lays the grid out anew for the batch, which must outlive the grid or the next
    // rebuild. A batch without jobs gives an empty grid. Jobs with a class index below 1 are reported
    // (their cells stay empty); an unexpected failure is reported and leaves the jobs before it.
    void Rebuild(Reporter& messages, BatchDefinition& batch, bool flipped);
    // FlipTable: rows and columns swap; what the cells show stays.
    void Flip(Reporter& messages);
    void Clear();

    bool Flipped() const { return flipped_; }
    int Rows() const { return flipped_ ? LaneCount() : JobCount(); }
    int Columns() const { return flipped_ ? JobCount() : LaneCount(); }
    std::string Text(int row, int column) const;
    int WidthInCharacters(int column) const;

    // What a cell shows, the job of its row (column, when flipped; 0 for the header) and, for an output
    // cell, the output's number.
    Lane LaneOf(int row, int column) const;
    int JobOf(int row, int column) const;
    int OutputOf(int row, int column) const;
    bool Editable(int row, int column) const {
        return JobOf(row, column) > 0 && LaneOf(row, column) == Lane::JobName;
    }

    // A Job Name edit: the text, trimmed, becomes the job's name. True when the name changed.
    bool SetJobName(int row, int column, std::string_view text);
    // A cell text from a run or a load of results; only output cells keep one.
    void SetText(int row, int column, std::string_view text);
    void MarkCrashed(int job);
    bool Crashed(int job) const;

    static constexpr int kDefaultWidth = 12;

  private:
    struct LaneInfo {
        Lane Kind = Lane::JobName;
        int Set = 0;  // sub-parameter lanes: the parameter set and sub-parameter, 1-based
        int Sub = 0;
        int Output = 0;  // output lanes, 1-based
    };

    int LaneCount() const { return lanes_.empty() ? 0 : static_cast<int>(lanes_.size()) + 1; }
    int JobCount() const { return lanes_.empty() ? 0 : jobs_ + 1; }
    // The lane of a cell (0 the header lane, i for lanes_[i - 1]) and its job (0 the header).
    int LaneIndex(int row, int column) const { return flipped_ ? row : column; }
    int JobIndex(int row, int column) const { return flipped_ ? column : row; }
    const LaneInfo* LaneAt(int row, int column) const;
    std::string HeaderText(const LaneInfo& lane) const;
    const SubParameter* SubParameterOf(const LaneInfo& lane) const;
    std::string ClassText(const LaneInfo& lane, int job) const;
    void CheckClassIndices(Reporter& messages, int job);

    BatchDefinition* batch_ = nullptr;
    std::vector<LaneInfo> lanes_;
    int jobs_ = 0;  // the jobs laid out
    bool flipped_ = false;
    ResultTexts results_;
    std::vector<bool> crashed_;
};

}  // namespace vld
