/*
 * Checks a TSR function code, shapes the output block for it and runs ComputeTsrFunction, turning
 * its result into a return code and error text.
 */
#include "results/RunTsrFunction.h"

#include <optional>

#include "results/ResultCodes.h"
#include "results/TsrStatistics.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

struct Dimensions {
    int locations = 0;
    int parameters = 0;
    int times = 0;
};

// Gives the output shape for each function code; nullopt marks a code that is refused. Code 1
// gives a block with no entries.
std::optional<Dimensions> OutputDimensions(int functionCode, const ResultData& input) {
    const ValueBlock& in = input.values;
    if (functionCode == 3003) {
        return Dimensions{1, in.Parameters(), in.Times()};
    }
    if (functionCode >= 4001 && functionCode <= 4004) {
        return Dimensions{in.Locations(), in.Parameters(), 1};
    }
    if (functionCode == 1) {
        return Dimensions{};
    }
    return std::nullopt;
}

}  // namespace

int RunTsrFunction(Reporter& messages, int functionCode, const ResultData& input, ResultData& output,
                   std::string& errorText, float missingValue) {
    std::optional<Dimensions> size = OutputDimensions(functionCode, input);
    if (!size) {
        ReportMessage(messages, "This TSRFunction action is not correctly handled: \r\nOperation Cancelled",
                      MsgBox::Exclamation, "", Level::Error, false);
        // The output is left untouched.
        return 1;
    }
    output = {};
    int code = ResultCode::CodeOf([&] {
        // Every output entry starts as missingValue, so entries the computation does not set read
        // as missing.
        output.values = ValueBlock(size->locations, size->parameters, size->times, missingValue);
        return ComputeTsrFunction(functionCode, input, missingValue, output);
    });
    if (code != 0 && code != kTsrAllMissingWarning) {
        errorText = "Error in TSRFUNC " + std::to_string(code);
        return code;
    }
    return 0;
}

}  // namespace vld
