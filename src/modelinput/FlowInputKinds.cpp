/*
 * Classifies boundary and lateral entity bodies into sub-parameter types by matching the tokens
 * after "ty" or "dc" against two fixed tables, and maps a lateral type back to its keyword. Each
 * boundary row gives one 1D type plus a 2D point type and a 2D line type, and the two reference
 * rows have undefined 2D types. Each lateral row ties a keyword to its constant, table and
 * reference types.
 */
#include "modelinput/FlowInputKinds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/EntityParser.h"
#include "base/NumberText.h"

namespace vld {

namespace {

using T = enmSubParType;

struct BoundaryKind {
    // The tokens are compared as exact text, so "1" and "1.0" do not match.
    std::array<std::string_view, 4> tokens;  // after "ty"
    enmSubParType flow;
    enmSubParType point;  // D2PT
    enmSubParType line;   // D2LI
};

constexpr BoundaryKind kBoundaryKinds[] = {
    {{"0", "h_", "wd", "0"}, T::flow_hc_boundary, T::ovlboundnode_hc, T::ovlboundline_hc},
    {{"0", "h_", "wt", "1"}, T::flow_ht_boundary, T::ovlboundnode_ht, T::ovlboundline_ht},
    {{"0", "h_", "wt", "11"}, T::flow_htref_boundary, T::undefined, T::undefined},
    {{"1", "q_", "dw", "0"}, T::flow_qc_boundary, T::ovlboundnode_qc, T::ovlboundline_qc},
    {{"1", "q_", "dt", "1"}, T::flow_qt_boundary, T::ovlboundnode_qt, T::ovlboundline_qt},
    {{"1", "q_", "dt", "11"}, T::flow_qtref_boundary, T::undefined, T::undefined},
};

struct LateralKind {
    std::string_view keyword;
    enmSubParType constant;   // dc lt 0
    enmSubParType table;      // dc lt 1
    enmSubParType reference;  // dc lt 11
};

// LateralKeyword scans this same table, so a type and its keyword always stay paired.
constexpr LateralKind kLateralKinds[] = {
    {"FLNO", T::flow_latndc, T::flow_latndt, T::flow_latndref},
    {"FLBR", T::flow_latbrc, T::flow_latbrt, T::flow_latbrref},
    {"FLDI", T::flow_latdic, T::flow_latdit, T::flow_latdiref},
};

const BoundaryKind* BoundaryKindOf(std::string_view body) {
    const std::vector<std::string> tokens = EntityParser::GetAttributeValues(body, "ty", 4);
    for (const BoundaryKind& kind : kBoundaryKinds) {
        // Tokens 1 to 4 are compared, token 0 being the one before the values; "0 h_ wt 1" and "0
        // h_ wt 11" are told apart because whole tokens are compared.
        if (std::equal(kind.tokens.begin(), kind.tokens.end(), tokens.begin() + 1)) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

enmSubParType FlowBoundaryType(std::string_view body) {
    const BoundaryKind* kind = BoundaryKindOf(body);
    return kind == nullptr ? T::undefined : kind->flow;
}

enmSubParType OvlBoundaryType(std::string_view keyword, std::string_view body) {
    const BoundaryKind* kind = BoundaryKindOf(body);
    if (kind == nullptr) {
        return T::undefined;
    }
    // Any other keyword gives undefined even for a matched body, and so does a reference row for
    // both D2PT and D2LI.
    return keyword == "D2PT" ? kind->point : keyword == "D2LI" ? kind->line : T::undefined;
}

enmSubParType FlowLateralType(std::string_view keyword, std::string_view body) {
    const std::vector<std::string> tokens = EntityParser::GetAttributeValues(body, "dc", 2);
    for (const LateralKind& kind : kLateralKinds) {
        // Only the row for the given keyword counts, and the first token after "dc" must be "lt".
        if (kind.keyword != keyword || tokens[1] != "lt") {
            continue;
        }
        // Unlike the boundary tokens, this value is compared as a number: 11 gives the reference
        // type and 2 gives undefined.
        const double number = LeadingNumber(tokens[2]);
        return number == 0    ? kind.constant
               : number == 1  ? kind.table
               : number == 11 ? kind.reference
                              : T::undefined;
    }
    return T::undefined;
}

std::string LateralKeyword(enmSubParType type) {
    for (const LateralKind& kind : kLateralKinds) {
        if (type == kind.constant || type == kind.table || type == kind.reference) {
            return std::string(kind.keyword);
        }
    }
    return {};
}

}  // namespace vld
