#pragma once

#include <string>

#include "pi/clsSeries.h"

namespace vld {

struct Reporter;

// What a series of a dambreak PI file tells, by its parameter id.
enum class DambreakRole { None, Activation, CrestLevel, Width };
DambreakRole DambreakRoleOf(const std::string& parameterId);

// True when the series holds a value that is neither missing nor 0: only such series make dambreaks.
bool TakesPartInDambreak(const clsSeries& series);

// Turns every value of the activation series that is not missing into -1, 0 or 1 and gives the side the
// dike breaks to (-1 or 1); false with message when it breaks to both sides or not at all.
bool AnalyseActivation(clsSeries& activation, int& side, std::string& message);

// The weir's crest level and its time table (999999 stands for closed), from the analysed activation
// series and, when it fits the activation, the crest level series.
struct DambreakCrest {
    float level = 0;
    clsSeries table;
};
DambreakCrest DambreakCrestTable(const clsSeries& activation, const clsSeries* crest, float bedLevel);

// The crest width of the breach: the width series (when it fits the activation) at the first active
// moment, else its first value, else the cell size; a width not above 0 becomes 10 after a warning.
float DambreakCrestWidth(Reporter& messages, const std::string& weir, const clsSeries& activation,
                         const clsSeries* width, double cellSize);

}  // namespace vld
