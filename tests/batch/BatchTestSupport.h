/*
 * Fixture for batch-file tests: each test gets a fresh temporary folder made the current
 * directory. Its BatchEnvironment has that folder as main directory and a current case set up in
 * the constructor. MakeProject writes the project on disk, and SampleBatch builds a batch that
 * fills the stored parts, so tests can write, load and compare whole definitions. Reports go to
 * the recording sink, and confirmBaseCase answers with baseCaseConfirmed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "batch/BatchDefinition.h"
#include "batch/BatchEnvironment.h"
#include "batch/BatchJobs.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// A batch test in a fresh folder that is also the current directory: Maindir is the folder, the base
// case is case "Base" (folder 3) of project proj.lit in it.
class BatchFileTest : public ::testing::Test {
  protected:
    // Filled in the body rather than in member initializers because it needs root, which is ready
    // only once all members are built.
    BatchFileTest() {
        environment.Maindir = root;
        environment.NetDir = "/veldo/net";
        environment.FloxDiagnosticsFile = Path("diag/run.xml");
        environment.CurrentCase = cCase{"proj", Path("proj.lit"), "Base", Path("proj.lit/3")};
    }

    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // The project on disk with its case list; the case folder only when asked.
    void MakeProject(bool withCaseFolder = true) {
        // The case list maps case numbers to names. Folders 3 and 4, each with a status file, are
        // made only when withCaseFolder is true.
        std::filesystem::create_directories(dir.path() / "proj.lit");
        WriteFile(Path("proj.lit/caselist.cmt"), "3 Base\r\n4 Other\r\n");
        for (const char* folder : {"3", "4"}) {
            if (withCaseFolder) {
                std::filesystem::create_directories(dir.path() / "proj.lit" / folder);
                WriteFile(Path("proj.lit/") + folder + "/status.cas", "[General]\r\nNetworkNew=0\r\n");
            }
        }
    }

    // A batch using every part the classic file stores: two sets of 2 and 3 classes with a PI XML
    // class, six jobs, two outputs, a state, activities and a map stack.
    BatchDefinition SampleBatch(const std::string& file) {
        BatchDefinition batch;
        batch.BatchFile = Path(file);
        batch.Version = 2.1f;
        batch.DataPath = Path("data");
        std::filesystem::create_directories(dir.path() / "data");
        batch.ResultsHisFile = Path("data/all.his");
        batch.ParInfoFile = Path("data/_par.csv");
        batch.StoreWorkDir = true;
        batch.StoreOutputInOneFile = true;
        batch.SkipTimesteps = 3;
        batch.ClearWorkingDirectories = false;
        batch.UseParsenUpdateMode = true;
        batch.ParsenMinimumTimeSeriesLength = 500;
        batch.ParsenSourceFiles = "a.xml;b.xml";
        batch.SideViewPaths = {"route1.ids", "route2.ids"};

        // The first set has one subparameter with a plain class and a PI XML class. The second has
        // two subparameters of three classes each, matching its class count.
        ParameterSet& rain = batch.Parameters.emplace_back();
        rain.Description = "Rain";
        rain.NumberOfClasses = 2;
        SubParameter& events = rain.SubParameters.emplace_back();
        events.Type = enmSubParType::rainfallfile;
        events.ObjectID = "Rain events";
        events.Classes = {{"T10.bui", false, {}}, {Path("flox/rain.XML"), true, {"Station 1", "P.obs"}}};

        ParameterSet& boundary = batch.Parameters.emplace_back();
        boundary.Description = "Boundaries";
        boundary.NumberOfClasses = 3;
        SubParameter& level = boundary.SubParameters.emplace_back();
        level.Type = enmSubParType::flow_hc_boundary;
        level.ObjectID = "B1";
        level.Classes = {{"1.5", false, {}}, {"2", false, {}}, {"-0.25", false, {}}};
        SubParameter& discharge = boundary.SubParameters.emplace_back();
        discharge.Type = enmSubParType::flow_qt_boundary;
        discharge.ObjectID = "B2";
        discharge.Classes = {{"q1.prn", false, {}}, {"q2.prn", false, {}}, {"q3.prn", false, {}}};

        // Jobs are generated first, so the name and store folder set next, and the output tables
        // sized from NumberOfJobs, refer to the six jobs that 2 × 3 classes give.
        GenerateJobs(messages, batch, {});
        batch.JobName.Set(1, "Dry start");
        batch.StoreDir.Set(2, Path("kept/second"));

        OutputDefinition& level1 = batch.Outputs.emplace_back();
        level1.OutputExportLocation = "N1 level";
        level1.OutputExportParameter = "H.sim";
        level1.OutputID = "N1";
        level1.OutputFile = "calcpnt.his";
        level1.OutputFileIdx = 1;
        level1.OutputHisFile = Path("data/N1.his");
        OutputDefinition& peak = batch.Outputs.emplace_back();
        peak.OutputExportLocation = "Q peak";
        peak.OutputExportParameter = "Q.max";
        peak.OutputID = "R7";
        peak.OutputFileIdx = 2;
        peak.OutputParamIdx = 2;
        peak.OutputTimeShift = 0.5;
        peak.OutputFunctionIdx = 4003;
        peak.OutputFormatIdx = 2;
        for (OutputDefinition& output : batch.Outputs) {
            output.Values.Recreate(batch.NumberOfJobs, 1);
        }

        batch.StateXmlOutputFile = Path("states.xml");
        batch.States = {{Path("state/in.xml"), Path("state/out.xml")}};
        return batch;
    }

    // Declaration order matters: current and root both read dir, so dir must be built first.
    TempDir dir;
    ScopedCurrentDirectory current{dir.path()};
    std::string root = dir.path().string();
    RecordingSink sink;
    Reporter messages{sink};
    BatchEnvironment environment;
    bool baseCaseConfirmed = true;  // what the check of the case manager answers
    // Captures this, so a test that sets baseCaseConfirmed after construction changes the answer.
    ConfirmBaseCase confirmBaseCase = [this] { return baseCaseConfirmed; };
};

}  // namespace vld::test
