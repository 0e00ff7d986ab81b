/*
 * Builds dambreaks in a job's network from a PI file. InitDambreaks reads the series, keeps those
 * that TakesPartInDambreak accepts, and lists each of their location ids once. For each listed
 * node, Run sorts up to three of the node's series into activation, crest and width roles with
 * getSeries4Loc, then calls CreateDambreak when there is an activation series. CreateDambreak
 * gathers the node's network properties and bed level and works out the breach side from the
 * activation series. It then places a new node, writes a new reach with its cross section and
 * profile, and puts a weir on that reach whose crest comes from the series. Every step reports
 * failure as message plus false through InRoutine, and the first failure ends Run.
 */
#include "modelinput/dams/clsFlowDambreak.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityWrites.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/dams/DambreakGeometry.h"
#include "modelinput/dams/DambreakGrid.h"
#include "modelinput/dams/DambreakSeries.h"
#include "modelinput/dams/NewObjectIds.h"
#include "modelinput/dams/WeirEntities.h"
#include "pi/PiSeriesReader.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"

namespace vld {

namespace {

constexpr const char* kOwner = "clsFlowDambreak";
constexpr const char* kCrestTableFile = "tmpflowdambreak.prn";
constexpr double kDefaultCellSize = 100;
// Only the first three series of a node, in file order, are looked at; any further ones are
// dropped before their roles are checked.
constexpr std::size_t kSeriesPerNode = 3;

// Runs body; a failure inside becomes the routine's error text in message and false.
template <typename Body>
bool InRoutine(const char* routine, std::string& message, Body body) {
    try {
        return body();
    } catch (...) {
        message = ProcedureErrorText(CurrentFailure(), std::string(kOwner) + "." + routine);
        return false;
    }
}

void Report(JobUpdate& update, const std::string& text, int level, bool flush = true) {
    ReportMessage(update.messages, text, MsgBox::Information, "", level, flush);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string Number(double value) {
    return FormatShortDouble(value);
}

// The value is narrowed to float before formatting, so it is printed at single precision.
std::string Single(double value) {
    return FormatShortSingle(static_cast<float>(value));
}

// Only text is lowercased, so part must already be lowercase.
bool ContainsIgnoreCase(const std::string& text, const std::string& part) {
    return ToLowerAscii(text).find(part) != std::string::npos;
}

}  // namespace

clsFlowDambreak::clsFlowDambreak(JobUpdate& update) : update_(update) {}

std::string clsFlowDambreak::WorkFile(const std::string& name) const {
    return update_.WorkFile(name);
}

bool clsFlowDambreak::InitDambreaks(const std::string& piFile, std::string& message) {
    return InRoutine("InitDambreaks", message, [&] {
        // A path that is missing or is not a regular file gives no dambreaks and true.
        if (!platform::IsRegularFile(piFile)) {
            return true;
        }
        std::string error;
        if (!getSeriesFromXML(update_.messages, piFile, series_, error, true)) {
            // The reader's error text is joined directly to this text, with no separator added
            // between them.
            message = error + "while reading XML inputfile in clsFlowDambreak.InitDambreaks: " + piFile;
            return false;
        }
        for (std::size_t i = 0; i < series_.size(); ++i) {
            if (!TakesPartInDambreak(series_[i])) {
                continue;
            }
            takingPart_.push_back(i);
            // count_ counts series, not nodes: a node with three taking-part series adds 3.
            ++count_;
            const std::string& node = series_[i].sLocationID;
            // A linear search keeps the order of first appearance. Example: series at nodes A, B,
            // A give the node list A, B.
            if (std::find(nodes_.begin(), nodes_.end(), node) == nodes_.end()) {
                nodes_.push_back(node);
            }
        }
        return true;
    });
}

bool clsFlowDambreak::Run(std::string& message) {
    return InRoutine("Run", message, [&] {
        for (const std::string& node : nodes_) {
            DambreakSeriesSet series;
            if (!getSeries4Loc(node, series, message)) {
                return false;
            }
            // A node without an activation series gets a warning and is skipped. This is not a
            // failure and does not add to created_.
            if (series.activation == nullptr) {
                Report(update_,
                       "No activation series found for dambreak at node " + node +
                           " although other series with dambreak options have been detected!",
                       Level::Warning);
                continue;
            }
            if (!CreateDambreak(series, message)) {
                return false;
            }
            ++created_;
        }
        return true;
    });
}

bool clsFlowDambreak::getSeries4Loc(const std::string& node, DambreakSeriesSet& series,
                                    std::string& message) {
    return InRoutine("getSeries4Loc", message, [&] {
        std::vector<clsSeries*> found;
        for (std::size_t i : takingPart_) {
            // The cap of kSeriesPerNode is applied before any role is known, so a fourth series of
            // the node is never classified.
            if (series_[i].sLocationID == node && found.size() < kSeriesPerNode) {
                found.push_back(&series_[i]);
            }
        }
        Report(update_, std::to_string(found.size()) + " series found for dambreak node " + node,
               Level::Debug);
        const std::string prefix = "Dambreak node " + node + ", used ";
        for (clsSeries* candidate : found) {
            const std::string& id = candidate->sParameterID;
            // When two series have the same role, the later one replaces the earlier pointer.
            switch (DambreakRoleOf(id)) {
                case DambreakRole::Activation:
                    series.activation = candidate;
                    Report(update_, prefix + "activation series from parameterId " + id, Level::Debug, false);
                    break;
                case DambreakRole::CrestLevel:
                    series.crest = candidate;
                    Report(update_, prefix + "crest level series from parameterId " + id, Level::Debug,
                           false);
                    break;
                case DambreakRole::Width:
                    series.width = candidate;
                    Report(update_, prefix + "(fixed) width from parameterId " + id, Level::Debug, false);
                    break;
                case DambreakRole::None:
                    Report(update_,
                           "Series for dambreak node " + node + " and parameter Id " + id +
                               " is not recognised and used.",
                           Level::Warning, false);
                    break;
            }
        }
        // Always true; Run checks whether an activation series was found.
        return true;
    });
}

float clsFlowDambreak::BedLevel(const std::string& node) {
    // The flag is set before the search, so the search runs once per object even when no file is
    // found.
    if (!calcDimLooked_) {
        calcDimLooked_ = true;
        calcDimFile_ =
            FindDimensionsFile(update_.workDir, update_.batch.CaseDir, update_.settings.FileNames.CalcDimHis);
        if (!calcDimFile_.empty()) {
            calcDim_ = LocationDimensions::Read(calcDimFile_);
        }
    }
    // -100 stays the bed level both when there is no file and when the node has no parameter named
    // "well bottom". In the second case the message still says the level was derived from the
    // file.
    float bedLevel = -100;
    if (calcDim_) {
        for (const auto& [parameter, value] : calcDim_->Parameters(node)) {
            if (ContainsIgnoreCase(parameter, "well bottom")) {
                bedLevel = value;
                break;
            }
        }
        Report(update_, "Bed level for dambreak at node " + node + " derived from " + calcDimFile_,
               Level::Debug);
    } else {
        Report(update_, "Default bed level used for dambreak at node  " + node, Level::Info);
    }
    Report(update_, "Bed level for dambreak at node " + node + " = " + FormatShortSingle(bedLevel),
           Level::Debug);
    return bedLevel;
}

bool clsFlowDambreak::GetNodeProperties(const std::string& node, DambreakNode& properties,
                                        std::string& message) {
    return InRoutine("GetNodeProperties", message, [&] {
        properties.id = node;
        properties.bedLevel = BedLevel(node);
        // BedLevel runs before the node lookup, so its messages appear even for a node that is not
        // in the network.
        const std::optional<NetworkGridPoints::Point> point = update_.GridPoints().FindPoint(node);
        if (!point) {
            message = "Node " + node + " is not part of the current network. Creation of dambreak cancelled.";
            return false;
        }
        properties.reachId = point->reachId;
        properties.distance = point->distance;
        properties.x = point->x;
        properties.y = point->y;
        Report(update_, "Node " + node + " has next properties", Level::Debug, false);
        Report(update_, "ReachID       = " + properties.reachId, Level::Debug, false);
        Report(update_, "Node distance = " + Number(properties.distance), Level::Debug, false);
        Report(update_, "X             = " + Number(properties.x), Level::Debug, false);
        Report(update_, "Y             = " + Number(properties.y), Level::Debug, false);

        // An empty result means the cp file has no BRCH entity for the node's reach.
        const std::string reach = update_.files.FindEntity(WorkFile(update_.settings.FileNames.NetworkCp()),
                                                           "BRCH", properties.reachId);
        if (reach.empty()) {
            message = "Could not get Reach info for reach " + properties.reachId +
                      ", required for dambreak node " + node;
            return false;
        }
        // The direction is taken from the reach's table text at the node's distance along the
        // reach; an empty optional stops the dambreak.
        const std::optional<double> direction =
            ReachDirectionAt(EntityParser::GetTableText(reach), properties.distance);
        if (!direction) {
            message = "Could not get direction at reach " + properties.reachId + " at distance " +
                      Number(properties.distance) + ", required for dambreak node " + node;
            return false;
        }
        properties.direction = *direction;
        Report(update_, "Node direction = " + Number(properties.direction), Level::Debug);

        const std::string obi = WorkFile(update_.settings.FileNames.NetworkObi());
        const std::string object = update_.files.ReadEntity(obi, "OBID", node);
        if (object.empty()) {
            message = "Could not get node objectId from file " + obi + ", required for dambreak node " + node;
            return false;
        }
        // The node's object type is the "ci" attribute of its OBID entity in network.obi.
        properties.objectType = EntityParser::GetAttributeValue(object, "ci");
        return true;
    });
}

bool clsFlowDambreak::AnalyseTimeSeries(clsSeries& activation, int& side, std::string& message) {
    // AnalyseActivation sets side, which later decides where CalcNewXY places the new node.
    return InRoutine("AnalyseTimeSeries", message,
                     [&] { return AnalyseActivation(activation, side, message); });
}

bool clsFlowDambreak::Get2DNodeProperties(const std::string& node, const std::string& gridId, double x,
                                          double y, bool& activeCell, double& cellSize,
                                          std::string& message) {
    return InRoutine("Get2DNodeProperties", message, [&] {
        // activeCell is cleared first so that every early return leaves it false.
        activeCell = false;
        // An empty grid id means the dike node is in no 2D grid, so the default cell size applies.
        if (!gridId.empty()) {
            if (update_.network == nullptr) {
                message = "The 2D grid " + gridId + " cannot be read without the map tool's network";
                return false;
            }
            const std::optional<bool> active =
                OnActiveCell(update_.messages, *update_.network, node, {gridId, cellSize}, x, y, message);
            if (!active) {
                return false;
            }
            activeCell = *active;
        }
        if (!activeCell) {
            Report(update_, "Node " + node + " is not part of a 2D grid", Level::Debug);
            Report(update_, "Default cellsize applied of 100 meters", Level::Debug);
            // cellSize is the caller's variable, so 100 replaces the grid's size for the cross
            // section and weir width that follow.
            cellSize = kDefaultCellSize;
        }
        return true;
    });
}

bool clsFlowDambreak::NewObject(const std::string& name, const std::string& objectType, std::string& id,
                                std::string& message) {
    // The clock-based id may be altered to make it unique in network.obi before its OBID entity is
    // written with objectType.
    id = TimestampedId(update_.settings.Now(), name);
    return MakeObjectIdUnique(update_.files, WorkFile(update_.settings.FileNames.NetworkObi()), id,
                              message) &&
           UpdateObiFile(update_, kOwner, id, objectType, message);
}

void clsFlowDambreak::WriteBranch(const DambreakNode& node, const std::string& newNode,
                                  const std::string& reach, double x, double y, double length, double angle) {
    const clsFileNames& names = update_.settings.FileNames;
    const std::string tp = WorkFile(names.NetworkTp());
    // The tp file gets the new node at x, y and a branch from the dike node (bn) to the new node
    // (en) with length al.
    ReplaceEntityOrFail(update_.files, tp, "NODE", newNode,
                        "id " + Quoted(newNode) + " nm '' px " + Number(x) + "  py " + Number(y));
    ReplaceEntityOrFail(update_.files, tp, "BRCH", reach,
                        "id " + Quoted(reach) + " nm '' bn " + Quoted(node.id) + " en " + Quoted(newNode) +
                            " al " + Single(length));
    const std::string cp = WorkFile(names.NetworkCp());
    // The lines of the cp entity use the file's own line ending, so the new table matches the rest
    // of the file.
    const std::string lineEnd(update_.files.LineEnd(cp));
    ReplaceEntityOrFail(update_.files, cp, "BRCH", reach,
                        "id " + Quoted(reach) + " cp 1 ct bc" + lineEnd + "TBLE" + lineEnd +
                            Number(length / 2) + " " + Number(angle) + " <" + lineEnd + "tble");
}

bool clsFlowDambreak::WriteCrossSection(const DambreakNode& node, const std::string& reach, double length,
                                        double cellSize, std::string& message) {
    const clsFileNames& names = update_.settings.FileNames;
    std::string id;
    if (!NewObject("_DambreakCross_at_" + node.id, "VLD_PROFILE", id, message)) {
        return false;
    }
    // The cross section sits at the middle of the new reach. Example: length 200 gives lc 100.
    ReplaceEntityOrFail(update_.files, WorkFile(names.NetworkCr()), "CRSN", id,
                        "id " + Quoted(id) + " nm 'Cross section at dambreak reach' ci " + Quoted(reach) +
                            " lc " + Number(length / 2));
    ReplaceEntityOrFail(update_.files, WorkFile(names.ProfileDat), "CRSN", id,
                        "id " + Quoted(id) + " di " + Quoted(id) + " rl " + FormatShortSingle(node.bedLevel));
    // The profile's bottom width is three quarters of the cell and its total width is the full
    // cell. Example: cell size 100 gives bw 75 and aw 100.
    ReplaceEntityOrFail(update_.files, WorkFile(names.ProfileDef), "CRDS", id,
                        "id " + Quoted(id) + " nm 'Profile at Dambreak node " + id + "' ty 1 bl 0 bw " +
                            Number(0.75 * cellSize) + " bs 1 aw " + Single(cellSize) + " sw 0 gl 0 gu 0");
    return true;
}

bool clsFlowDambreak::CreateDambreak(const DambreakSeriesSet& series, std::string& message) {
    return InRoutine("CreateDambreak", message, [&] {
        const clsFileNames& names = update_.settings.FileNames;
        const std::string obi = WorkFile(names.NetworkObi());
        const std::optional<std::size_t> obiSize = update_.files.TextSize(obi);
        // network.obi must exist and hold more than two characters. Otherwise the dambreak stops
        // with a message about the version.
        if (!obiSize || *obiSize <= 2) {
            message = obi + (obiSize ? " empty" : " not found") +
                      ", this means you are working with a too old veldo version.";
            return false;
        }
        // Run calls this only when the activation series is not null.
        const std::string& nodeId = series.activation->sLocationID;
        DambreakNode node;
        int side = 0;
        if (!GetNodeProperties(nodeId, node, message) ||
            !AnalyseTimeSeries(*series.activation, side, message)) {
            return false;
        }
        std::string nodeType = node.objectType;
        // A gridpoint node becomes a channel linkage node: its NDLK entity is written with its
        // reach and location, and the new type goes into network.obi.
        if (ContainsIgnoreCase(nodeType, "gridpoint")) {
            ReplaceEntityOrFail(update_.files, WorkFile(names.NetworkTp()), "NDLK", nodeId,
                                "id " + Quoted(nodeId) + " nm '' px " + Number(node.x) + " py " +
                                    Number(node.y) + " ci " + Quoted(node.reachId) + " lc " +
                                    Number(node.distance));
            nodeType = "VLD_CHANNELLINKAGENODE";
        }
        if (!UpdateObiFile(update_, kOwner, nodeId, nodeType, message)) {
            return false;
        }

        // The new node lies two cells of the node's grid away, so that it falls on a cell of its own.
        NodeGrid grid = FindNodeGrid(update_.messages, update_.files, WorkFile(names.NetworkD12()), nodeId);
        // The distance passed to CalcNewXY uses the grid's own cell size, because it is computed
        // before Get2DNodeProperties may reset that size to 100.
        DambreakPlace place;
        bool activeCell = false;
        // CalcNewXY fills place with the new node's x and y and the new reach's length and angle.
        if (!CalcNewXY(node.x, node.y, node.direction, 2 * grid.cellSize, side, place, message) ||
            !Get2DNodeProperties(nodeId, grid.gridId, place.x, place.y, activeCell, grid.cellSize, message)) {
            return false;
        }

        std::string newNode;
        // On an active cell the new node becomes a channel connection to the grid; otherwise it
        // becomes a boundary.
        if (!NewObject("_DambreakBoundary_at_" + nodeId,
                       activeCell ? "VLD_CHANNELCONNECTION" : "VLD_BOUNDARY", newNode, message)) {
            return false;
        }
        // Only a boundary node gets an FLBO entity in the cn file.
        if (!activeCell) {
            ReplaceEntityOrFail(update_.files, WorkFile(names.NetworkCn()), "FLBO", newNode,
                                "id " + Quoted(newNode) + " ci " + Quoted(newNode));
        }
        const std::string reach = "Reach_Dambreak_" + nodeId;
        WriteBranch(node, newNode, reach, place.x, place.y, place.length, place.angle);
        if (!WriteCrossSection(node, reach, place.length, grid.cellSize, message)) {
            return false;
        }
        const std::string proposed = TimestampedId(update_.settings.Now(), "_Dambreak_at_" + nodeId);
        std::string weir = proposed;
        // The weir is put at a third of the new reach's length. Example: length 150 gives 50.
        if (!CreateDamInNetwork(update_, kOwner, "Temporary Dambreak object at reachseg " + proposed, weir,
                                reach, place.length / 3, message) ||
            !CreateDamData(weir, series, node.bedLevel, grid.cellSize, message)) {
            return false;
        }
        if (!activeCell) {
            // The boundary data of a free boundary are written only after the weir and its data
            // succeed.
            ReplaceEntityOrFail(update_.files, WorkFile(names.BoundaryDat), "FLBO", newNode,
                                "id " + Quoted(newNode) + " ty 0 h_ wd 0 -9999 0");
        }
        Report(update_, "Dambreak created at node " + weir + "\r\n", Level::Info);
        return true;
    });
}

bool clsFlowDambreak::CreateDamData(const std::string& weir, const DambreakSeriesSet& series, float bedLevel,
                                    double cellSize, std::string& message) {
    return InRoutine("CreateDamData", message, [&] {
        // The crest series and width series may be null. The crest table and level are built from
        // the activation series, the optional crest series and the bed level. The width is built
        // from the activation series, the optional width series and the cell size.
        const DambreakCrest crest = DambreakCrestTable(*series.activation, series.crest, bedLevel);
        const float width =
            DambreakCrestWidth(update_.messages, weir, *series.activation, series.width, cellSize);
        const WeirData data{
            weir,           "Temporary Dambreak object", "Time controller at dambreak", crest.level, width,
            kCrestTableFile};
        // The weir's crest table goes to tmpflowdambreak.prn.
        return CreateWeirData(update_, kOwner, data, crest.table, message);
    });
}

}  // namespace vld
