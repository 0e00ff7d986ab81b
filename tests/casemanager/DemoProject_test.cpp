// The demo project must stay a consistent project: its case list, case manager files and model files
// agree with each other, so batches run on it exercise the real paths.
#include <gtest/gtest.h>

#include "batch/cCase.h"
#include "casemanager/ProjectCases.h"
#include "casemanager/clsCMT.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityFile.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// These tests read the demo project in place under the source directory, so they check its real
// files.
const std::string kProject = VLDBATCH_SOURCE_DIR "/examples/demo/DEMO.lit";

class DemoProjectTest : public ::testing::Test {
  protected:
    test::RecordingSink sink;
    test::TempDir dir;
    Reporter messages{sink};
    // The ini path names a file that is never written.
    clsFileNames names{dir.file("none.ini")};
};

TEST_F(DemoProjectTest, HasOneBaseCaseWhoseDescriptionNamesItsFiles) {
    std::vector<cCase> cases;
    // The demo case list yields exactly one case.
    LoadProjectCases(names, kProject, cases);
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0].ProjectName, "DEMO");
    EXPECT_EQ(cases[0].CaseName, "Base case");

    // clsCMT is given the project's drawing and protocol files and the case's description file
    // before any file name is asked for.
    clsCMT cmt(messages);
    cmt.CaseDrawFile = kProject + "/casedraw.cmt";
    cmt.DescProtFile = kProject + "/descprot.cmt";
    cmt.CaseDescFile = cases[0].CaseDir + "/casedesc.cmt";
    const std::pair<const char*, const char*> roles[] = {
        {"NETWORK_TP.#", "network.tp"}, {"NETWORK_CN.#", "network.cn"}, {"BOUNDARY.#", "boundary.dat"},
        {"BOUNDLAT.#", "boundlat.dat"}, {"LATERAL.#", "lateral.dat"},   {"CONTROL.#", "control.def"},
        {"STRUCT.#", "struct.dat"},     {"STRUCDEF.#", "struct.def"},   {"PROFILE.#", "profile.dat"},
        {"PROFDEF.#", "profile.def"},   {"SETTINGS.#", "settings.dat"}, {"EVENT.#", "default.bui"},
        {"TEMP.#", "default.tmp"},      {"RNFF.#", "default.rnf"},      {"EVAPOR.#", "default.evp"},
        {"WIND.#", "default.wnd"},      {"WQ_WIND.#", "default.qwt"},   {"QUELNA.#", "wqmeteo.mwq"},
        {"WQBOUND.#", "Boundwq.dat"},   {"WQTYPE.#", "Boundwq.typ"},
    };
    for (const auto& [alias, file] : roles) {
        EXPECT_EQ(cmt.GetFileName(alias), std::string("..\\1\\") + file);
        EXPECT_TRUE(std::filesystem::exists(cases[0].CaseDir + "/" + file)) << file;
    }
    // The calculation point results keep the # unreplaced in their relative path.
    EXPECT_EQ(cmt.GetFileName("CALCPNT.#"), "..\\#\\calcpnt.his");
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(DemoProjectTest, EveryNetworkObjectHasItsDefinition) {
    const std::string caseDir = kProject + "/1/";
    // Each of these boundaries must have an FLBO record in boundary.dat, and the network file must
    // list exactly B1, B2 and B3 in that order.
    for (const char* id : {"B1", "B2", "B3"}) {
        EXPECT_NE(EntityFile::ReadEntity(caseDir + "boundary.dat", "FLBO", id), "") << id;
    }
    EXPECT_EQ(EntityFile::ReadEntityIds(caseDir + "network.cn", "FLBO"),
              (std::vector<std::string>{"B1", "B2", "B3"}));
    // The node and branch laterals must both be defined in lateral.dat.
    EXPECT_NE(EntityFile::ReadEntity(caseDir + "lateral.dat", "FLNO", "N3"), "");
    EXPECT_NE(EntityFile::ReadEntity(caseDir + "lateral.dat", "FLBR", "L1"), "");
    // The FLDI record's ci attribute names R2, and R2's definition must be present in lateral.dat.
    EXPECT_EQ(EntityFile::ReadAttributeValues(caseDir + "network.cn", "FLDI", "ci"),
              (std::vector<std::string>{"R2"}));
    EXPECT_NE(EntityFile::ReadEntity(caseDir + "lateral.dat", "FLDI", "R2"), "");

    struct Table {
        std::string file, keyword, id;
    };
    // Each record that carries a table must split into rows. The rows are written to a scratch
    // file in the temporary folder.
    for (const Table& t : {Table{"boundary.dat", "FLBO", "B1"}, Table{"boundlat.dat", "BTBL", "T1"},
                           Table{"lateral.dat", "FLBR", "L1"}, Table{"control.def", "CNTL", "C1"},
                           Table{"control.def", "CNTL", "C2"}, Table{"profile.def", "CRDS", "PD2"},
                           Table{"struct.def", "STDS", "P1"}}) {
        EXPECT_TRUE(EntityFile::SplitEntityTable(caseDir + t.file, t.keyword, t.id, dir.file("rows.$$$")))
            << t.id;
    }
}

}  // namespace
}  // namespace vld
