/*
 * Maps each sub-parameter type to its XML enumeration string, to whether it needs a model object
 * id, and to the prompt the parameter set editor shows, all from one table, kTypes, indexed by the
 * type's number. Find checks the number's range, so every table lookup treats values outside
 * 0..kSubParTypeCount-1 as unknown and returns empty text or false. The constant-value types are
 * kept apart in a switch. CheckInternalEnumerationSubParType compares each row's string with the
 * XML enumeration, so a row out of order is caught.
 */
#include "batch/enmSubParType.h"

#include <array>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/schema/XmlEnumerations.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// One row of kTypes: the XML enumeration text, the answer NeedsObjectId gives for the type, and
// the editor prompt, which is empty when the editor offers none.
struct SubParTypeInfo {
    std::string_view xml;
    bool objectId;
    std::string_view prompt;  // <Maindir> and <ProjectDir> are filled in when shown
};

// These prompts are shared by several types, e.g. kHConstant serves the 1D H boundary and the 2D
// line and node H boundaries.
constexpr std::string_view kRainfall =
    "Enter rainfall files (<Maindir>\\Fixed\\*.bui, <Maindir>\\Fixed\\*.rks).";
constexpr std::string_view kHConstant = "Enter constant value for H-boundary.";
constexpr std::string_view kQConstant = "Enter constant value for Q-boundary.";
constexpr std::string_view kLateralConstant = "Enter constant value for Lateral flow.";
constexpr std::string_view kLateralTable = "Enter file in *.prn format with time table for Lateral flow.";
constexpr std::string_view kLateralReference =
    "Enter id of reference table from ref. table list for Lateral Flow.";
constexpr std::string_view kController = "Enter file in *.prn format with time table for controller.";
constexpr std::string_view kDambreak = "Enter file in *.prn format with time table for dambreak objects.";

// Rows must stay in enumerator order, since a type's number is its row index;
// CheckInternalEnumerationSubParType verifies that order against the XML enumeration.
constexpr std::array<SubParTypeInfo, kSubParTypeCount> kTypes{{
    {"undefined", false, ""},
    {"rainfallfile", false, kRainfall},
    {"rrrestart", false, "Enter RR-restart files (<ProjectDir>\\Fixed\\*.rrr)."},
    {"flowrestart", false, "Enter Flow-restart files (<ProjectDir>\\work\\*.rda), but without extension!"},
    {"flow_hc_boundary", true, kHConstant},
    {"flow_ht_boundary", true, "Enter file in *.prn format with table for 1D H(t)-boundary."},
    {"flow_qc_boundary", true, kQConstant},
    {"flow_qt_boundary", true, "Enter file in *.prn format with table for 1D Q(t)-boundary."},
    {"flow_htref_boundary", true, "Enter id of reference table from ref. table list for H(t)-boundary."},
    {"flow_qtref_boundary", true, "Enter id of reference table from ref. table list for Q(t)-boundary."},
    {"windfile", false, "Enter wind files (<Maindir>\\Fixed\\*.wdc, <Maindir>\\Fixed\\*.wnd)."},
    {"flow_latndc", true, kLateralConstant},
    {"flow_latndt", true, kLateralTable},
    {"flow_latndref", true, kLateralReference},
    {"flow_latbrc", true, kLateralConstant},
    {"flow_latbrt", true, kLateralTable},
    {"flow_latbrref", true, kLateralReference},
    {"flow_latdic", true, kLateralConstant},
    {"flow_latdit", true, kLateralTable},
    {"flow_latdiref", true, kLateralReference},
    {"ovlboundline_hc", true, kHConstant},
    {"ovlboundline_ht", true, "Enter file in *.prn format with table for 2D H(t) Line Boundary."},
    {"ovlboundline_qc", true, kQConstant},
    {"ovlboundline_qt", true, "Enter file in *.prn format with table for 2D Q(t) Line Boundary."},
    {"ovlboundnode_hc", true, kHConstant},
    {"ovlboundnode_ht", true, "Enter file in *.prn format with table for 2D H(t) Boundary node."},
    {"ovlboundnode_qc", true, kQConstant},
    {"ovlboundnode_qt", true, "Enter file in *.prn format with table for 2D Q(t) Boundary node."},
    {"ovlinitpoint", true, "Enter value for 2D initial water level."},
    {"rr_up_seepdef", true, "Seepage definition"},
    {"rr_up_stordef", true, "Storage definition"},
    {"rr_up_alfadef", true, "Alfa definition"},
    {"rr_up_infdef", true, "Infiltration cap. def."},
    {"rr_up_initdef", true, "Init. gw.tbl. def."},
    {"rr_up_ernstdef", true, "Ernst definition"},
    {"rr_indusdemandtable", true, "Enter file in *.prn format with time table Industry demand table."},
    {"rr_indusdischargetable", true, "Enter file in *.prn format with time table Industry discharge table."},
    {"evapfile", false, "Enter evaporation file (<Maindir>\\Fixed\\*.evp)."},
    {"rtc_par3", true, "Enter file in *.prn format with time table for RTC Time Table"},
    {"rtc_rule", true, "Enter file in *.prn format with time table for Rule Curve Table."},
    {"rtc_maxf", true, "Enter file in *.prn format with time table for Max. Flow Table."},
    {"rtc_engd", true, "Enter file in *.prn format with time table for Energy Demand Table."},
    {"flow_timecontroller_timetbl", true, kController},
    {"flow_intervalcontrollersetpoint_timetbl", true, kController},
    {"flow_controllerpidsetpoint_timetbl", true, kController},
    {"1dwq_fraction_concentration_timetbl", true,
     "Enter file in *.prn format with time table for 1DWAQ object type."},
    {"1dwq_boundary_concentration_timetbl", true,
     "Enter file in *.prn format with time table for 1DWAQ boundary."},
    {"2dwq_fraction_concentration_timetbl", true,
     "Enter file in *.prn format with time table for 2DWAQ object type."},
    {"2dwq_boundary_concentration_timetbl", true,
     "Enter file in *.prn format with time table for 2DWAQ boundary."},
    {"ovl_restart", false, "Enter 2DFLOW-restart files (<ProjectDir>\\work\\*.res), but without extension!"},
    {"1dwq_restart", false, "Enter 1DWAQ-restart files (<ProjectDir>\\work\\*.res), but without extension!"},
    {"2dwq_restart", false, "Enter 2DWAQ-restart files (<ProjectDir>\\work\\*.res), but without extension!"},
    {"1d_flow_dam", false, "Enter file in *.prn format with time table for dam objects."},
    {"1d_flow_dambreak_hc_boundary", false, kDambreak},
    {"1d_flow_dambreak_connectionnode", false, kDambreak},
    {"rr_temperature", false, "Enter file in *.prn format with time table for air temperature for RR model."},
    {"1d_flow_lateral_dat_file", false, ""},
    {"rr_boundarytable", true,
     "Enter file in *.prn format with time table for waterlevels at boundary in RR model."},
    {"1d_flow_boundary_dat_file", false, ""},
    {"1d_flow_control_def_file", false, ""},
    {"1d_flow_profile_def", true, ""},
    {"greenhouse_water_usage_file", false, ""},
    {"rr_runoff_rnf", false, ""},
    {"rr_openwater_target_level_timetable", false, ""},
    {"rr_openwater_target_level_timetable_file", false, ""},
    {"rr_timecontroller_tbl_file", false, ""},
    {"1d_flow_trigger_def_file", false, ""},
    {"wq_meteofile", false, ""},
    {"1dwq_boundary_concentration_timetbl_file", false, ""},
    {"2dwq_boundary_concentration_timetbl_file", false, ""},
    {"rr_boundarytable_file", false, ""},
}};

const SubParTypeInfo* Find(enmSubParType type) {
    const auto value = static_cast<std::int32_t>(type);
    // Negative numbers and numbers from kSubParTypeCount upward, e.g. -1 or 71, yield nullptr
    // instead of reading outside the table.
    return value >= 0 && value < kSubParTypeCount ? &kTypes[static_cast<std::size_t>(value)] : nullptr;
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    // The next search starts after the inserted value, so a value that itself contains the
    // placeholder is not expanded again and the loop ends. For example, "<Maindir>\Fixed\*.bui,
    // <Maindir>\Fixed\*.rks" with maindir "M" becomes "M\Fixed\*.bui, M\Fixed\*.rks".
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

std::string_view SubParTypeXmlString(enmSubParType type) {
    const SubParTypeInfo* info = Find(type);
    return info ? info->xml : std::string_view{};
}

bool NeedsObjectId(enmSubParType type) {
    const SubParTypeInfo* info = Find(type);
    // False for an unknown number as well as for types whose row says no.
    return info && info->objectId;
}

bool HasConstantClassValues(enmSubParType type) {
    // Kept as a switch apart from kTypes, listing ten types: the constant H, Q and lateral-flow
    // types and ovlinitpoint. A constant type missing here has its class values written as text by
    // the batch writer.
    switch (type) {
        case enmSubParType::flow_hc_boundary:
        case enmSubParType::flow_qc_boundary:
        case enmSubParType::flow_latndc:
        case enmSubParType::flow_latbrc:
        case enmSubParType::flow_latdic:
        case enmSubParType::ovlboundline_hc:
        case enmSubParType::ovlboundline_qc:
        case enmSubParType::ovlboundnode_hc:
        case enmSubParType::ovlboundnode_qc:
        case enmSubParType::ovlinitpoint:
            return true;
        default:
            return false;
    }
}

std::string EditorPrompt(enmSubParType type, const std::string& maindir, const std::string& projectDir) {
    const SubParTypeInfo* info = Find(type);
    // An unknown type, or a row with an empty prompt, gives empty text. The placeholders are
    // filled in a copy, so the table text is never changed.
    std::string prompt(info ? info->prompt : std::string_view{});
    ReplaceAll(prompt, "<Maindir>", maindir);
    ReplaceAll(prompt, "<ProjectDir>", projectDir);
    return prompt;
}

bool IsPiXmlFile(const std::string& classValue) {
    // The extension is lowered before comparing, so "series.XML" counts as a PI XML file.
    return ToLowerAscii(SplitPath(classValue).extension) == "xml";
}

bool CheckInternalEnumerationSubParType(Reporter& messages) {
    try {
        // Each number from 0 to 70 is checked in turn. The first whose string maps back to a
        // different position stops the check with a fatal message at Error level.
        for (std::int32_t value = 0; value < kSubParTypeCount; ++value) {
            const auto type = static_cast<enmSubParType>(value);
            if (EnumFromString(SubParameterpeSimpleType, SubParTypeXmlString(type)) != value) {
                ReportMessage(
                    messages,
                    "Fatal internal error in VldBatch as the enmSubParType is not consistent any more. "
                    "Contact VELDO Support!",
                    MsgBox::Critical, "", Level::Error, true);
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportMessage(messages,
                      ProcedureErrorText(CurrentFailure(),
                                         "CheckInternalEnumerationSubParType of Module mod_VldAdvBatch"),
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

}  // namespace vld
