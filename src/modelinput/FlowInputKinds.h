#pragma once

#include <string>
#include <string_view>

#include "batch/enmSubParType.h"

namespace vld {

// How a flow boundary or lateral gets its values, and what a boundary prescribes.
enum class FlowData { Constant, Table, Reference };
enum class FlowKind { WaterLevel, Discharge };

// The sub-parameter type of a 1D boundary body, from the tokens after "ty" (0 h_ wd 0, 0 h_ wt 1,
// 0 h_ wt 11, 1 q_ dw 0, 1 q_ dt 1, 1 q_ dt 11); undefined for any other.
enmSubParType FlowBoundaryType(std::string_view body);
// The sub-parameter type of a 2D point (D2PT) or line (D2LI) boundary body: the four kinds without a
// reference table; undefined for any other.
enmSubParType OvlBoundaryType(std::string_view keyword, std::string_view body);
// The sub-parameter type of a lateral body of keyword FLNO, FLBR or FLDI, from the tokens after "dc"
// ("lt", then 0, 1 or 11 read as a number); undefined for any other.
enmSubParType FlowLateralType(std::string_view keyword, std::string_view body);

// The keyword of a lateral type (FLNO, FLBR or FLDI); empty for a type that is no lateral.
std::string LateralKeyword(enmSubParType type);

}  // namespace vld
