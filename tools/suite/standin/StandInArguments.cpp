#include "standin/StandInArguments.h"

#include <algorithm>
#include <cstdlib>

namespace vld::suite {

StandInArguments::StandInArguments(int argc, char** argv) : received_(argv + 1, argv + argc) {
    for (std::size_t i = 0; i < received_.size(); ++i) {
        const std::string& argument = received_[i];
        if (!argument.starts_with("--")) {
            continue;
        }
        // "--crash" and a trailing "--name" get an empty value. Any other option takes the next
        // argument even when that starts with "--", so "--log --crash" makes "--crash" the log's
        // value.
        if (argument == "--crash" || i + 1 == received_.size()) {
            options_.emplace_back(argument, "");
        } else {
            options_.emplace_back(argument, received_[++i]);
        }
    }
}

bool StandInArguments::Has(std::string_view name) const {
    return std::any_of(options_.begin(), options_.end(),
                       [&](const auto& option) { return option.first == name; });
}

std::string StandInArguments::Value(std::string_view name, const std::string& fallback) const {
    const auto found = std::find_if(options_.rbegin(), options_.rend(),
                                    [&](const auto& option) { return option.first == name; });
    return found == options_.rend() ? fallback : found->second;
}

std::vector<std::string> StandInArguments::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [optionName, value] : options_) {
        if (optionName == name) {
            values.push_back(value);
        }
    }
    return values;
}

int StandInArguments::Integer(std::string_view name, int fallback) const {
    // atoi reads the leading digits ("12ms" gives 12) and gives 0 for a value with none, so a
    // present but non-numeric option yields 0 rather than fallback.
    return Has(name) ? std::atoi(Value(name).c_str()) : fallback;
}

}  // namespace vld::suite
