#include "modelinput/AllowedParameters.h"

#include "app/AppContext.h"
#include "casefiles/PathUtilities.h"
#include "modelinput/FlowInputLists.h"
#include "modelinput/OvlInputLists.h"

namespace vld {

void GetAllowedParameters(AppContext& ctx, const BatchDefinition& batch,
                          std::vector<AllowedParameter>& list) {
    using T = enmSubParType;
    const ModuleFlags& modules = batch.CaseSettings.Modules;
    const clsFileNames& names = *ctx.FileNames;
    const auto caseFile = [&](const std::string& name) { return JoinPath(batch.CaseDir, name); };
    const std::string network = caseFile(names.NetworkCn());

    list.assign({{"Rainfall File", T::rainfallfile}});
    if (modules.ThreeB) {
        list.push_back({"Evaporation file", T::evapfile});
        list.push_back({"RR - restart file", T::rrrestart});
    }
    if (modules.Channel || modules.Sewer || modules.River) {
        list.push_back({"CF/SF - restart file", T::flowrestart});
        list.push_back({"Flow Wind file", T::windfile});
        GetFlowBoundaries(ctx, network, caseFile(names.BoundaryDat), list);
        GetFlowLaterals(ctx, network, caseFile(names.LateralDat), list);
    }
    if (modules.Ovl) {
        list.push_back({"2DFLOW - restart file", T::ovl_restart});
        GetOVLBoundaries(ctx, network, caseFile(names.BoundaryDat), list);
        GetOVLInitPoints(ctx, network, list);
    }
    if (modules.Quelna) {
        list.push_back({"1DWAQ - restart file", T::_1dwq_restart});
    }
    if (modules.TwoDWaq) {
        list.push_back({"2DWAQ - restart file", T::_2dwq_restart});
    }
}

}  // namespace vld
