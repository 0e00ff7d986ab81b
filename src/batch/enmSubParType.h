#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vld {

struct Reporter;

// The sub-parameter types. The numeric value is the type's number in memory and in the classic batch
// file and the position of its string in the XML enumeration SubParameterpeSimpleType. Enumerators are
// spelled like their XML strings; strings that begin with a digit get a leading underscore.
enum class enmSubParType : std::int32_t {
    undefined,
    rainfallfile,
    rrrestart,
    flowrestart,
    flow_hc_boundary,
    flow_ht_boundary,
    flow_qc_boundary,
    flow_qt_boundary,
    flow_htref_boundary,
    flow_qtref_boundary,
    windfile,
    flow_latndc,
    flow_latndt,
    flow_latndref,
    flow_latbrc,
    flow_latbrt,
    flow_latbrref,
    flow_latdic,
    flow_latdit,
    flow_latdiref,
    ovlboundline_hc,
    ovlboundline_ht,
    ovlboundline_qc,
    ovlboundline_qt,
    ovlboundnode_hc,
    ovlboundnode_ht,
    ovlboundnode_qc,
    ovlboundnode_qt,
    ovlinitpoint,
    rr_up_seepdef,
    rr_up_stordef,
    rr_up_alfadef,
    rr_up_infdef,
    rr_up_initdef,
    rr_up_ernstdef,
    rr_indusdemandtable,
    rr_indusdischargetable,
    evapfile,
    rtc_par3,
    rtc_rule,
    rtc_maxf,
    rtc_engd,
    flow_timecontroller_timetbl,
    flow_intervalcontrollersetpoint_timetbl,
    flow_controllerpidsetpoint_timetbl,
    _1dwq_fraction_concentration_timetbl,
    _1dwq_boundary_concentration_timetbl,
    _2dwq_fraction_concentration_timetbl,
    _2dwq_boundary_concentration_timetbl,
    ovl_restart,
    _1dwq_restart,
    _2dwq_restart,
    _1d_flow_dam,
    _1d_flow_dambreak_hc_boundary,
    _1d_flow_dambreak_connectionnode,
    rr_temperature,
    _1d_flow_lateral_dat_file,
    rr_boundarytable,
    _1d_flow_boundary_dat_file,
    _1d_flow_control_def_file,
    _1d_flow_profile_def,
    greenhouse_water_usage_file,
    rr_runoff_rnf,
    rr_openwater_target_level_timetable,
    rr_openwater_target_level_timetable_file,
    rr_timecontroller_tbl_file,
    _1d_flow_trigger_def_file,
    wq_meteofile,
    _1dwq_boundary_concentration_timetbl_file,
    _2dwq_boundary_concentration_timetbl_file,
    rr_boundarytable_file,
};

inline constexpr int kSubParTypeCount = 71;

// The type's XML enumeration string; empty for a number outside 0..70.
std::string_view SubParTypeXmlString(enmSubParType type);

// True for the types whose ObjectID must name a model object (boundary, lateral, controller, ...).
bool NeedsObjectId(enmSubParType type);

// True for the types whose class values are constant numbers (a boundary's H or Q, a lateral flow, an
// initial level); the class values of every other type are file names, ids and the like.
bool HasConstantClassValues(enmSubParType type);

// The text the parameter set editor shows for the class values; empty for types the editor does not
// offer. <Maindir> and <ProjectDir> in the texts are replaced by the given directories.
std::string EditorPrompt(enmSubParType type, const std::string& maindir, const std::string& projectDir);

// A class value names a PI XML time-series file when the extension of its file name (the text after
// the first ".") is "xml" in lower case.
bool IsPiXmlFile(const std::string& classValue);

// True when every type's number equals the position of its string in the XML enumeration
// SubParameterpeSimpleType; the first mismatch is reported as a fatal internal error. Run after every load.
bool CheckInternalEnumerationSubParType(Reporter& messages);

}  // namespace vld
