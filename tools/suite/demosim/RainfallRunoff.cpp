/*
 * Builds the rainfall-runoff forcings of the demo network. Each UNPV area of unpaved.3b becomes an
 * hourly runoff table at the point its "ci" names, and each DISC table of industry.tbl becomes an
 * inflow at its point. An area's seepage and storage capacity are looked up by the ids it names,
 * in unpaved.sep and unpaved.sto. Ids are collected even with no network or an unknown point,
 * which lets RunRecord call this with a null network.
 */
#include "demosim/RainfallRunoff.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "entity/EntityFile.h"

namespace vld::demosim {

namespace {

constexpr Timestamp kHour = 3600;

double Number(const std::string& body, const std::string& attribute) {
    // Parses with "." as the decimal separator.
    return ParseDouble(EntityParser::GetAttributeValue(body, attribute), ".");
}

// The value of attribute of the definition id in file; 0 when there is none.
double DefinitionValue(const std::string& file, const std::string& keyword, const std::string& id,
                       const std::string& attribute) {
    // A missing definition gives 0. Zero seepage means nothing seeps away, and zero capacity means
    // all stored water runs off each hour.
    const std::string body = EntityFile::FindEntity(file, keyword, id);
    return body.empty() ? 0.0 : Number(body, attribute);
}

// The hourly runoff of one area, m3/s.
TimeTable AreaRunoff(double area, double seepage, double storageCapacity, double stored,
                     const std::optional<RainfallEvent>& rain, Timestamp start, Timestamp end) {
    std::vector<std::pair<Timestamp, double>> points;
    // Hourly from start to end inclusive. Example: stored 0, rain 12 mm, seepage 24 mm/day (1
    // mm/h) and capacity 5 mm give stored 11, excess 6 mm and 5 mm kept; over 10000 m2 that is
    // 6/1000*10000/3600 ≈ 0.0167 m3/s.
    for (Timestamp t = start; t <= end; t += kHour) {
        // The intensity of the rain step holding t, taken as constant over the hour ending at t,
        // in millimetres.
        const double rainMm = rain ? rain->IntensityAt(t) * 1000.0 * kHour : 0.0;
        // The storage is floored at 0, so seepage never makes it negative.
        stored = std::max(0.0, stored + rainMm - seepage / 24.0);
        const double excess = std::max(0.0, stored - storageCapacity);
        stored -= excess;
        points.emplace_back(t, excess / 1000.0 * area / kHour);
    }
    return TimeTable::FromPoints(std::move(points));
}

}  // namespace

RainfallRunoffInputs ReadRainfallRunoff(const CaseInputFiles& files, const DemoNetwork* network,
                                        const std::optional<RainfallEvent>& rain, Timestamp start,
                                        Timestamp end, const std::map<std::string, double>& startStorage) {
    RainfallRunoffInputs inputs;
    const std::string unpaved = files.FileNamed("unpaved.3b");
    bool ok = false;
    for (const std::string& body : EntityFile::ReadAllEntities(unpaved, "UNPV", ok)) {
        RainfallRunoffInputs::Area area{EntityParser::GetAttributeValue(body, "id"),
                                        EntityParser::GetAttributeValue(body, "sp"),
                                        EntityParser::GetAttributeValue(body, "sd")};
        // -1 without a network or for an unknown point. The area then gets no forcing, but its ids
        // are still listed.
        const int node =
            network == nullptr ? -1 : network->NodeIndex(EntityParser::GetAttributeValue(body, "ci"));
        if (node >= 0) {
            const auto stored = startStorage.find(area.id);
            inputs.forcings.push_back(
                {NodeForcing::Kind::Inflow, node, 1.0,
                 AreaRunoff(Number(body, "ga"),
                            DefinitionValue(files.FileNamed("unpaved.sep"), "SEEP", area.seepage, "sp"),
                            DefinitionValue(files.FileNamed("unpaved.sto"), "STDF", area.storage, "ml"),
                            stored == startStorage.end() ? 0.0 : stored->second, rain, start, end)});
        }
        // The move must follow the forcing, because the lookups above read area.seepage and
        // area.storage.
        inputs.areas.push_back(std::move(area));
    }
    const std::string industry = files.FileNamed("industry.tbl");
    for (const std::string& body : EntityFile::ReadAllEntities(industry, "DISC", ok)) {
        inputs.discharges.push_back(EntityParser::GetAttributeValue(body, "id"));
        const int node =
            network == nullptr ? -1 : network->NodeIndex(EntityParser::GetAttributeValue(body, "ci"));
        if (node >= 0) {
            // The DISC table's rows are taken as the inflow values, at full share.
            inputs.forcings.push_back({NodeForcing::Kind::Inflow, node, 1.0,
                                       TimeTable::FromRows(EntityParser::GetTableText(body))});
        }
    }
    for (const std::string& body : EntityFile::ReadAllEntities(industry, "DEMD", ok)) {
        // Demands are only listed; they add no forcing.
        inputs.demands.push_back(EntityParser::GetAttributeValue(body, "id"));
    }
    return inputs;
}

}  // namespace vld::demosim
