/*
 * Rebuilds three rainfall-runoff table files from the series of a PI file. Each public converter
 * runs its work through RunModelFileConversion and opens a ModelFileConversion with
 * ModelFileConversion::Start. WriteKeptEntities then writes the copied keyword and the old
 * definitions of nodes without a series, after which every other node gets a fresh table and
 * Commit is called last. The open-water and controller converters share ConvertTables and find a
 * node's series by its id alone. The boundary converter first indexes and checks all series in a
 * BoundarySeries, then writes rows of time, water level and salinity per node. Any step that
 * returns false before Commit leaves the run uncommitted.
 */
#include "pi/RRTableConversion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "base/DateTime.h"
#include "base/EntityParser.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "entity/EntityText.h"
#include "pi/ModelFileConversion.h"
#include "pi/SeriesRows.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

using Form = EntityFile::BodyForm;

// What one table converter calls its keywords and its nodes.
struct TableKind {
    // Name handed to RunModelFileConversion and ModelFileConversion::Start for this converter.
    const char* routine;
    const char* copied;     // keyword written back whole; null for none
    const char* converted;  // keyword whose tables come from the series
    // The two complaint texts handed to KeepDefinitions for ids whose definitions it cannot keep.
    KeptDefinitionTexts texts;
};

const TableKind kOpenWater{
    "ConvertXML2RR_OpenWater_Tbl_file",
    "H0_T",
    "OW_T",
    {"No openwater table defined in XML file for OW_T node ",
     "No openwater table defined in XML file nor in original openwate.tbl for OW_T node "}};
const TableKind kController{
    "ConvertXML2RR_TimeController_Tbl_file",
    "SWLV",
    "INST",
    {"No Struct3b table defined in XML file for INST node ",
     "No Struct3b table defined in XML file nor in original struct3b.tbl for INST node "}};
// Copies no keyword, so WriteKeptEntities goes straight to the BN_T bodies.
const TableKind kBoundary{"ConvertXML2RR_BoundTblFile",
                          nullptr,
                          "BN_T",
                          {"No bound table defined in XML file for node ",
                           "No bound table defined in XML file nor in original bound3b.tbl for node "}};

std::string IdOf(const std::string& body) {
    return EntityParser::GetAttributeValue(body, "id");
}

// Writes the copied keyword whole, then the kept definitions of the converted keyword's ids that have
// no series (hasSeries), and gives the bodies (without table) of the converted keyword; false after
// "Stopped converting ..." when a kept id is missing.
bool WriteKeptEntities(ModelFileConversion& conversion, const TableKind& kind,
                       const std::function<bool(const std::string& id)>& hasSeries,
                       std::vector<std::string>& bodies) {
    // Copied entities are written before any converted one, so they come first in the new file.
    if (kind.copied != nullptr) {
        for (const std::string& body : conversion.ReadBodies(kind.copied, Form::Complete)) {
            conversion.WriteEntity(kind.copied, body);
        }
    }
    // The caller gets the bodies without their old table, so it can append a new table to those
    // that have a series.
    bodies = conversion.ReadBodies(kind.converted, Form::WithoutTable);
    std::vector<std::string> kept;
    for (const std::string& body : bodies) {
        // Example: OW_T nodes A and B with a series only for A give kept = {B}; A is written later
        // by the caller.
        if (const std::string id = IdOf(body); !hasSeries(id)) {
            kept.push_back(id);
        }
    }
    // Returning false here makes the caller return before Commit.
    if (!conversion.KeepDefinitions(kind.converted, kept, kind.texts)) {
        conversion.Complain("Stopped converting due to missing boundarys. ");
        return false;
    }
    return true;
}

// The open-water and controller converters: one series per node, its values as the table rows.
bool ConvertTables(Reporter& messages, const TableKind& kind, const std::string& modelFile,
                   const std::string& xmlFile) {
    return RunModelFileConversion(messages, kind.routine, [&] {
        const std::unique_ptr<ModelFileConversion> conversion =
            ModelFileConversion::Start(messages, kind.routine, xmlFile, modelFile);
        std::vector<std::string> bodies;
        // The lambda is used only inside WriteKeptEntities, while conversion is still alive; a
        // failed Start ends the run before it is called.
        if (conversion == nullptr ||
            !WriteKeptEntities(
                *conversion, kind, [&](const std::string& id) { return conversion->SeriesOf(id) != nullptr; },
                bodies)) {
            return false;
        }
        bool everyTableFilled = true;
        for (const std::string& body : bodies) {
            const std::string id = IdOf(body);
            const clsSeries* series = conversion->SeriesOf(id);
            // A node without a series was already written as a kept definition.
            if (series == nullptr) {
                continue;
            }
            if (conversion->WriteTableEntity(kind.converted, body, *series)) {
                conversion->Inform(std::string("Parsing ") + kind.converted + " " + id);
            } else {
                // An empty series does not stop the loop: the remaining tables are still written
                // and Commit still runs, but the result turns false.
                ReportMessage(messages, "No values in time series for " + id, MsgBox::Information, "",
                              Level::Error, false);
                everyTableFilled = false;
            }
        }
        conversion->Commit();
        return everyTableFilled;
    });
}

// The boundary nodes' series: by location and parameter, with the two parameters chosen.
struct BoundarySeries {
    // Example: location N1 and parameter H give the key N1_H; a pair met twice keeps its first
    // series.
    std::unordered_map<std::string, const clsSeries*> byPair;  // location + "_" + parameter
    // Only the keys count: it serves as the set of location ids that have series.
    std::unordered_map<std::string, bool> locations;
    // Parameter ids chosen by LastHolding for water level and for salinity.
    std::string level;
    std::string salinity;

    const clsSeries* Of(const std::string& location, const std::string& parameter) const {
        const auto found = byPair.find(location + "_" + parameter);
        return found == byPair.end() ? nullptr : found->second;
    }
};

// The last of parameters that holds one of the words, any letter case; empty when none does.
std::string LastHolding(const std::vector<std::string>& parameters,
                        std::initializer_list<const char*> words) {
    // Later parameters overwrite earlier matches, so when Level and WaterHoogte both match,
    // WaterHoogte is chosen.
    std::string chosen;
    for (const std::string& parameter : parameters) {
        const std::string lower = ToLowerAscii(parameter);
        for (const char* word : words) {
            if (lower.find(word) != std::string::npos) {
                chosen = parameter;
            }
        }
    }
    return chosen;
}

// The series indexed and checked; the text of the first check that fails, or empty.
std::string IndexBoundarySeries(const std::vector<clsSeries>& series, BoundarySeries& index) {
    const std::string stopped = "Stopped converting because input not consistent. ";
    std::vector<std::string> parameters;
    bool uniquePairs = true;
    for (const clsSeries& one : series) {
        // Every series is compared with the first, so one differing length stops the check at
        // once.
        if (one.lValCounter() != series.front().lValCounter()) {
            return stopped + "The number of timesteps should be the same for all series.";
        }
        // emplace runs before the &&, so every series is indexed even after a duplicate pair has
        // been seen.
        uniquePairs =
            index.byPair.emplace(one.sLocationID + "_" + one.sParameterID, &one).second && uniquePairs;
        index.locations.emplace(one.sLocationID, true);
        if (std::find(parameters.begin(), parameters.end(), one.sParameterID) == parameters.end()) {
            parameters.push_back(one.sParameterID);
        }
    }
    // Unique pairs numbering locations times parameters means every location has every parameter:
    // 3 locations and 2 parameters need exactly 6 distinct series.
    if (!uniquePairs || parameters.empty() || parameters.size() > 2 ||
        series.size() != index.locations.size() * parameters.size()) {
        return stopped + "The number of series found does not meet the criteria.";
    }
    index.level = LastHolding(parameters, {"level", "hoogte"});
    if (index.level.empty()) {
        return stopped + "No parameter found for 'water level'";
    }
    index.salinity = LastHolding(parameters, {"salin", "chlorid"});
    // An empty text means the index is complete and both parameters were found.
    return index.salinity.empty() ? stopped + "No parameter found for 'salinity'" : "";
}

// The rows of one node: time, level and salinity where both are known. Gives the number of times left
// out for a missing salinity.
long WriteBoundaryRows(std::ostream& out, const clsSeries& level, const clsSeries& salinity) {
    std::string block;
    char text[kDateTimeTextRoom];
    long salinityGaps = 0;
    // Series values are numbered from 1 to lValCounter.
    for (std::int32_t i = 1; i <= level.lValCounter(); ++i) {
        const float value = level.sngValues(i);
        // A missing level drops the time without counting it.
        if (IsMissing(value, level.sngMissingValue)) {
            continue;
        }
        const float salt = salinity.sngValues(i);
        if (IsMissing(salt, salinity.sngMissingValue)) {
            ++salinityGaps;
            continue;
        }
        // Infinity is checked only for values already known not to be missing, and the failure
        // names the series that holds it.
        if (std::isinf(value) || std::isinf(salt)) {
            throw InfiniteValueFailure(std::isinf(value) ? level : salinity, i);
        }
        block += '\'';
        // FormatDateTimeTo fills text and returns the number of characters it wrote; ';' is passed
        // on to it.
        block.append(text, FormatDateTimeTo(text, level.dtEventDate(i), ';'));
        block += "' ";
        block.append(text, FormatShortSingleTo(text, value));
        block += ' ';
        block.append(text, FormatShortSingleTo(text, salt));
        block += " <\r\n";
        // Rows go to the stream in blocks of about 64 KiB, so the block string never grows much
        // past that.
        if (block.size() >= 64 * 1024) {
            out << block;
            block.clear();
        }
    }
    out << block;
    return salinityGaps;
}

void WriteBoundaryNode(ModelFileConversion& conversion, const std::string& body,
                       const BoundarySeries& index) {
    const std::string id = IdOf(body);
    const clsSeries* level = index.Of(id, index.level);
    // A BN_T id without series was already written as a kept definition.
    if (level == nullptr) {
        return;
    }
    std::string head = body;
    // Line breaks are stripped so the body fits after BN_T on one line before TBLE.
    Strip_VbCrLf_FromEntity(head);
    std::ostream& out = conversion.Out();
    out << "BN_T " << head << "\r\nTBLE\r\n";
    // Each location in the index has both parameters, as IndexBoundarySeries checked.
    const long gaps = WriteBoundaryRows(out, *level, *index.Of(id, index.salinity));
    out << "tble bn_t\r\n";
    // A node's gaps are reported once, as a count, after its table.
    if (gaps > 0) {
        ReportMessage(conversion.Messages(),
                      "Salinity missing at " + std::to_string(gaps) + " times for node " + id +
                          "; those times are left out of its table.",
                      MsgBox::Exclamation, "", Level::Warning, false);
    }
    conversion.Inform("Parsing BN_T " + id + "_" + index.salinity);
}

}  // namespace

bool ConvertXML2RR_OpenWater_Tbl_file(Reporter& messages, const std::string& modelFile,
                                      const std::string& xmlFile) {
    return ConvertTables(messages, kOpenWater, modelFile, xmlFile);
}

bool ConvertXML2RR_TimeController_Tbl_file(Reporter& messages, const std::string& modelFile,
                                           const std::string& xmlFile) {
    return ConvertTables(messages, kController, modelFile, xmlFile);
}

bool ConvertXML2RR_BoundTblFile(Reporter& messages, const std::string& modelFile,
                                const std::string& xmlFile) {
    return RunModelFileConversion(messages, kBoundary.routine, [&] {
        const std::unique_ptr<ModelFileConversion> conversion =
            ModelFileConversion::Start(messages, kBoundary.routine, xmlFile, modelFile);
        if (conversion == nullptr) {
            return false;
        }
        BoundarySeries index;
        // All series are checked before anything is written, so a refused input writes no entity.
        if (const std::string refused = IndexBoundarySeries(conversion->Series(), index); !refused.empty()) {
            conversion->Complain(refused);
            return false;
        }
        std::vector<std::string> bodies;
        if (!WriteKeptEntities(
                *conversion, kBoundary, [&](const std::string& id) { return index.locations.count(id) != 0; },
                bodies)) {
            return false;
        }
        for (const std::string& body : bodies) {
            WriteBoundaryNode(*conversion, body, index);
        }
        conversion->Commit();
        return true;
    });
}

}  // namespace vld
