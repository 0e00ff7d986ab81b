#pragma once

#include <string>

namespace vld {

// A line laid out in print zones, as the evaporation files of the suite are: zones are 14 characters
// wide and start at columns 1, 15, 29 and so on. Next moves to the start of the next zone, the
// following one when the line already reaches past a zone's start. A number is written with one blank
// before it (its minus sign instead when negative) and one after it; a text as it is.
class PrintZoneLine {
  public:
    static constexpr std::size_t kZoneWidth = 14;

    PrintZoneLine& Text(const std::string& text);
    PrintZoneLine& Number(long number);
    PrintZoneLine& Next();

    const std::string& str() const { return line_; }

  private:
    std::string line_;
};

}  // namespace vld
