#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "results/ResultData.h"

namespace vld {

namespace platform {
class ReplacingFile;
}

// Writes a new result file step by step (layout in ResultFileReader.h), for data too large to hold
// at once; PutData of ResultFileObject writes through it. The file appears under its name only when
// Finish succeeds; until then an older file of that name stays as it was. Ids longer than 20
// characters go whole into the ".hia" companion. Every call returns a ResultCode (0 = success).
//
//     ResultFileWriter writer;
//     int code = writer.Begin(path, {"Demo model", "", ""}, locations, parameters, start, 3600);
//     for (int step = 0; code == 0 && step < steps; ++step)
//         code = writer.AppendStep(start + step * 3600, values);  // locations x parameters
//     if (code == 0) code = writer.Finish();
class ResultFileWriter {
  public:
    ResultFileWriter();
    ~ResultFileWriter();

    // Starts the file. Step times are written in whole time units of timeUnit seconds (1 to 99999999)
    // counted from t0, so each later time must lie a whole number of units from t0.
    int Begin(const std::string& path, const TitleLines& titles, std::vector<std::string> locations,
              std::vector<std::string> parameters, Timestamp t0, int timeUnit);
    // One time step: its values location by location, all parameters of a location together.
    int AppendStep(Timestamp time, std::span<const float> values);
    // Puts the file in place and writes or removes its companion.
    int Finish();

  private:
    std::unique_ptr<platform::ReplacingFile> file_;
    std::string path_;
    std::vector<std::string> locations_;
    std::vector<std::string> parameters_;
    Timestamp t0_ = 0;
    int timeUnit_ = 1;
};

// The largest time unit, in seconds, in which all times lie a whole number of units from t0, within
// the range the file can hold; 1 when there is no such unit above 1 second.
int ChooseTimeUnit(Timestamp t0, std::span<const Timestamp> times);

}  // namespace vld
