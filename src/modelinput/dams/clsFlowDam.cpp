/*
 * Turns the series of a PI file into temporary dams in the job's network. InitDams reads the
 * series and keeps the indices of those with at least one value that is not missing. Run passes
 * each kept series, in order, to CreateDam. CreateDam looks up the reach segment named by the
 * series' location id, places a dam midway along it, and writes weir data whose crest levels are
 * the segment's bed level plus the series' values. Bed level and width come from a dimensions file
 * that Dimensions searches for and reads once, then caches in dimensions_ for every later dam.
 * WriteFlowDamConstruction runs this sequence for one file and turns failures into warnings.
 */
#include "modelinput/dams/clsFlowDam.h"

#include <algorithm>

#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "casemanager/clsFileNames.h"
#include "entity/ModelFileCache.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/dams/NewObjectIds.h"
#include "modelinput/dams/WeirEntities.h"
#include "pi/PiSeriesReader.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

constexpr const char* kOwner = "clsFlowDam";

// Information-box message at the caller's level; flush defaults to true, and the dam messages pass
// false to batch their output.
void Inform(JobUpdate& update, const std::string& message, int level, bool flush = true) {
    ReportMessage(update.messages, message, MsgBox::Information, "", level, flush);
}

// Always reported at Level::Error and flushed at once, whatever the message.
void Warn(JobUpdate& update, const std::string& message) {
    ReportMessage(update.messages, message, MsgBox::Exclamation, "", Level::Error, true);
}

// Values are 1-based, from 1 to lValCounter, and each is checked against the series' own missing
// marker. A series with no values, or only missing ones, gives false and so never becomes a dam.
bool HasValue(const clsSeries& series) {
    for (std::int32_t i = 1; i <= series.lValCounter(); ++i) {
        if (!IsMissing(series.sngValues(i), series.sngMissingValue)) {
            return true;
        }
    }
    return false;
}

// The crest levels of a dam: the bed level plus the dam's heights, a missing height counting as 0.
clsSeries CrestLevels(const clsSeries& heights, float bedLevel) {
    // Copying keeps the series' other members as they are; only the values are rewritten below.
    clsSeries crest = heights;
    for (std::int32_t i = 1; i <= crest.lValCounter(); ++i) {
        const float height = crest.sngValues(i);
        // Example: bed level -2.5 and height 1.5 give a crest of -1.0, and a missing height gives
        // the bed level -2.5 itself.
        crest.sngValues(i) = bedLevel + (IsMissing(height, heights.sngMissingValue) ? 0.0f : height);
    }
    // Every value is now a computed level, so the old missing marker no longer applies and NaN
    // takes its place.
    crest.sngMissingValue = std::numeric_limits<float>::quiet_NaN();
    return crest;
}

// The first value of a parameter whose name contains part (any letter case).
std::optional<float> ValueNamed(const std::vector<std::pair<std::string, float>>& parameters,
                                const std::string& part) {
    // Only the parameter name is lowercased, so part must already be lowercase. The first match in
    // parameter order wins, so "width" also matches a name such as "Max Width".
    const auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& parameter) {
        return ToLowerAscii(parameter.first).find(part) != std::string::npos;
    });
    return found == parameters.end() ? std::nullopt : std::optional<float>(found->second);
}

}  // namespace

clsFlowDam::clsFlowDam(JobUpdate& update, std::string caseDir)
    : update_(update), caseDir_(std::move(caseDir)) {}

bool clsFlowDam::InitDams(const std::string& piFile, std::string& message) {
    try {
        // Both lists are emptied first so that a second call does not add to the dams of an
        // earlier file.
        series_.clear();
        dams_.clear();
        // A PI file that does not exist is not an error: the result is no dams, Count is 0 and the
        // result is true.
        if (!FileExists(piFile)) {
            return true;
        }
        std::string error;
        if (!getSeriesFromXML(update_.messages, piFile, series_, error, true)) {
            // The reader's error text is joined directly to this text, with no separator added
            // between them.
            message = error + "while reading XML inputfile in clsFlowDam.InitDams: " + piFile;
            return false;
        }
        // dams_ stores indices into series_, which is not changed again after this, so the indices
        // stay valid for Run.
        for (std::size_t i = 0; i < series_.size(); ++i) {
            if (HasValue(series_[i])) {
                dams_.push_back(i);
            }
        }
        return true;
    } catch (...) {
        // The failure is reported here, not put into message, so message stays empty and
        // WriteFlowDamConstruction adds no second warning for it.
        Inform(update_, ProcedureErrorText(CurrentFailure(), "CollectDams of Module mod_Batch"), Level::Info);
        return false;
    }
}

bool clsFlowDam::Run(std::string& message) {
    try {
        // all_of stops at the first dam that fails, so later dams are not made and dams already
        // made stay in the network. An empty list gives true.
        return std::all_of(dams_.begin(), dams_.end(),
                           [&](std::size_t dam) { return CreateDam(series_[dam], message); });
    } catch (...) {
        message = ProcedureErrorText(CurrentFailure(), "clsFlowDam.Run");
        return false;
    }
}

bool clsFlowDam::CreateDam(const clsSeries& series, std::string& message) {
    try {
        const std::string& segment = series.sLocationID;
        ReachSegProperties properties;
        // On return the properties hold the segment's position, and either values from the
        // dimensions file or the defaults: bed level -100 and width 10.
        if (!GetReachSegProperties(segment, properties, message)) {
            return false;
        }
        // The dam sits at the middle of the segment. Example: upstream at 200 and downstream at
        // 500 give 200 + 300 / 2 = 350.
        const double position =
            properties.upstreamDistance + (properties.downstreamDistance - properties.upstreamDistance) / 2;
        std::string id = TimestampedId(update_.settings.Now(), "_" + segment);
        // The weir data are written only when the dam object was created first. The crest table is
        // the series turned into levels above the bed.
        if (!CreateDamInNetwork(update_, kOwner, "Temporary dam object at reachseg " + segment, id,
                                properties.reachId, position, message) ||
            !CreateWeirData(update_, kOwner,
                            {id, "Temporary dam object", "Time controller at dam", properties.bedLevel,
                             properties.width, "tmpflowdam.prn"},
                            CrestLevels(series, properties.bedLevel), message)) {
            return false;
        }
        Inform(update_,
               "Dam created at reachsegment " + segment + "\r\nwith ID " + id + " at reach-location " +
                   properties.reachId + " - " + FormatShortDouble(position),
               Level::Info, false);
        return true;
    } catch (...) {
        // Here too the failure is reported rather than put into message, and the false result
        // makes Run stop.
        Inform(update_, ProcedureErrorText(CurrentFailure(), "clsFlowDam.CreateDam"), Level::Error);
        return false;
    }
}

bool clsFlowDam::GetReachSegProperties(const std::string& segmentId, ReachSegProperties& properties,
                                       std::string& message) {
    try {
        // An empty optional means the current network has no segment with this id.
        const std::optional<NetworkGridPoints::Segment> segment = update_.GridPoints().FindSegment(segmentId);
        if (!segment) {
            message = "Defined reachsegment does not exist in the current model: " + segmentId;
            return false;
        }
        properties.reachId = segment->reachId;
        properties.upstreamPoint = segment->upstreamPoint;
        properties.upstreamDistance = segment->upstreamDistance;
        properties.downstreamPoint = segment->downstreamPoint;
        properties.downstreamDistance = segment->downstreamDistance;
        for (const std::string& line :
             {"Dam at reach segment " + segmentId + " has next properties",
              "ReachID            = " + segment->reachId, "Downstream Node ID = " + segment->downstreamPoint,
              "Ds Node distance   = " + FormatShortDouble(segment->downstreamDistance),
              "Upstream Node ID   = " + segment->upstreamPoint,
              "Us Node distance   = " + FormatShortDouble(segment->upstreamDistance)}) {
            Inform(update_, line, Level::Debug, false);
        }
        std::string file;
        // False covers both a missing dimensions file and missing levels. Either way the default
        // bed level is used and reported, even if a width was taken from the file.
        if (ReadDimensions(segmentId, properties, file)) {
            Inform(update_, "Bed level for dam at reach segment " + segmentId + " derived from " + file,
                   Level::Debug, false);
        } else {
            Inform(update_, "Default bed level used for dam at reach segment " + segmentId, Level::Info,
                   false);
        }
        Inform(update_,
               "Bed level for dam at reach segment " + segmentId + " = " +
                   FormatShortSingle(properties.bedLevel),
               Level::Debug, false);
        return true;
    } catch (...) {
        message = ProcedureErrorText(CurrentFailure(), "clsFlowDam.GetReachSegProperties");
        return false;
    }
}

bool clsFlowDam::ReadDimensions(const std::string& segmentId, ReachSegProperties& properties,
                                std::string& file) {
    // file is set even when no file was found, and then holds the empty path.
    const LocationDimensions* dimensions = Dimensions(file);
    if (dimensions == nullptr) {
        return false;
    }
    // A value the file lacks keeps its default.
    const auto parameters = dimensions->Parameters(segmentId);
    // The width is applied before the levels are checked, so it stays even when ReadDimensions
    // then returns false.
    properties.width = ValueNamed(parameters, "width").value_or(properties.width);
    const std::optional<float> begin = ValueNamed(parameters, "begin level");
    const std::optional<float> end = ValueNamed(parameters, "end level");
    if (!begin || !end) {
        return false;
    }
    // The bed level is the mean of the two levels. Example: begin 1.0 and end 3.0 give 2.0.
    properties.bedLevel = (*begin + *end) / 2;
    return true;
}

const LocationDimensions* clsFlowDam::Dimensions(std::string& file) {
    // An empty outer optional means the file has not been looked for yet, and an empty inner one
    // means it was looked for and not found. Either way the search runs only once.
    if (!dimensions_) {
        dimensionsFile_ = FindDimensionsFile(update_.workDir, caseDir_, "reachdim.his");
        dimensions_.emplace(dimensionsFile_.empty()
                                ? std::nullopt
                                : std::optional(LocationDimensions::Read(dimensionsFile_)));
    }
    file = dimensionsFile_;
    // The pointer refers into the cached value and stays valid for as long as this object lives.
    return dimensions_->has_value() ? &**dimensions_ : nullptr;
}

bool WriteFlowDamConstruction(JobUpdate& update, const std::string& caseDir, const std::string& piFile,
                              bool& networkChanged) {
    try {
        // The dams object lives only for this call, so its cached dimensions are read again for
        // each PI file.
        clsFlowDam dams(update, caseDir);
        std::string message;
        if (!dams.InitDams(piFile, message)) {
            // The message can be empty when the failure was already reported inside InitDams.
            if (!message.empty()) {
                Warn(update, message);
            }
            return false;
        }
        // With no dams, the result is true and networkChanged is left untouched.
        if (dams.Count() == 0) {
            Inform(update, "No dam objects found in file " + piFile, Level::Debug, false);
            return true;
        }
        if (!dams.Run(message)) {
            if (!message.empty()) {
                Warn(update, message);
            }
            Warn(update, "Creation of damobject(s) failed.");
            return false;
        }
        // Set only to true and never to false, so its starting value is up to the caller.
        networkChanged = true;
        return true;
    } catch (...) {
        Inform(update, ProcedureErrorText(CurrentFailure(), "mod_Batch.WriteFlowDamConstruction"),
               Level::Info);
        return false;
    }
}

}  // namespace vld
