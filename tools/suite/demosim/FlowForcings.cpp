#include "demosim/FlowForcings.h"

#include <string_view>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "entity/EntityFile.h"

namespace vld::demosim {

namespace {

struct Target {
    int node;
    double share;
};

class ForcingReader {
  public:
    ForcingReader(const CaseFlowFiles& files, const DemoNetwork& network)
        : files_(files), network_(network) {}

    void ReadBoundaries() {
        for (const std::string& body : Bodies(files_.boundaries, "FLBO")) {
            // ty 0 h_ wd 0 <level> 0 | ty 1 q_ dt 1 0 0 (table) | ty 1 q_ dt 11 ... '<reference table>',
            // the reference's id standing fifth to seventh after "ty"
            const std::vector<std::string> type = EntityParser::GetAttributeValues(body, "ty", 7);
            const bool level = type[1] == "0";
            if (level || type[1] == "1") {
                Add(level ? NodeForcing::Kind::WaterLevel : NodeForcing::Kind::Inflow, body, "FLBO", type[4],
                    {type[5], type[6], type[7]});
            }
        }
    }

    void ReadLaterals() {
        for (const char* keyword : {"FLNO", "FLBR", "FLDI"}) {
            for (const std::string& body : Bodies(files_.laterals, keyword)) {
                // dc lt 0 <discharge> 0 | dc lt 1 (table) | dc lt 11 '<reference table>'
                const std::vector<std::string> discharge = EntityParser::GetAttributeValues(body, "dc", 3);
                if (discharge[1] == "lt") {
                    Add(NodeForcing::Kind::Inflow, body, keyword, discharge[2], {discharge[3]});
                }
            }
        }
    }

    std::vector<NodeForcing> forcings;

  private:
    static std::vector<std::string> Bodies(const std::string& file, const char* keyword) {
        bool ok = false;
        return EntityFile::ReadAllEntities(file, keyword, EntityFile::BodyForm::Complete, ok);
    }

    // mode "0": the constant values[0]; "1": the entity's own table; "11": the first of values that
    // names a reference table.
    void Add(NodeForcing::Kind kind, const std::string& body, const char* keyword, const std::string& mode,
             const std::vector<std::string>& values) {
        TimeTable table;
        if (mode == "0") {
            table = TimeTable::Constant(LeadingNumber(values[0]));
        } else if (mode == "1") {
            table = TimeTable::FromRows(EntityParser::GetTableText(body));
        } else if (mode == "11") {
            table = ReferenceTable(values);
        } else {
            return;
        }
        for (const Target& target : TargetsOf(EntityParser::GetAttributeValue(body, "id"), keyword)) {
            forcings.push_back({kind, target.node, target.share, table});
        }
    }

    TimeTable ReferenceTable(const std::vector<std::string>& ids) const {
        for (const std::string& id : ids) {
            if (const std::string body = EntityFile::FindEntity(files_.tables, "BTBL", id); !body.empty()) {
                return TimeTable::FromRows(EntityParser::GetTableText(body));
            }
        }
        return {};
    }

    // The node or reach named by the id itself, or else by the "ci" of its network entity.
    std::vector<Target> TargetsOf(const std::string& id, const char* keyword) const {
        for (const std::string& name :
             {id, EntityParser::GetAttributeValue(EntityFile::FindEntity(files_.connections, keyword, id),
                                                  "ci")}) {
            if (const int node = network_.NodeIndex(name); node >= 0) {
                return {{node, 1.0}};
            }
            if (const int reach = network_.ReachIndex(name); reach >= 0) {
                // A diffuse lateral gives its discharge per metre of reach.
                const DemoNetwork::Reach& onReach = network_.Reaches()[reach];
                const double share = std::string_view(keyword) == "FLDI" ? onReach.length / 2 : 0.5;
                return {{onReach.from, share}, {onReach.to, share}};
            }
        }
        return {};
    }

    const CaseFlowFiles& files_;
    const DemoNetwork& network_;
};

}  // namespace

std::vector<NodeForcing> ReadFlowForcings(const CaseFlowFiles& files, const DemoNetwork& network) {
    ForcingReader reader(files, network);
    reader.ReadBoundaries();
    reader.ReadLaterals();
    return reader.forcings;
}

}  // namespace vld::demosim
