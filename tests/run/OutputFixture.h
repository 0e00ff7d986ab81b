#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "results/ResultFileObject.h"
#include "results/SampleResults.h"
#include "run/AppContext.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// Remembers the last text of every grid cell and the busy pointer.
class RecordingObserver : public RunObserver {
  public:
    void GridCellText(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
    void BusyCursor(bool busy) override { busyCalls += busy ? 1 : -1; }

    std::map<std::pair<int, int>, std::string> cells;
    int busyCalls = 0;  // back at 0 when every wait pointer was restored
};

// A context in interactive mode with a recording sink, a work directory holding the result files
// of the [Output Options] rows ("calcpnt.his", "reachseg.his") and a data path for saved outputs.
class OutputFixture : public ::testing::Test {
  protected:
    OutputFixture() {
        ctx.Observer = &observer;
        ctx.Settings.OutputOptions = {{"calcpnt.his", "Flow", "Calculation points"},
                                      {"output\\reachseg.his", "Flow", "Reach segments"}};
        batch.DataPath = dir.file("data");
        batch.ResultsHisFile = dir.file("data/results.his");
        batch.BatchFile = dir.file("demo.xml");
        batch.NumberOfJobs = 1;
        batch.JobName.Recreate(1);
    }

    void SetJobs(int jobs) {
        batch.NumberOfJobs = jobs;
        batch.JobName.Recreate(jobs);
    }

    // Writes a result file into the work directory.
    void WriteResults(const std::string& name, const ResultData& data) {
        ASSERT_EQ(ResultFileObject().PutData(dir.file(name), data, {"Demo model", "", ""}), 0);
    }

    ResultData ReadResults(const std::string& path) {
        ResultFileObject results;
        ResultData data;
        results.Open(path, path);
        EXPECT_EQ(results.GetAllData(path, data), 0) << path;
        return data;
    }

    OutputDefinition& AddOutput(const std::string& id, int function = 0, int format = 0) {
        OutputDefinition output;
        output.OutputID = id;
        output.OutputExportLocation = "exp " + id;
        output.OutputExportParameter = "H";
        output.OutputFileIdx = 1;
        output.OutputFunctionIdx = function;
        output.OutputFormatIdx = format;
        batch.Outputs.push_back(output);
        return batch.Outputs.back();
    }

    std::vector<std::string> Prompts() const { return sink.Prompts(); }

    RecordingSink sink;
    RecordingObserver observer;
    AppContext ctx{sink};
    BatchDefinition& batch = ctx.Batch;
    TempDir dir;
};

}  // namespace vld::test
