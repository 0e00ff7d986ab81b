/*
 * Test fixture that builds a small case in a temporary directory. The constructor creates
 * "cmtwork", which ScopedCurrentDirectory makes current, and "work", which becomes batch.WorkDir.
 * It writes every CaseFiles entry into work and q.prn into the temporary root. Add appends
 * one-sub-parameter sets to batch. Run makes a single job that picks class 1 of every set and
 * calls UpdateDataFilesForCurrentJob, which fills rainEvent. Tests read results back through Work
 * and the k* record strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/JobInputUpdate.h"
#include "modelinput/JobUpdate.h"
#include "pi/RainEventFile.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld::test {

// A small case in a work directory ("work") next to the case manager's work directory ("cmtwork"), which
// is current, as during a run: one boundary, lateral, reference table, 2D object and cross section of
// each kind the flow writers handle, and a PRN table "q.prn" whose rows, cleaned, are kRows.
inline const std::string kNetwork =
    "FLBO id 'B1' ci 'N1' flbo\r\nFLBO id 'B2' ci 'N2' flbo\r\nFLBO id 'B3' ci 'N3' flbo\r\n"
    "FLBO id 'B4' ci 'N4' flbo\r\nFLNO id 'N3' ci 'N3' flno\r\nFLBR id 'L1' ci 'R1' lc 10 flbr\r\n"
    "FLDI id 'D1' ci 'R2' lc 0 fldi\r\nD2PT id 'P1' d2pt\r\nD2LI id 'LN1' d2li\r\nD2IN id 'I1' d2in\r\n";
// The records are used both to build the files and to find or replace them in expected output.
// Those with a TBLE block end at their closing keyword, without the final CRLF.
inline const std::string kB1 = "FLBO id 'B1' st 0 ty 1 q_ dw 0 2.5 0 flbo";
inline const std::string kB2 =
    "FLBO id 'B2' st 0 ty 0 h_ wt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble flbo";
inline const std::string kB3 = "FLBO id 'B3' st 0 ty 1 q_ dt 11 'T1' flbo";
inline const std::string kB4 = "FLBO id 'B4' st 0 ty 0 h_ wt 11 'T2' flbo";
inline const std::string kP1 = "D2PT id 'P1' st 0 ty 0 h_ wd 0 1 0 d2pt";
inline const std::string kLN1 =
    "D2LI id 'LN1' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 2 <\r\ntble d2li";
inline const std::string kT1 =
    "BTBL id 'T1' nm 'inflow' lc 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble btbl";
inline const std::string kT2 =
    "BTBL id 'T2' nm 'level' lc 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' .5 <\r\ntble btbl";
inline const std::string kN3 = "FLNO id 'N3' sc 0 lt 0 dc lt 0 2.5 0 flno";
inline const std::string kL1 =
    "FLBR id 'L1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' .8 <\r\ntble flbr";
inline const std::string kR2 = "FLDI id 'R2' ci 'R2' sc 0 lt -1 dc lt 11 'T1' fldi";
inline const std::string kI1 = "D2IN id 'I1' ci 'I1' lc 0 ty 1 lv ll 0 1.5 d2in";
inline const std::string kCrsnP1 = "CRSN id 'P1' di 'PD1' rl 0 rs 2 crsn";
// The profile.dat variants cover an unquoted di, tab separators, a record split over two lines
// with a name, and, in P5, no di at all.
inline const std::string kCrsnP2 = "CRSN id 'P2' di PD1 rl 0 crsn";
inline const std::string kCrsnP3 = "CRSN id 'P3'\tdi 'PD1'\trl 0 crsn";
inline const std::string kCrsnP4 = "CRSN id 'P4' nm 'left bank'\r\ndi PD1 rl 0 crsn";
inline const std::string kCrsnP5 = "CRSN id 'P5' nm 'no di' rl 0 crsn";

// kRows is kPrn as tables are expected to be written: the header line is dropped, double quotes
// become single, and each row ends in " <". So "\"2005/01/01;00:00:00\" 3.5" becomes
// "'2005/01/01;00:00:00' 3.5 <".
inline const std::string kPrn =
    "* Location: X, Parameter: Q\r\n\"2005/01/01;00:00:00\" 3.5\r\n'2005/01/02;00:00:00' 4 <\r\n";
inline const std::string kRows = "'2005/01/01;00:00:00' 3.5 <\r\n'2005/01/02;00:00:00' 4 <\r\n";

inline std::map<std::string, std::string> CaseFiles() {
    // Returns a fresh map on each call, so tests can use operator[] on the temporary without
    // changing anything shared.
    return {
        {"network.cn", kNetwork},
        {"boundary.dat",
         kB1 + "\r\n" + kB2 + "\r\n" + kB3 + "\r\n" + kB4 + "\r\n" + kP1 + "\r\n" + kLN1 + "\r\n"},
        {"boundlat.dat", kT1 + "\r\n" + kT2 + "\r\n"},
        {"lateral.dat", kN3 + "\r\n" + kL1 + "\r\n" + kR2 + "\r\n"},
        {"initial.dat", kI1 + "\r\n"},
        {"profile.dat",
         kCrsnP1 + "\r\n" + kCrsnP2 + "\r\n" + kCrsnP3 + "\r\n" + kCrsnP4 + "\r\n" + kCrsnP5 + "\r\n"},
        {"profile.def", "CRDS id 'PD1' ty 1 crds\r\nCRDS id 'PD2' ty 1 crds\r\nCRDS id 'PD 3' ty 1 crds\r\n"},
    };
}

class JobUpdateFixture : public ::testing::Test {
  protected:
    // Members are built in declaration order: dir exists before MakeFolder uses it, and cmtwork
    // exists before current switches into it.
    JobUpdateFixture() : cmtwork(MakeFolder("cmtwork")), current(cmtwork) {
        MakeFolder("work");
        // Appending an empty name leaves a trailing separator, so WorkDir is the work folder path
        // ending in a separator.
        batch.WorkDir = Work("");
        for (const auto& [name, content] : CaseFiles()) {
            WriteFile(Work(name), content);
        }
        WriteFile(dir.file("q.prn"), kPrn);
    }

    std::filesystem::path MakeFolder(const std::string& name) {
        std::filesystem::create_directories(dir.path() / name);
        return dir.path() / name;
    }
    std::string Work(const std::string& name) const { return (dir.path() / "work" / name).string(); }

    // Adds a parameter set with one sub-parameter whose every class is value; the job uses class 1.
    void Add(enmSubParType type, const std::string& id, const std::string& value,
             const std::string& description = "sub", bool deleted = false) {
        ParameterSet set;
        set.Deleted = deleted;
        // Descriptions number all sets from 1, deleted ones included.
        set.Description = "set " + std::to_string(batch.Parameters.size() + 1);
        set.NumberOfClasses = 1;
        // One class holding the value, with the flag false and no PI series.
        set.SubParameters.push_back({{ClassEntry{value, false, {}}}, type, description, id});
        batch.Parameters.push_back(set);
    }

    bool Run() {
        batch.NumberOfJobs = 1;
        // The index is rebuilt on each Run, so sets added or cleared between runs are all covered.
        batch.JobClassIndex.Recreate(1, batch.NumberOfParameters());
        for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
            batch.JobClassIndex(1, set) = 1;
        }
        return UpdateDataFilesForCurrentJob(messages, settings, batch, 1, rainEvent);
    }

    RecordingSink sink;
    TempDir dir;
    Reporter messages{sink};
    clsFileNames names{""};
    JobInputSettings settings{names, "", ".", false};
    std::filesystem::path cmtwork;
    ScopedCurrentDirectory current;
    BatchDefinition batch;
    RainEventData rainEvent;
};

}  // namespace vld::test
