/*
 * Builds the demo's view of a case's structures by joining three entity files. Each STRU placed in
 * the network file yields one structure, in file order. Its id leads to the controller id in the
 * structure data, and that id leads to the controller's kind and table. IsTimeControlledWeir then
 * picks those the model treats as weirs.
 */
#include "demosim/DemoStructures.h"

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "entity/EntityFile.h"
#include "entity/KeyedTexts.h"

namespace vld::demosim {

namespace {

// The bodies of keyword in file by id, the first of each id.
KeyedTexts BodiesById(const std::string& file, const char* keyword) {
    bool read = false;
    KeyedTexts bodies;
    for (const std::string& body : EntityFile::ReadAllEntities(file, keyword, read)) {
        bodies.Add(EntityParser::GetAttributeValue(body, "id"), body);
    }
    return bodies;
}

}  // namespace

std::vector<DemoStructure> ReadStructures(const CaseStructureFiles& files, const DemoNetwork& network) {
    const KeyedTexts data = BodiesById(files.data, "STRU");
    const KeyedTexts controllers = BodiesById(files.controllers, "CNTL");
    std::vector<DemoStructure> structures;
    bool read = false;
    for (const std::string& placed : EntityFile::ReadAllEntities(files.network, "STRU", read)) {
        DemoStructure structure;
        structure.id = EntityParser::GetAttributeValue(placed, "id");
        structure.reach = network.ReachIndex(EntityParser::GetAttributeValue(placed, "ci"));
        structure.location = LeadingNumber(EntityParser::GetAttributeValue(placed, "lc"));
        if (const std::string* body = data.Find(structure.id)) {
            structure.controller = EntityParser::GetAttributeValue(*body, "cj");
        }
        // With no data body the controller stays empty. When no controller is found, the kind
        // stays -1 and the table stays empty, and IsTimeControlledWeir rejects both.
        if (const std::string* body = controllers.Find(structure.controller)) {
            structure.controllerKind =
                static_cast<int>(LeadingNumber(EntityParser::GetAttributeValue(*body, "ct")));
            structure.table = TimeTable::FromRows(EntityParser::GetTableText(*body));
        }
        structures.push_back(std::move(structure));
    }
    return structures;
}

bool IsTimeControlledWeir(const DemoStructure& structure) {
    // All three must hold, so a structure on no reach, with a hydraulic controller (kind 1), or
    // with an empty table is not a weir.
    return structure.reach >= 0 && structure.controllerKind == 0 && structure.table.RowCount() > 0;
}

}  // namespace vld::demosim
