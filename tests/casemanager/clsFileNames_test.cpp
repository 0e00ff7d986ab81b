/*
 * Tests how clsFileNames takes its file names from an ini file. Every name has a default, and a
 * [veldo filenames] section, whose name is matched without regard to letter case, can override
 * single names through keys that are also matched without regard to case. A Network key sets the
 * base name that the Network* methods put in front of their extensions. WithIni writes
 * vldbatch.ini into a temporary folder and builds the object from it, while a missing ini gives
 * all defaults.
 */
#include "casemanager/clsFileNames.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TempDir.h"

namespace vld {
namespace {

class FileNamesTest : public ::testing::Test {
  protected:
    clsFileNames WithIni(const std::string& content) {
        test::WriteFile(dir.file("vldbatch.ini"), content);
        return clsFileNames(dir.file("vldbatch.ini"));
    }
    test::TempDir dir;
};

TEST_F(FileNamesTest, DefaultsWithoutTheSection) {
    // BoundaryDat under [General] does not count, so every field, BoundaryDat included, keeps its
    // default.
    const clsFileNames names = WithIni("[General]\r\nBoundaryDat=other.dat\r\n");
    const std::vector<std::string> got = {
        names.ClosedCmt,      names.CaselistCmt,    names.CaseDrawCmt,    names.CaseDescCmt,
        names.DescprotCmt,    names.BoundaryDat,    names.LateralDat,     names.BoundLatDat,
        names.ReservoirRtc,   names.InitialDat,     names.SettingsDat,    names.DecisparRtc,
        names.WvnqlnaPoi,     names.StatusCas,      names.Unpaved3b,      names.UnpavedSep,
        names.UnpavedAlf,     names.UnpavedInf,     names.UnpavedSto,     names.UnpavedTbl,
        names.IndustryTbl,    names.Bound3bTbl,     names.OpenwatTbl,     names.ControlDef,
        names.TriggerDef,     names.StructDat,      names.StructDef,      names.Struct3bTbl,
        names.NodesDat,       names.ProfileDat,     names.ProfileDef,     names.WQ_1D_BoundDat,
        names.WQ_1D_BoundTyp, names.WQ_2D_BoundDat, names.WQ_2D_BoundTyp, names.WQ_2D_Quelna1Dat,
        names.ReachDimHis,    names.CalcDimHis,     names.Kesto3bIni,
    };
    // Defaults keep the letter case shown, such as OPENWATE.TBL and Boundwq.dat, and some differ
    // from the field name, such as reservoi.rtc for ReservoirRtc.
    const std::vector<std::string> expected = {
        "closed.cmt",   "caselist.cmt", "casedraw.cmt", "casedesc.cmt", "descprot.cmt", "boundary.dat",
        "lateral.dat",  "boundlat.dat", "reservoi.rtc", "initial.dat",  "settings.dat", "decispar.rtc",
        "wvnqlna.poi",  "status.cas",   "unpaved.3b",   "unpaved.sep",  "unpaved.alf",  "unpaved.inf",
        "unpaved.sto",  "unpaved.tbl",  "industry.tbl", "bound3b.tbl",  "OPENWATE.TBL", "control.def",
        "trigger.def",  "struct.dat",   "struct.def",   "struct3b.tbl", "nodes.dat",    "profile.dat",
        "profile.def",  "Boundwq.dat",  "Boundwq.typ",  "2dbndwq.dat",  "2dbndwq.typ",  "2dqlna1.inp",
        "reachdim.his", "calcdim.his",  "kesto_3b.ini",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(names.NetworkNtw(), "network.ntw");
}

TEST_F(FileNamesTest, OverridesAreReadWithoutRegardToLetterCase) {
    // The key StructDef is ignored while StructDdef sets StructDef, so override keys are not
    // always the field names; boundarydat and OPENWATTBL show that the letter case of keys does
    // not matter.
    const clsFileNames names = WithIni(
        "[veldo filenames]\r\nboundarydat=rand.dat\r\nOPENWATTBL=openwat.tbl\r\nStructDef=ignored.def\r\n"
        "StructDdef=structures.def\r\n");
    EXPECT_EQ(names.BoundaryDat, "rand.dat");
    EXPECT_EQ(names.OpenwatTbl, "openwat.tbl");
    EXPECT_EQ(names.StructDef, "structures.def");
    EXPECT_EQ(names.LateralDat, "lateral.dat");
}

TEST_F(FileNamesTest, NetworkKeyRenamesAllElevenNetworkFiles) {
    // LF-only line endings and a mixed-case section name are accepted; the extensions stay lower
    // case after the upper-case base name.
    const clsFileNames names = WithIni("[VELDO FileNames]\nNetwork=NETWRK\n");
    const std::vector<std::string> got = {
        names.NetworkCn(),  names.NetworkSt(),  names.NetworkObi(), names.NetworkGr(),
        names.NetworkCr(),  names.NetworkNtw(), names.NetworkD12(), names.NetworkCp(),
        names.NetworkBbb(), names.NetworkSob(), names.NetworkTp(),
    };
    EXPECT_EQ(got, (std::vector<std::string>{"NETWRK.cn", "NETWRK.st", "NETWRK.obi", "NETWRK.gr", "NETWRK.cr",
                                             "NETWRK.ntw", "NETWRK.d12", "NETWRK.cp", "NETWRK.bbb",
                                             "NETWRK.sob", "NETWRK.tp"}));
}

TEST_F(FileNamesTest, MissingIniGivesDefaults) {
    // A missing ini file is not an error; StructDef and the network base name keep their defaults.
    const clsFileNames names(dir.file("missing.ini"));
    EXPECT_EQ(names.StructDef, "struct.def");
    EXPECT_EQ(names.NetworkCp(), "network.cp");
}

}  // namespace
}  // namespace vld
