#pragma once

#include <array>
#include <string>
#include <vector>

#include "batch/enmSubParType.h"
#include "entity/KeyedTexts.h"
#include "modelinput/AllowedParameter.h"

namespace vld {

struct Reporter;
class clsFileNames;
struct BatchDefinition;

// The kinds of shared definition an unpaved area of the rainfall-runoff model points to, in the order
// they are read and listed.
enum class RRDefinitionKind { Alfa, Ernst, Seepage, Storage, Infiltration, InitialGroundwater };
inline constexpr std::size_t kRRDefinitionKinds = 6;

// The rainfall-runoff name-to-id lookups: per lookup, label to id. A label is the entity's "nm", or
// "nm" + "_" + id when that name was taken already; the lookup's keys in order are its label list.
struct RRDefinitionLists {
    std::array<KeyedTexts, kRRDefinitionKinds> Definitions;  // by RRDefinitionKind
    KeyedTexts IndustryDemand;                               // DEMD of industry.tbl
    KeyedTexts IndustryDischarge;                            // DISC of industry.tbl
    KeyedTexts BoundaryTables;                               // BN_T of bound3b.tbl

    KeyedTexts& Of(RRDefinitionKind kind) { return Definitions[static_cast<std::size_t>(kind)]; }
    const KeyedTexts& Of(RRDefinitionKind kind) const { return Definitions[static_cast<std::size_t>(kind)]; }
};

// The label the editor shows for a rainfall-runoff type ("Seepage definition" ...); empty for others.
std::string RRDisplayLabel(enmSubParType type);

// Where each kind of unpaved definition lives and how an unpaved area names it.
struct RRDefinitionSource {
    RRDefinitionKind kind;
    enmSubParType type;
    const char* keyword;              // of the definition's entity
    std::string clsFileNames::*file;  // the definition's file
    const char* attribute;            // of the UNPV body; "ig 1" is the token pair "ig" "1"
};
const std::array<RRDefinitionSource, kRRDefinitionKinds>& RRDefinitionSources();
// The source of an unpaved-definition type; null for any other type.
const RRDefinitionSource* FindRRDefinitionSource(enmSubParType type);

// Whether a type needs the lookups: the six unpaved definitions and the DEMD, DISC and BN_T tables.
bool UsesRRDefinitionLists(enmSubParType type);

// Fills the lookups from the base case (the batch's CaseDir) for a run without the window, which never
// lists what may vary: when the case uses "3b" and a sub-parameter of a set in use needs them.
void FillRRDefinitionListsForRun(Reporter& messages, const clsFileNames& names, const BatchDefinition& batch,
                                 RRDefinitionLists& lists);

// Read the base case's files in caseDir, fill their lookups anew and append to list the entries the
// parameter-set editor offers (name + " '" + label + "'"). A file that cannot be read leaves its lookups
// empty; a definition without "nm" or with an id taken already is reported and left out of its lookup.
void GetRRUnpavedDefinitions(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                             std::vector<AllowedParameter>& list, RRDefinitionLists& lists);
void GetRRIndustryTables(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                         std::vector<AllowedParameter>& list, RRDefinitionLists& lists);
void GetRRBoundaryTables(Reporter& messages, const clsFileNames& names, const std::string& caseDir,
                         std::vector<AllowedParameter>& list, RRDefinitionLists& lists);

}  // namespace vld
