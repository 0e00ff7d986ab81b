#pragma once

#include <string>

namespace vld {

// The file names of a case. Each has a default and may be overridden in [VELDO FileNames] of the
// program ini file, so a site whose suite uses other names adapts without a code change.
class clsFileNames {
  public:
    explicit clsFileNames(const std::string& programIniFile);

    std::string ClosedCmt, CaselistCmt, CaseDrawCmt, CaseDescCmt, DescprotCmt;
    std::string BoundaryDat, LateralDat, BoundLatDat, ReservoirRtc, InitialDat, SettingsDat, DecisparRtc;
    std::string WvnqlnaPoi, StatusCas;
    std::string Unpaved3b, UnpavedSep, UnpavedAlf, UnpavedInf, UnpavedSto, UnpavedTbl;
    std::string IndustryTbl, Bound3bTbl, OpenwatTbl;
    std::string ControlDef, TriggerDef, StructDat, StructDef, Struct3bTbl, NodesDat, ProfileDat, ProfileDef;
    std::string WQ_1D_BoundDat, WQ_1D_BoundTyp, WQ_2D_BoundDat, WQ_2D_BoundTyp, WQ_2D_Quelna1Dat;
    std::string ReachDimHis, CalcDimHis, Kesto3bIni;

    std::string NetworkCn() const { return network_ + ".cn"; }
    std::string NetworkSt() const { return network_ + ".st"; }
    std::string NetworkObi() const { return network_ + ".obi"; }
    std::string NetworkGr() const { return network_ + ".gr"; }
    std::string NetworkCr() const { return network_ + ".cr"; }
    std::string NetworkNtw() const { return network_ + ".ntw"; }
    std::string NetworkD12() const { return network_ + ".d12"; }
    std::string NetworkCp() const { return network_ + ".cp"; }
    std::string NetworkBbb() const { return network_ + ".bbb"; }
    std::string NetworkSob() const { return network_ + ".sob"; }
    std::string NetworkTp() const { return network_ + ".tp"; }

  private:
    std::string network_;
};

}  // namespace vld
