/*
 * Maps each sub-parameter type to a row that says how the job update treats it and which function
 * writes its class value. The rows sit in one compile-time table, kWriters, indexed by type number
 * minus one, and a static_assert checks that order, so finding a row is a plain index. Most
 * writers are thin adapters: they pick the target file from the settings' file names, read a
 * constant number when the type needs one and hand over to the model-specific writers. A constant
 * that is NaN, infinite or beyond single precision is reported here, and the writer for it is then
 * not called.
 */
#include "modelinput/SubParameterDispatch.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/NumberText.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/ControllerWriters.h"
#include "modelinput/FlowBoundaryWriter.h"
#include "modelinput/FlowLateralWriter.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/MeteoEventWriters.h"
#include "modelinput/MeteoFileWriters.h"
#include "modelinput/OvlInitWriter.h"
#include "modelinput/ProfileDefinitionWriter.h"
#include "modelinput/RRWriters.h"
#include "modelinput/RestartWriters.h"
#include "modelinput/WaterQualityWriters.h"
#include "modelinput/dams/FlowDambreakConstruction.h"
#include "modelinput/dams/clsFlowDam.h"
#include "pi/FlowFileConversions.h"
#include "pi/GreenhouseConversion.h"
#include "pi/RRTableConversion.h"
#include "pi/WaterQualityConversion.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

using T = enmSubParType;
using D = FlowData;
using K = FlowKind;

// The class value as a number, read leniently: a text that is no number gives its leading number or 0.
// A value that no model file can hold is reported and gives none, so the update fails instead of
// writing 0 in its place.
std::optional<float> Number(JobUpdate& update, const SubParameterValue& value) {
    // This is the only branch that gives no number. Every other text is parsed below, so only this
    // check can stop the update for a constant.
    if (IsBeyondSingle(value.value, update.settings.DecimalSeparator)) {
        ReportMessage(update.messages,
                      "Class value '" + value.value + "' of sub parameter '" + value.description +
                          "' (object " + value.objectId +
                          ") is NaN, infinite or beyond single precision; a model file cannot hold it.",
                      MsgBox::Exclamation, "", Level::Error, true);
        return std::nullopt;
    }
    return ParseSingle(value.value, update.settings.DecimalSeparator);
}

// The number of a constant; 0 for tables and references, which take none.
std::optional<float> ConstantNumber(JobUpdate& update, const SubParameterValue& value, FlowData data) {
    // Tables and references never have their class value parsed, so a file name there cannot be
    // rejected as a number. The 0 only fills the writer's argument.
    return data == FlowData::Constant ? Number(update, value) : 0.0f;
}

// Writes one boundary of a 1D or overland object. Kind chooses water level or discharge, and
// keyword is passed through to WriteFlowBoundaryData unchanged: the table uses "BTBL" for
// references and "FLBO", "D2LI" or "D2PT" otherwise.
bool Boundary(JobUpdate& update, const SubParameterValue& value, FlowData data, FlowKind kind,
              const char* keyword) {
    const std::optional<float> number = ConstantNumber(update, value, data);
    // The && short-circuits: with no number the boundary writer is not called and false goes back
    // to the update.
    return number &&
           WriteFlowBoundaryData(update, value.objectId, data, kind, *number, value.tableFile, keyword);
}

// Serves node, branch and diffuse laterals alike. Unlike Boundary it passes no keyword, but it
// does pass the sub-parameter type and the raw class text besides the number.
bool Lateral(JobUpdate& update, const SubParameterValue& value, FlowData data) {
    const std::optional<float> number = ConstantNumber(update, value, data);
    // The number is dereferenced only after the check, because && stops at an empty optional.
    return number && WriteFlowLateralData(update, value.objectId, data, *number, value.type, value.tableFile,
                                          value.value);
}

bool OvlInit(JobUpdate& update, const SubParameterValue& value) {
    // The value is always parsed as a number here, whatever its data kind.
    const std::optional<float> number = Number(update, value);
    return number && WriteOvlInitData(update, value.objectId, *number);
}

bool ProfileDefinition(JobUpdate& update, const SubParameterValue& value) {
    const clsFileNames& names = update.settings.FileNames;
    // Both the profile data file and the definition file of the work directory go to the writer.
    // The class value is passed as text for objectId.
    return WriteFlowProfileDat_UpdateProfileDefinition(update, update.WorkFile(names.ProfileDat),
                                                       update.WorkFile(names.ProfileDef), value.objectId,
                                                       value.value);
}

bool RainfallEvent(JobUpdate& update, const SubParameterValue& value) {
    // Only the rainfall and temperature writers get the batch's SkipTimesteps; the other meteo
    // writers take the class value alone.
    return WriteMeteoEventFile(update, value.value, update.batch.SkipTimesteps);
}

bool Temperature(JobUpdate& update, const SubParameterValue& value) {
    return WriteMeteo_RR_TemperatureFile(update, value.value, update.batch.SkipTimesteps);
}

bool Runoff(JobUpdate& update, const SubParameterValue& value) {
    // Runoff, evaporation, wind and the water-quality meteo file take the class value as their
    // only input and choose their target file themselves.
    return WriteRunoffRnfFile(update, value.value);
}

bool Evaporation(JobUpdate& update, const SubParameterValue& value) {
    return WriteEvapFile(update, value.value);
}

bool Wind(JobUpdate& update, const SubParameterValue& value) {
    return WriteWindFile(update, value.value);
}

bool WqMeteo(JobUpdate& update, const SubParameterValue& value) {
    return ConvertXML2WqMeteoFile(update, value.value);
}

// The substance of a water-quality table is the parameter id of the class's PI series.
template <std::string clsFileNames::*File>
bool WqTable(JobUpdate& update, const SubParameterValue& value) {
    // File points to the clsFileNames member that names the target, so one template serves all
    // four 1D and 2D fraction and boundary tables. The substance comes from the series parameter
    // id and not from the class value.
    return WriteWQData(update, update.WorkFile(update.settings.FileNames.*File), value.objectId,
                       value.seriesParameterId, value.tableFile);
}

// Converts the class's whole PI file into the named 1D or 2D boundary-data file, instead of
// patching one item's table as WqTable does.
template <std::string clsFileNames::*File>
bool WqBoundaryFile(JobUpdate& update, const SubParameterValue& value) {
    return ConvertXML2WqFile(update.messages, value.value, update.WorkFile(update.settings.FileNames.*File),
                             true);
}

// Kind is the controller number given to WriteFlowControllerData. The table uses 0, 2 and 3 for
// the time, interval and PID set-point controllers.
template <int Kind>
bool Controller(JobUpdate& update, const SubParameterValue& value) {
    return WriteFlowControllerData(update, value.objectId, Kind, value.tableFile);
}

// A keyword given to a template as text.
template <std::size_t N>
struct Keyword {
    // A string literal cannot be a template argument, but a class holding a char array can
    // (C++20). N includes the terminating null, so copy_n copies it too and text stays a C string.
    constexpr Keyword(const char (&text)[N]) { std::copy_n(text, N, this->text); }
    char text[N];
};

// File picks the decision-parameter or reservoir RTC file, and K is the table keyword, such as
// "PAR3" or "RULE".
template <std::string clsFileNames::*File, Keyword K>
bool RtcTable(JobUpdate& update, const SubParameterValue& value) {
    return WriteRTCTableData(update, update.WorkFile(update.settings.FileNames.*File), K.text, value.objectId,
                             value.tableFile);
}

using WholeFileConversion = bool (*)(Reporter&, const std::string&, const std::string&);

// A converter that rebuilds a whole file of the work directory from the class's PI file.
template <std::string clsFileNames::*File, WholeFileConversion Convert>
bool ConvertedFile(JobUpdate& update, const SubParameterValue& value) {
    // The target file in the work directory comes first and the PI file second; all five
    // converters used through this template share that order.
    return Convert(update.messages, update.WorkFile(update.settings.FileNames.*File), value.value);
}

// Besides the lateral data file, the converter gets the work-directory file named by NetworkCn().
bool LateralDatFile(JobUpdate& update, const SubParameterValue& value) {
    const clsFileNames& names = update.settings.FileNames;
    return ConvertXML2FlowLateralDat(update.messages, update.WorkFile(names.LateralDat),
                                     update.WorkFile(names.NetworkCn()), value.value);
}

// One writer serves all six unpaved definition types, and value.type tells them apart.
bool UnpavedDefinition(JobUpdate& update, const SubParameterValue& value) {
    return WriteRR_UP_Data(update, update.WorkFile(update.settings.FileNames.Unpaved3b), value.objectId,
                           value.type, value.value);
}

// Keyword must point to an object with static storage, hence the named arrays below rather than
// literals in the table.
template <const char* Keyword>
bool RRTimeTable(JobUpdate& update, const SubParameterValue& value) {
    return WriteRRTimeTbl(update, value.objectId, value.tableFile, Keyword);
}
constexpr char kDemand[] = "DEMD";
constexpr char kDischarge[] = "DISC";
constexpr char kBoundary[] = "BN_T";

// Patches one object's table in the open-water table file with the class's PRN table.
bool OpenWaterTable(JobUpdate& update, const SubParameterValue& value) {
    return WriteRR_OpenWater_Tbl(update, update.WorkFile(update.settings.FileNames.OpenwatTbl),
                                 value.objectId, value.tableFile);
}

bool GreenhouseFile(JobUpdate& update, const SubParameterValue& value) {
    // Unlike the other converters, it gets the greenhouse settings, the kesto ini name and the
    // work directory itself, not one resolved file path.
    return ConvertXML2GreenhouseWaterUsageFile(update.messages, value.value, update.settings.Greenhouse,
                                               update.settings.FileNames.Kesto3bIni, update.workDir);
}

// The dams of the class's PI file; the network is saved at the end of the update when one was made.
bool Dam(JobUpdate& update, const SubParameterValue& value) {
    // OR-ing keeps a change made by an earlier dam when a later one changes nothing. The flag is
    // set from changed even when the write fails.
    bool changed = false;
    const bool written = WriteFlowDamConstruction(update, update.batch.CaseDir, value.value, changed);
    update.networkChanged = update.networkChanged || changed;
    return written;
}

bool Dambreak(JobUpdate& update, const SubParameterValue& value) {
    return WriteFlowDambreakConstruction(update, value.value);
}

template <bool (*Write)(JobUpdate&, const std::string&)>
bool Restart(JobUpdate& update, const SubParameterValue& value) {
    return Write(update, value.value);
}

// These helpers fix the field order {type, wholeFile, zeroColumn, heldFiles, write}, so each table
// row states its treatment by name. Held patches held files; HeldZeroColumn also gives PI tables a
// zero column; WholeFile hands over the whole value and works on disk; HeldWholeFile does both;
// OnDisk takes a table but works on disk.
constexpr SubParameterWriter Held(T type, SubParameterWriteFunction write) {
    return {type, false, false, true, write};
}
constexpr SubParameterWriter HeldZeroColumn(T type, SubParameterWriteFunction write) {
    return {type, false, true, true, write};
}
constexpr SubParameterWriter WholeFile(T type, SubParameterWriteFunction write = nullptr) {
    return {type, true, false, false, write};
}
constexpr SubParameterWriter HeldWholeFile(T type, SubParameterWriteFunction write) {
    return {type, true, false, true, write};
}
constexpr SubParameterWriter OnDisk(T type, SubParameterWriteFunction write) {
    return {type, false, false, false, write};
}

// clang-format off
constexpr std::array<SubParameterWriter, kSubParTypeCount - 1> kWriters{{
    WholeFile(T::rainfallfile, RainfallEvent),
    OnDisk(T::rrrestart, Restart<WriteRRrestart>),
    OnDisk(T::flowrestart, Restart<WriteFlowRestart>),
    Held(T::flow_hc_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::WaterLevel, "FLBO"); }),
    Held(T::flow_ht_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::WaterLevel, "FLBO"); }),
    Held(T::flow_qc_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::Discharge, "FLBO"); }),
    Held(T::flow_qt_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::Discharge, "FLBO"); }),
    Held(T::flow_htref_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Reference, K::WaterLevel, "BTBL"); }),
    Held(T::flow_qtref_boundary, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Reference, K::Discharge, "BTBL"); }),
    WholeFile(T::windfile, Wind),
    Held(T::flow_latndc, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Constant); }),
    Held(T::flow_latndt, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Table); }),
    Held(T::flow_latndref, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Reference); }),
    Held(T::flow_latbrc, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Constant); }),
    Held(T::flow_latbrt, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Table); }),
    Held(T::flow_latbrref, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Reference); }),
    Held(T::flow_latdic, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Constant); }),
    Held(T::flow_latdit, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Table); }),
    Held(T::flow_latdiref, [](JobUpdate& u, const SubParameterValue& v) { return Lateral(u, v, D::Reference); }),
    Held(T::ovlboundline_hc, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::WaterLevel, "D2LI"); }),
    Held(T::ovlboundline_ht, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::WaterLevel, "D2LI"); }),
    Held(T::ovlboundline_qc, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::Discharge, "D2LI"); }),
    Held(T::ovlboundline_qt, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::Discharge, "D2LI"); }),
    Held(T::ovlboundnode_hc, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::WaterLevel, "D2PT"); }),
    Held(T::ovlboundnode_ht, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::WaterLevel, "D2PT"); }),
    Held(T::ovlboundnode_qc, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Constant, K::Discharge, "D2PT"); }),
    Held(T::ovlboundnode_qt, [](JobUpdate& u, const SubParameterValue& v) { return Boundary(u, v, D::Table, K::Discharge, "D2PT"); }),
    Held(T::ovlinitpoint, OvlInit),
    Held(T::rr_up_seepdef, UnpavedDefinition),
    Held(T::rr_up_stordef, UnpavedDefinition),
    Held(T::rr_up_alfadef, UnpavedDefinition),
    Held(T::rr_up_infdef, UnpavedDefinition),
    Held(T::rr_up_initdef, UnpavedDefinition),
    Held(T::rr_up_ernstdef, UnpavedDefinition),
    Held(T::rr_indusdemandtable, RRTimeTable<kDemand>),
    HeldZeroColumn(T::rr_indusdischargetable, RRTimeTable<kDischarge>),
    WholeFile(T::evapfile, Evaporation),
    Held(T::rtc_par3, RtcTable<&clsFileNames::DecisparRtc, "PAR3">),
    Held(T::rtc_rule, RtcTable<&clsFileNames::ReservoirRtc, "RULE">),
    Held(T::rtc_maxf, RtcTable<&clsFileNames::ReservoirRtc, "MAXF">),
    Held(T::rtc_engd, RtcTable<&clsFileNames::ReservoirRtc, "ENGD">),
    Held(T::flow_timecontroller_timetbl, Controller<0>),
    Held(T::flow_intervalcontrollersetpoint_timetbl, Controller<2>),
    Held(T::flow_controllerpidsetpoint_timetbl, Controller<3>),
    OnDisk(T::_1dwq_fraction_concentration_timetbl, WqTable<&clsFileNames::WQ_1D_BoundTyp>),
    OnDisk(T::_1dwq_boundary_concentration_timetbl, WqTable<&clsFileNames::WQ_1D_BoundDat>),
    OnDisk(T::_2dwq_fraction_concentration_timetbl, WqTable<&clsFileNames::WQ_2D_BoundTyp>),
    OnDisk(T::_2dwq_boundary_concentration_timetbl, WqTable<&clsFileNames::WQ_2D_BoundDat>),
    OnDisk(T::ovl_restart, Restart<WriteOVLRestart>),
    OnDisk(T::_1dwq_restart, Restart<WriteWQ1DRestart>),
    OnDisk(T::_2dwq_restart, Restart<WriteWQ2DRestart>),
    HeldWholeFile(T::_1d_flow_dam, Dam),
    HeldWholeFile(T::_1d_flow_dambreak_hc_boundary, Dambreak),
    HeldWholeFile(T::_1d_flow_dambreak_connectionnode, Dambreak),
    WholeFile(T::rr_temperature, Temperature),
    WholeFile(T::_1d_flow_lateral_dat_file, LateralDatFile),
    HeldZeroColumn(T::rr_boundarytable, RRTimeTable<kBoundary>),
    WholeFile(T::_1d_flow_boundary_dat_file, ConvertedFile<&clsFileNames::BoundaryDat, ConvertXML2FlowBoundaryDat>),
    WholeFile(T::_1d_flow_control_def_file, ConvertedFile<&clsFileNames::ControlDef, ConvertXML2FlowControlDef>),
    Held(T::_1d_flow_profile_def, ProfileDefinition),
    WholeFile(T::greenhouse_water_usage_file, GreenhouseFile),
    WholeFile(T::rr_runoff_rnf, Runoff),
    Held(T::rr_openwater_target_level_timetable, OpenWaterTable),
    WholeFile(T::rr_openwater_target_level_timetable_file,
              ConvertedFile<&clsFileNames::OpenwatTbl, ConvertXML2RR_OpenWater_Tbl_file>),
    WholeFile(T::rr_timecontroller_tbl_file,
              ConvertedFile<&clsFileNames::Struct3bTbl, ConvertXML2RR_TimeController_Tbl_file>),
    WholeFile(T::_1d_flow_trigger_def_file, ConvertedFile<&clsFileNames::TriggerDef, ConvertXML2FlowTriggerDef>),
    WholeFile(T::wq_meteofile, WqMeteo),
    WholeFile(T::_1dwq_boundary_concentration_timetbl_file, WqBoundaryFile<&clsFileNames::WQ_1D_BoundDat>),
    WholeFile(T::_2dwq_boundary_concentration_timetbl_file, WqBoundaryFile<&clsFileNames::WQ_2D_BoundDat>),
    WholeFile(T::rr_boundarytable_file, ConvertedFile<&clsFileNames::Bound3bTbl, ConvertXML2RR_BoundTblFile>),
}};
// clang-format on

constexpr bool InTypeOrder() {
    // Row i must hold type number i + 1, because FindSubParameterWriter indexes by type number
    // minus one and number 0 has no row. A new type needs its row inserted at its number, or
    // compilation stops at the assert below.
    for (std::size_t i = 0; i < kWriters.size(); ++i) {
        if (static_cast<std::size_t>(kWriters[i].type) != i + 1) {
            return false;
        }
    }
    return true;
}
// Together with the array size kSubParTypeCount - 1, this gives exactly one row to every type
// number from 1 up.
static_assert(InTypeOrder(), "one row per type, in the order of the type numbers");

}  // namespace

const SubParameterWriter* FindSubParameterWriter(enmSubParType type) {
    const auto number = static_cast<std::size_t>(type);
    // Example: type number 1 (rainfallfile) gives kWriters[0]. Number 0 and anything above the
    // table size give null, which callers have to check.
    return number >= 1 && number <= kWriters.size() ? &kWriters[number - 1] : nullptr;
}

}  // namespace vld
