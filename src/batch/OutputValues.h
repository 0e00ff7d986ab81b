#pragma once

#include <cstddef>
#include <vector>

#include "base/Failure.h"

namespace vld {

// The collected values of one output: a row per job and a column per time step, both 1-based.
// One flat block, so a batch of a million jobs costs four bytes per job and step and nothing more.
// An entry outside the table raises error 9.
class OutputValues {
  public:
    void Recreate(int jobs, int steps) {
        jobs_ = jobs > 0 ? jobs : 0;
        steps_ = steps > 0 ? steps : 0;
        values_.assign(static_cast<std::size_t>(jobs_) * static_cast<std::size_t>(steps_), 0.0f);
    }
    int Jobs() const { return jobs_; }
    int Steps() const { return steps_; }
    float& operator()(int job, int step) { return values_[Index(job, step)]; }
    float operator()(int job, int step) const { return values_[Index(job, step)]; }
    bool operator==(const OutputValues&) const = default;

  private:
    std::size_t Index(int job, int step) const {
        if (job < 1 || job > jobs_ || step < 1 || step > steps_) {
            throw Failure(9, "Subscript out of range");
        }
        return static_cast<std::size_t>(job - 1) * static_cast<std::size_t>(steps_) +
               static_cast<std::size_t>(step - 1);
    }
    int jobs_ = 0;
    int steps_ = 0;
    std::vector<float> values_;
};

}  // namespace vld
