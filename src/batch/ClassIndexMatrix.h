#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Failure.h"

namespace vld {

// The class of each parameter set used by each job: one row per job, one column per set, both 1-based.
// Held as one flat block of 32-bit integers, row by row. A cell outside the matrix raises error 9.
class ClassIndexMatrix {
  public:
    void Recreate(int jobs, int sets) {
        jobs_ = jobs > 0 ? jobs : 0;
        sets_ = sets > 0 ? sets : 0;
        cells_.assign(static_cast<std::size_t>(jobs_) * static_cast<std::size_t>(sets_), 0);
    }
    int Jobs() const { return jobs_; }
    int Sets() const { return sets_; }
    std::int32_t& operator()(int job, int set) { return cells_[Index(job, set)]; }
    std::int32_t operator()(int job, int set) const { return cells_[Index(job, set)]; }
    // The row of a job: Sets() entries, set 1 first.
    std::int32_t* Row(int job) { return cells_.data() + Index(job, 1); }
    bool operator==(const ClassIndexMatrix&) const = default;

  private:
    std::size_t Index(int job, int set) const {
        if (job < 1 || job > jobs_ || set < 1 || set > sets_) {
            throw Failure(9, "Subscript out of range");
        }
        return static_cast<std::size_t>(job - 1) * static_cast<std::size_t>(sets_) +
               static_cast<std::size_t>(set - 1);
    }
    int jobs_ = 0;
    int sets_ = 0;
    std::vector<std::int32_t> cells_;
};

}  // namespace vld
