/*
 * Builds the rainfall-runoff label-to-id lookups and the parameter-set editor's entry list from a
 * base case's files. The unpaved path first collects the distinct UNPV ids of the unpaved file. It
 * then reads the bodies of each of the six definition sources, fills that kind's lookup, and adds
 * one entry per area when the file holds any body of that keyword. The industry and boundary paths
 * read their tables and add one entry per label. FillRRDefinitionListsForRun drives all three for
 * a run without the editor and throws the entries away.
 */
#include "modelinput/RRDefinitionLists.h"

#include <algorithm>
#include <unordered_set>

#include "base/EntityParser.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityFile.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

using T = enmSubParType;
using K = RRDefinitionKind;

// Entries follow the order of RRDefinitionKind, and the editor's entries are appended in this
// order. Alfa and Ernst read the same file and differ only by keyword. The last field is the UNPV
// attribute that points at the definition; "ig 1" is a token pair, not an attribute name.
const std::array<RRDefinitionSource, kRRDefinitionKinds> kSources{{
    {K::Alfa, T::rr_up_alfadef, "ALFA", &clsFileNames::UnpavedAlf, "ad"},
    {K::Ernst, T::rr_up_ernstdef, "ERNS", &clsFileNames::UnpavedAlf, "ed"},
    {K::Seepage, T::rr_up_seepdef, "SEEP", &clsFileNames::UnpavedSep, "sp"},
    {K::Storage, T::rr_up_stordef, "STDF", &clsFileNames::UnpavedSto, "sd"},
    {K::Infiltration, T::rr_up_infdef, "INFC", &clsFileNames::UnpavedInf, "ic"},
    {K::InitialGroundwater, T::rr_up_initdef, "IG_T", &clsFileNames::UnpavedTbl, "ig 1"},
}};

void Warn(Reporter& messages, const std::string& text) {
    ReportMessage(messages, text, MsgBox::Exclamation, "", Level::Warning, false);
}

// Fills lookup anew from the bodies of keyword in file: label to id. A definition that no label could
// name right (no id, no name, an id or a label taken already) is reported and left out; a class value
// can still name it by its id when it has one.
void FillLookup(Reporter& messages, KeyedTexts& lookup, const std::vector<std::string>& bodies,
                const std::string& keyword, const std::string& file) {
    // Starts empty so that labels from an earlier read or an earlier base case never survive.
    lookup = KeyedTexts();
    // Holds every id seen, named or not, so a second body with the id of a nameless first one is
    // still caught as a duplicate.
    std::unordered_set<std::string> ids;
    for (const std::string& body : bodies) {
        const std::string id = EntityParser::GetAttributeValue(body, "id");
        const std::string name = EntityParser::GetAttributeValue(body, "nm");
        const std::string what = keyword + " '" + id + "' in " + file;
        if (id.empty()) {
            Warn(messages,
                 "A " + keyword + " definition without id in " + file + " is left out of the list.");
        } else if (!ids.insert(id).second) {
            Warn(messages, "Definition " + what + " occurs twice; only the first one is used.");
        } else if (name.empty()) {
            Warn(messages, "Definition " + what + " has no name (nm); it can be chosen by its id only.");
        } else if (!lookup.Add(name, id) && !lookup.Add(name + "_" + id, id)) {
            Warn(messages,
                 "Definition " + what + " has the label of another one; it can be chosen by its id only.");
        }
    }
}

void AppendEntries(std::vector<AllowedParameter>& list, const std::vector<std::string>& names,
                   enmSubParType type) {
    // Example: type rr_up_alfadef and name "A1" give "A1 'Alfa definition'". RRDisplayLabel has no
    // text for rr_boundarytable, so boundary entries end in " ''". They still contain the quote
    // that the writers use to tell a label from an id.
    const std::string label = " '" + RRDisplayLabel(type) + "'";
    for (const std::string& name : names) {
        list.push_back({name + label, type});
    }
}

// Reads keyword's bodies of file into lookup and appends one entry per label; false, after the report,
// when the file cannot be read.
bool ReadTables(Reporter& messages, const std::string& file, const std::string& keyword, enmSubParType type,
                KeyedTexts& lookup, std::vector<AllowedParameter>& list) {
    bool ok = false;
    const std::vector<std::string> bodies = EntityFile::ReadAllEntities(file, keyword, ok);
    if (!ok) {
        // A failed read clears the lookup too, so stale labels cannot map this file's names.
        lookup = KeyedTexts();
        ReportMessage(messages, "Could not read the " + keyword + " records from " + file,
                      MsgBox::Exclamation, "Error:", Level::Info, true);
        return false;
    }
    FillLookup(messages, lookup, bodies, keyword, file);
    // The lookup's keys, in order, are its label list, so every label that was kept becomes one
    // entry.
    AppendEntries(list, lookup.Keys(), type);
    return true;
}

// Collects the distinct, non-empty UNPV ids in file order; empty ids and repeats are dropped.
std::vector<std::string> UnpavedAreaIds(const std::string& file) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (std::string& id : EntityFile::ReadEntityIds(file, "UNPV")) {
        if (!id.empty() && seen.insert(id).second) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

}  // namespace

// Only these eight types have a display label; rr_boundarytable, among others, falls to the empty
// default.
std::string RRDisplayLabel(enmSubParType type) {
    switch (type) {
        case T::rr_up_seepdef:
            return "Seepage definition";
        case T::rr_up_stordef:
            return "Storage definition";
        case T::rr_up_alfadef:
            return "Alfa definition";
        case T::rr_up_infdef:
            return "Infiltration cap. def.";
        case T::rr_up_initdef:
            return "Init. gw.tbl. def.";
        case T::rr_up_ernstdef:
            return "Ernst definition";
        case T::rr_indusdemandtable:
            return "Industry demand table";
        case T::rr_indusdischargetable:
            return "Industry discharge table";
        default:
            return "";
    }
}

const std::array<RRDefinitionSource, kRRDefinitionKinds>& RRDefinitionSources() {
    return kSources;
}

// Linear search of the six sources. The industry and boundary table types have no source and get
// null.
const RRDefinitionSource* FindRRDefinitionSource(enmSubParType type) {
    for (const RRDefinitionSource& source : kSources) {
        if (source.type == type) {
            return &source;
        }
    }
    return nullptr;
}

bool UsesRRDefinitionLists(enmSubParType type) {
    // These are the six unpaved definition types plus the DEMD, DISC and BN_T table types.
    return FindRRDefinitionSource(type) != nullptr || type == T::rr_indusdemandtable ||
           type == T::rr_indusdischargetable || type == T::rr_boundarytable;
}

void FillRRDefinitionListsForRun(Reporter& messages, const clsFileNames& names, const BatchDefinition& batch,
                                 RRDefinitionLists& lists) {
    // A set counts only when it is not deleted and at least one of its sub-parameters needs the
    // lookups.
    const auto needs = [](const ParameterSet& set) {
        return !set.Deleted && std::ranges::any_of(set.SubParameters, [](const SubParameter& sub) {
            return UsesRRDefinitionLists(sub.Type);
        });
    };
    // When the case does not use 3b, or no set needs the lookups, nothing is read and lists keep
    // whatever they held.
    if (!batch.CaseSettings.Modules.ThreeB || std::ranges::none_of(batch.Parameters, needs)) {
        return;
    }
    std::vector<AllowedParameter> offered;  // the editor's entries, of no use without it
    GetRRUnpavedDefinitions(messages, names, batch.CaseDir, offered, lists);
    GetRRIndustryTables(messages, names, batch.CaseDir, offered, lists);
    GetRRBoundaryTables(messages, names, batch.CaseDir, offered, lists);
}

void GetRRUnpavedDefinitions(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                             std::vector<AllowedParameter>& list, RRDefinitionLists& lists) {
    // Lookups of another base case must never map a label of this one.
    for (KeyedTexts& lookup : lists.Definitions) {
        lookup = KeyedTexts();
    }
    std::vector<std::string> areas;
    // If reading the area ids fails, or the file has no areas, every definition lookup stays
    // cleared and no entry is offered.
    if (!RunReported(messages, "Error in GetRRUnpavedDefinitions: ", Level::Info,
                     [&] { areas = UnpavedAreaIds(JoinPath(caseDir, names.Unpaved3b)); }) ||
        areas.empty()) {
        return;
    }
    // Each source is read inside its own RunReported call, so the loop goes on to the next kind
    // either way.
    for (const RRDefinitionSource& source : kSources) {
        RunReported(messages, "Error in GetRRUnpavedDefinitions: ", Level::Info, [&] {
            const std::string file = JoinPath(caseDir, names.*source.file);
            bool ok = false;
            const std::vector<std::string> bodies = EntityFile::ReadAllEntities(file, source.keyword, ok);
            FillLookup(messages, lists.Of(source.kind), bodies, source.keyword, file);
            // Entries are offered per area, not per definition. With two areas and all six files
            // holding bodies, twelve entries are appended, such as "U1 'Alfa definition'".
            if (!bodies.empty()) {
                AppendEntries(list, areas, source.type);
            }
        });
    }
}

void GetRRIndustryTables(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                         std::vector<AllowedParameter>& list, RRDefinitionLists& lists) {
    RunReported(messages, "Error in GetRRIndustryTables: ", Level::Info, [&] {
        const std::string file = JoinPath(caseDir, names.IndustryTbl);
        // Both tables come from the same file. ReadTables reports a failed read and returns false
        // instead of throwing, so the DISC read still runs after a failed DEMD read.
        ReadTables(messages, file, "DEMD", T::rr_indusdemandtable, lists.IndustryDemand, list);
        ReadTables(messages, file, "DISC", T::rr_indusdischargetable, lists.IndustryDischarge, list);
    });
}

void GetRRBoundaryTables(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                         std::vector<AllowedParameter>& list, RRDefinitionLists& lists) {
    RunReported(messages, "Error in GetRRBoundaryTables: ", Level::Info, [&] {
        ReadTables(messages, JoinPath(caseDir, names.Bound3bTbl), "BN_T", T::rr_boundarytable,
                   lists.BoundaryTables, list);
    });
}

}  // namespace vld
