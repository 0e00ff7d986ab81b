#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DateTime.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "entity/ModelFileCache.h"
#include "modelinput/JobUpdate.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// A small network in a work directory ("work") beside the case manager's work directory ("cmtwork"),
// which is current, as during a run, and a case directory ("case"). Reach R1 has grid points N1, G1 and
// N2 at 0, 400 and 1000 with segments R1_1 and R1_2; reach R2 has N2 and N5 with segment R2_1.
inline const std::string kGrid =
    "GRID id 'R1' ci 'R1' TBLE\r\n"
    "0 0 '' 'N1' 'R1_1' 0 0 <\r\n400 0 '' 'G1' 'R1_2' 400 0 <\r\n1000 0 '' 'N2' '' 1000 0 <\r\ntble grid\r\n"
    "GRID id 'R2' ci 'R2' TBLE\r\n"
    "0 0 '' 'N2' 'R2_1' 1000 0 <\r\n5000 0 '' 'N5' '' 6000 0 <\r\ntble grid\r\n";
inline const std::string kObi =
    "OBID id 'N1' ci 'VLD_BOUNDARY' obid\r\nOBID id 'R1' ci 'VLD_CHANNEL' obid\r\n";
inline const std::string kNetworkSt = "STRU id 'S1' nm 'Weir' ci 'R2' lc 2500 stru\r\n";
inline const std::string kStructDat = "STRU id 'S1' nm 'Weir' dd 'W1' ca 1 cj 'C1' stru\r\n";
inline const std::string kStructDef = "STDS id 'W1' nm 'Weir' ty 6 cl .5 cw 25 ce 1 sc 1 rt 0 stds\r\n";
inline const std::string kControlDef =
    "CNTL id 'C1' nm 'Weir crest' ct 0 ac 1 ca 0 cf 1 mp 0 ti tv PDIN 0 0 '' pdin\r\nTBLE\r\n"
    "'2005/01/01;00:00:00' .5 <\r\ntble cntl\r\n";

class NetworkEditFixture : public ::testing::Test {
  protected:
    NetworkEditFixture() : cmtwork(MakeFolder("cmtwork")), current(cmtwork) {
        MakeFolder("work");
        MakeFolder("case");
        batch.WorkDir = Work("");
        batch.CaseDir = (dir.path() / "case").string();
        WriteFile(Work("network.gr"), kGrid);
        WriteFile(Work("network.obi"), kObi);
        WriteFile(Work("network.st"), kNetworkSt);
        WriteFile(Work("struct.dat"), kStructDat);
        WriteFile(Work("struct.def"), kStructDef);
        WriteFile(Work("control.def"), kControlDef);
        settings.Now = [this] { return now; };
    }

    std::filesystem::path MakeFolder(const std::string& name) {
        std::filesystem::create_directories(dir.path() / name);
        return dir.path() / name;
    }
    std::string Work(const std::string& name) const { return (dir.path() / "work" / name).string(); }
    std::string Case(const std::string& name) const { return (dir.path() / "case" / name).string(); }
    std::string Current(const std::string& name) const { return (cmtwork / name).string(); }

    // Writes what the update holds, as the end of a job's update does.
    void Flush() {
        std::string error;
        ASSERT_TRUE(update.FlushFiles(error)) << error;
    }

    RecordingSink sink;
    TempDir dir;
    Reporter messages{sink};
    clsFileNames names{""};
    JobInputSettings settings{names, "", ".", false};
    std::filesystem::path cmtwork;
    ScopedCurrentDirectory current;
    BatchDefinition batch;
    ModelFileCache files;
    JobUpdate update{messages, settings, batch, Work(""), files};
    Timestamp now = MakeTimestamp({2024, 3, 5, 7, 8, 9});
};

}  // namespace vld::test
