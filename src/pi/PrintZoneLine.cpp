/*
 * Next pads the line with blanks to a multiple of kZoneWidth: 5 characters become 14, while
 * exactly 14 stay as they are.
 */
#include "pi/PrintZoneLine.h"

namespace vld {

PrintZoneLine& PrintZoneLine::Text(const std::string& text) {
    line_ += text;
    return *this;
}

PrintZoneLine& PrintZoneLine::Number(long number) {
    line_ += (number < 0 ? "" : " ") + std::to_string(number) + " ";
    return *this;
}

PrintZoneLine& PrintZoneLine::Next() {
    const std::size_t zones = (line_.size() + kZoneWidth - 1) / kZoneWidth;
    line_.resize(zones * kZoneWidth, ' ');
    return *this;
}

}  // namespace vld
