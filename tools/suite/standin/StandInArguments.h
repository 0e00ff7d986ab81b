#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vld::suite {

// The command line of a stand-in. "--crash" is a flag, every other "--name" takes the next argument as
// its value; any other argument is only kept for the call log (the job loop appends
// "/ParentHWND 123 /STOP_ON_ALL_ERRORS" in the window's runs, viewers get file names appended).
class StandInArguments {
  public:
    StandInArguments(int argc, char** argv);

    bool Has(std::string_view name) const;
    // The value of the last occurrence of the option; fallback when it is absent.
    std::string Value(std::string_view name, const std::string& fallback = "") const;
    // The values of every occurrence, in order (for options that may be repeated).
    std::vector<std::string> Values(std::string_view name) const;
    // The option's leading whole number; fallback when it is absent.
    int Integer(std::string_view name, int fallback) const;

    // The arguments after the program name, as received.
    const std::vector<std::string>& Received() const { return received_; }

  private:
    std::vector<std::string> received_;
    std::vector<std::pair<std::string, std::string>> options_;
};

}  // namespace vld::suite
