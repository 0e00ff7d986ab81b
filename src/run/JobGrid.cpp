/*
 * Keeps the layout of the main window's job grid as a list of lanes. Each lane is a job-name,
 * sub-parameter or output column, or a row when flipped, and every cell maps to one lane and one
 * job. Rebuild lays the lanes out from the batch and sizes the stored output texts and the crash
 * flags. Text then reads names and class values from the batch at display time, and output texts
 * from the store. Lane and job index 0 are the headers; cells out of range give empty texts or
 * zero.
 */
#include "run/JobGrid.h"

#include "base/EntityTokens.h"
#include "batch/BatchDefinition.h"
#include "services/BatchErrors.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Boundaries of these two types show a single number; every other sub-parameter gets a wide column.
bool NarrowColumn(enmSubParType type) {
    return type == enmSubParType::flow_hc_boundary || type == enmSubParType::flow_qc_boundary;
}

}  // namespace

// flipped_ is left as it is; Rebuild sets it anew.
void JobGrid::Clear() {
    batch_ = nullptr;
    lanes_.clear();
    jobs_ = 0;
    results_.Reset(0, 0);
    crashed_.clear();
}

void JobGrid::Rebuild(Reporter& messages, BatchDefinition& batch, bool flipped) {
    Clear();
    flipped_ = flipped;
    // Without jobs batch_ stays null and lanes_ empty, so Rows and Columns both give 0.
    if (batch.NumberOfJobs < 1) {
        return;
    }
    batch_ = &batch;
    try {
        // Lane 1 is always the job name, so sub-parameter lanes start at lane index 2.
        lanes_.push_back({Lane::JobName});
        int subParameters = 0;
        for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
            for (int sub = 1; sub <= batch.Parameters[set - 1].NumberOfSubPar(); ++sub) {
                lanes_.push_back({Lane::SubParameter, set, sub, 0});
                ++subParameters;
            }
        }
        // The batch learns how many sub-parameter columns there are; two sets of three
        // sub-parameters give 6.
        batch.SubParColumns = subParameters;
        for (int output = 1; output <= batch.NumberOfOutputVariables(); ++output) {
            lanes_.push_back({Lane::Output, 0, 0, output});
        }
        results_.Reset(batch.NumberOfJobs, batch.NumberOfOutputVariables());
        // One flag per job plus an unused slot 0, so job numbers index the vector directly.
        crashed_.assign(static_cast<std::size_t>(batch.NumberOfJobs) + 1, false);
        // jobs_ advances only past jobs whose check passed, so a throw at job 4 leaves jobs 1 to 3
        // in the grid.
        for (int job = 1; job <= batch.NumberOfJobs; ++job) {
            CheckClassIndices(messages, job);
            jobs_ = job;
        }
    } catch (...) {
        ReportMessage(messages, CurrentFailure().description() + " in UpdateOutputGrid.", MsgBox::Exclamation,
                      "", Level::Error, true);
    }
}

// A class index below 1 leaves the job's cells of that set empty; one beyond the classes is a fault of
// the batch that stops the layout.
void JobGrid::CheckClassIndices(Reporter& messages, int job) {
    for (int set = 1; set <= batch_->NumberOfParameters(); ++set) {
        // All sub-parameters of a set share the job's index, so an index below 1 is reported once
        // for each sub-parameter of the set.
        const int index = batch_->JobClassIndex(job, set);
        for (const SubParameter& sub : batch_->Parameters[set - 1].SubParameters) {
            if (index < 1) {
                ReportMessage(messages,
                              "Dit mag niet gebeuren: niet gevulde job, id " + std::to_string(job) +
                                  "\r\nOperation cancelled",
                              MsgBox::Exclamation, "", Level::Info, false);
            } else if (static_cast<std::size_t>(index) > sub.Classes.size()) {
                // Caught by Rebuild, which reports it and lays out no further jobs.
                throw Failure(9, "Subscript out of range");
            }
        }
    }
}

void JobGrid::Flip(Reporter& messages) {
    std::vector<LaneInfo> lanes;
    try {
        // The lanes themselves do not change on a flip; only flipped_ switches which of row and
        // column selects the lane.
        lanes = lanes_;
    } catch (...) {
        ReportMessage(messages, "Could not read the current data in the table in frmMain.FlipTable().",
                      MsgBox::Information, "Error:", Level::Error, true);
        return;
    }
    try {
        lanes_ = std::move(lanes);
        flipped_ = !flipped_;
    } catch (...) {
        ReportMessage(messages, "Could not set the current data in the table in frmMain.FlipTable().",
                      MsgBox::Information, "Error:", Level::Error, true);
    }
}

const JobGrid::LaneInfo* JobGrid::LaneAt(int row, int column) const {
    const int lane = LaneIndex(row, column);
    const int job = JobIndex(row, column);
    // Gives null for the header lane (index 0), for a lane past the end and for a job beyond those
    // laid out; job 0, the header, still gets its lane.
    if (lane < 1 || lane > static_cast<int>(lanes_.size()) || job < 0 || job > jobs_) {
        return nullptr;
    }
    return &lanes_[static_cast<std::size_t>(lane - 1)];
}

JobGrid::Lane JobGrid::LaneOf(int row, int column) const {
    const LaneInfo* lane = LaneAt(row, column);
    return lane ? lane->Kind : Lane::Header;
}

int JobGrid::JobOf(int row, int column) const {
    const int job = JobIndex(row, column);
    // A header cell gives 0 even where its lane exists.
    return LaneAt(row, column) && job >= 1 ? job : 0;
}

int JobGrid::OutputOf(int row, int column) const {
    const LaneInfo* lane = LaneAt(row, column);
    return lane && lane->Kind == Lane::Output ? lane->Output : 0;
}

std::string JobGrid::Text(int row, int column) const {
    const int job = JobIndex(row, column);
    // The header lane shows the job numbers, with "Job ID" at the corner once lanes exist.
    if (LaneIndex(row, column) == 0) {
        if (job == 0) {
            return lanes_.empty() ? "" : "Job ID";
        }
        return job <= jobs_ ? std::to_string(job) : "";
    }
    const LaneInfo* lane = LaneAt(row, column);
    if (lane == nullptr) {
        return {};
    }
    if (job == 0) {
        return HeaderText(*lane);
    }
    switch (lane->Kind) {
        case Lane::JobName:
            return batch_->JobName[job];
        case Lane::SubParameter:
            return ClassText(*lane, job);
        case Lane::Output:
            return results_.Get(job, lane->Output);
        default:
            return {};
    }
}

std::string JobGrid::HeaderText(const LaneInfo& lane) const {
    switch (lane.Kind) {
        case Lane::JobName:
            return "Job Name";
        case Lane::SubParameter: {
            const SubParameter* sub = SubParameterOf(lane);
            return sub ? sub->ObjectID : std::string();
        }
        case Lane::Output:
            return lane.Output <= batch_->NumberOfOutputVariables()
                       ? batch_->Outputs[lane.Output - 1].OutputExportLocation
                       : std::string();
        default:
            return {};
    }
}

// The batch may have been changed by a run since the layout; what no longer fits shows empty.
const SubParameter* JobGrid::SubParameterOf(const LaneInfo& lane) const {
    if (lane.Kind != Lane::SubParameter || lane.Set > batch_->NumberOfParameters()) {
        return nullptr;
    }
    const ParameterSet& set = batch_->Parameters[lane.Set - 1];
    return lane.Sub <= set.NumberOfSubPar() ? &set.SubParameters[lane.Sub - 1] : nullptr;
}

std::string JobGrid::ClassText(const LaneInfo& lane, int job) const {
    const SubParameter* sub = SubParameterOf(lane);
    const ClassIndexMatrix& indices = batch_->JobClassIndex;
    // A job or set outside the index matrix shows empty, as does an index below 1 or past the
    // classes, such as index 4 of 3 classes.
    if (sub == nullptr || job > indices.Jobs() || lane.Set > indices.Sets()) {
        return {};
    }
    const int index = indices(job, lane.Set);
    return index >= 1 && static_cast<std::size_t>(index) <= sub->Classes.size()
               ? sub->Classes[index - 1].Value
               : std::string();
}

int JobGrid::WidthInCharacters(int column) const {
    constexpr int kHeaderWidth = 6;
    constexpr int kFlippedHeaderWidth = 20;
    constexpr int kFlippedFirstWidth = 50;
    // Flipped: the header column is 20 characters, column 1 is 50 and the rest 12. Otherwise the
    // header column is 6, job-name and wide sub-parameter columns are 18, and the others 12.
    if (flipped_) {
        return column == 0 ? kFlippedHeaderWidth : column == 1 ? kFlippedFirstWidth : kDefaultWidth;
    }
    if (column == 0) {
        return kHeaderWidth;
    }
    // Row 0 serves only to find the column's lane, which LaneAt accepts as the header job.
    const LaneInfo* lane = LaneAt(0, column);
    const SubParameter* sub = lane ? SubParameterOf(*lane) : nullptr;
    const bool wide = (lane && lane->Kind == Lane::JobName) || (sub && !NarrowColumn(sub->Type));
    return wide ? 3 * kHeaderWidth : kDefaultWidth;
}

bool JobGrid::SetJobName(int row, int column, std::string_view text) {
    if (!Editable(row, column)) {
        return false;
    }
    const int job = JobOf(row, column);
    const std::string name(entity::TrimBlanks(text));
    // An unchanged name gives false, so the caller sees no edit; a job past the name list is not
    // written.
    if (job > batch_->JobName.Count() || batch_->JobName[job] == name) {
        return false;
    }
    batch_->JobName.Set(job, name);
    return true;
}

void JobGrid::SetText(int row, int column, std::string_view text) {
    // Texts for cells other than outputs are dropped; the store is keyed by job and output, so a
    // flip leaves the texts in place.
    if (const int output = OutputOf(row, column); output > 0) {
        results_.Set(JobOf(row, column), output, text);
    }
}

void JobGrid::MarkCrashed(int job) {
    // Jobs outside 1 to the laid-out count are ignored, so slot 0 is never set.
    if (job >= 1 && static_cast<std::size_t>(job) < crashed_.size()) {
        crashed_[static_cast<std::size_t>(job)] = true;
    }
}

bool JobGrid::Crashed(int job) const {
    return job >= 1 && static_cast<std::size_t>(job) < crashed_.size() &&
           crashed_[static_cast<std::size_t>(job)];
}

}  // namespace vld
