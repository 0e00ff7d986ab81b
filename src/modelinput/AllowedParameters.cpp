/*
 * Builds the list of inputs a batch sub-parameter may vary, from the modules the base case uses.
 * It appends fixed entries (restart, wind, evaporation and rainfall files) and entries the helpers
 * find in the case's model files. All paths are relative to the batch's case directory. Groups are
 * appended in module order, and within a group in helper-call order, which fixes the order the
 * list is shown in.
 */
#include "modelinput/AllowedParameters.h"

#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/ControllerLists.h"
#include "modelinput/FlowInputLists.h"
#include "modelinput/OvlInputLists.h"
#include "modelinput/RRDefinitionLists.h"
#include "modelinput/WaterQualityWriters.h"
#include "services/Reporter.h"

namespace vld {

void GetAllowedParameters(Reporter& messages, const clsFileNames& names, const BatchDefinition& batch,
                          std::vector<AllowedParameter>& list, RRDefinitionLists& rrLists) {
    using T = enmSubParType;
    const ModuleFlags& modules = batch.CaseSettings.Modules;
    // Every name from clsFileNames is joined onto CaseDir, so the helpers always receive full
    // paths into the base case.
    const auto caseFile = [&](const std::string& name) { return JoinPath(batch.CaseDir, name); };
    const std::string network = caseFile(names.NetworkCn());

    // assign discards the previous contents, so calling again for another case never keeps entries
    // from the earlier one.
    list.assign({{"Rainfall File", T::rainfallfile}});
    if (modules.ThreeB) {
        list.push_back({"Evaporation file", T::evapfile});
        list.push_back({"RR - restart file", T::rrrestart});
        GetRRUnpavedDefinitions(messages, names, batch.CaseDir, list, rrLists);
        GetRRIndustryTables(messages, names, batch.CaseDir, list, rrLists);
        GetRRBoundaryTables(messages, names, batch.CaseDir, list, rrLists);
    }
    // The flow group runs once when any of the three flow modules is on, so a case with several of
    // them gets its entries only once.
    if (modules.Channel || modules.Sewer || modules.River) {
        list.push_back({"CF/SF - restart file", T::flowrestart});
        list.push_back({"Flow Wind file", T::windfile});
        GetFlowBoundaries(messages, network, caseFile(names.BoundaryDat), list);
        GetFlowLaterals(messages, network, caseFile(names.LateralDat), list);
        GetFlowControllers(messages, caseFile(names.ControlDef), caseFile(names.StructDat),
                           caseFile(names.NetworkSt()), list);
    }
    if (modules.Rtc) {
        GetRTCTables(messages, caseFile(names.DecisparRtc), caseFile(names.ReservoirRtc), list);
    }
    if (modules.Ovl) {
        list.push_back({"2DFLOW - restart file", T::ovl_restart});
        GetOVLBoundaries(messages, network, caseFile(names.BoundaryDat), list);
        GetOVLInitPoints(messages, network, list);
    }
    if (modules.Quelna) {
        list.push_back({"1DWAQ - restart file", T::_1dwq_restart});
        // The .dat and .typ files go through the same reader and differ only in the table type
        // their entries get.
        GetWQTables(messages, caseFile(names.WQ_1D_BoundDat), list, T::_1dwq_boundary_concentration_timetbl);
        GetWQTables(messages, caseFile(names.WQ_1D_BoundTyp), list, T::_1dwq_fraction_concentration_timetbl);
    }
    if (modules.TwoDWaq) {
        list.push_back({"2DWAQ - restart file", T::_2dwq_restart});
        GetWQTables(messages, caseFile(names.WQ_2D_BoundDat), list, T::_2dwq_boundary_concentration_timetbl);
        GetWQTables(messages, caseFile(names.WQ_2D_BoundTyp), list, T::_2dwq_fraction_concentration_timetbl);
    }
}

}  // namespace vld
