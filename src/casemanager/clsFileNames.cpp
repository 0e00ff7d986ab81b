/*
 * Fills the case file names from the program ini file. A table pairs each field, through a pointer
 * to member, with its ini key and default name. The constructor reads every table entry from
 * [VELDO FileNames] and then the network base name. The Network accessors add their extensions to
 * that base name.
 */
#include "casemanager/clsFileNames.h"

#include "services/IniAccess.h"

namespace vld {

namespace {

// Every key read here, the network name too, comes from this one section.
constexpr const char* kSection = "VELDO FileNames";

struct NameKey {
    // A pointer to member lets one loop assign any field of the table through this->*property.
    std::string clsFileNames::*property;
    const char* key;
    const char* defaultName;
};

// The structure definition key is spelled "StructDdef" in every program ini of the suite.
const NameKey kNameKeys[] = {
    {&clsFileNames::ClosedCmt, "ClosedCmt", "closed.cmt"},
    {&clsFileNames::CaselistCmt, "CaselistCmt", "caselist.cmt"},
    {&clsFileNames::CaseDrawCmt, "CaseDrawCmt", "casedraw.cmt"},
    {&clsFileNames::CaseDescCmt, "CaseDescCmt", "casedesc.cmt"},
    {&clsFileNames::DescprotCmt, "DescprotCmt", "descprot.cmt"},
    {&clsFileNames::BoundaryDat, "BoundaryDat", "boundary.dat"},
    {&clsFileNames::LateralDat, "LateralDat", "lateral.dat"},
    {&clsFileNames::BoundLatDat, "BoundLatDat", "boundlat.dat"},
    {&clsFileNames::ReservoirRtc, "ReservoirRtc", "reservoi.rtc"},
    {&clsFileNames::InitialDat, "InitialDat", "initial.dat"},
    {&clsFileNames::SettingsDat, "SettingsDat", "settings.dat"},
    {&clsFileNames::DecisparRtc, "DecisparRtc", "decispar.rtc"},
    {&clsFileNames::WvnqlnaPoi, "WvnqlnaPoi", "wvnqlna.poi"},
    {&clsFileNames::StatusCas, "StatusCas", "status.cas"},
    {&clsFileNames::Unpaved3b, "Unpaved3b", "unpaved.3b"},
    {&clsFileNames::UnpavedSep, "UnpavedSep", "unpaved.sep"},
    {&clsFileNames::UnpavedAlf, "UnpavedAlf", "unpaved.alf"},
    {&clsFileNames::UnpavedInf, "UnpavedInf", "unpaved.inf"},
    {&clsFileNames::UnpavedSto, "UnpavedSto", "unpaved.sto"},
    {&clsFileNames::UnpavedTbl, "UnpavedTbl", "unpaved.tbl"},
    {&clsFileNames::IndustryTbl, "IndustryTbl", "industry.tbl"},
    {&clsFileNames::Bound3bTbl, "Bound3bTbl", "bound3b.tbl"},
    {&clsFileNames::OpenwatTbl, "OpenWatTbl", "OPENWATE.TBL"},
    {&clsFileNames::ControlDef, "ControlDef", "control.def"},
    {&clsFileNames::TriggerDef, "TriggerDef", "trigger.def"},
    {&clsFileNames::StructDat, "StructDat", "struct.dat"},
    {&clsFileNames::StructDef, "StructDdef", "struct.def"},
    {&clsFileNames::Struct3bTbl, "Struct3bTbl", "struct3b.tbl"},
    {&clsFileNames::NodesDat, "NodesDat", "nodes.dat"},
    {&clsFileNames::ProfileDat, "ProfileDat", "profile.dat"},
    {&clsFileNames::ProfileDef, "ProfileDef", "profile.def"},
    {&clsFileNames::WQ_1D_BoundDat, "WQ_1D_BoundDat", "Boundwq.dat"},
    {&clsFileNames::WQ_1D_BoundTyp, "WQ_1D_BoundTyp", "Boundwq.typ"},
    {&clsFileNames::WQ_2D_BoundDat, "WQ_2D_BoundDat", "2dbndwq.dat"},
    {&clsFileNames::WQ_2D_BoundTyp, "WQ_2D_BoundTyp", "2dbndwq.typ"},
    {&clsFileNames::WQ_2D_Quelna1Dat, "WQ_2D_Quelna1Dat", "2dqlna1.inp"},
    {&clsFileNames::ReachDimHis, "ReachDimHis", "reachdim.his"},
    {&clsFileNames::CalcDimHis, "CalcDimHis", "calcdim.his"},
    {&clsFileNames::Kesto3bIni, "Kesto3bIni", "kesto_3b.ini"},
};

}  // namespace

clsFileNames::clsFileNames(const std::string& programIniFile) {
    for (const NameKey& name : kNameKeys) {
        // A key missing from the ini gives the default of its table entry, e.g. "boundary.dat" for
        // BoundaryDat.
        this->*name.property = IniAccess::ReadIniValue(kSection, name.key, name.defaultName, programIniFile);
    }
    // The network base name defaults to "network", so NetworkCn() then gives "network.cn".
    network_ = IniAccess::ReadIniValue(kSection, "Network", "network", programIniFile);
}

}  // namespace vld
