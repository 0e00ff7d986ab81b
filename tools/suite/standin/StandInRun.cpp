#include "standin/StandInRun.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <thread>

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"

namespace vld::suite {

namespace {

// An argument as it would be written on a command line, so the log shows where each one ends.
std::string Quoted(const std::string& argument) {
    return argument.empty() || argument.find_first_of(" \t") != std::string::npos ? "\"" + argument + "\""
                                                                                  : argument;
}

void AppendCallLog(const std::string& file, const StandInArguments& arguments) {
    std::string line;
    for (const std::string& argument : arguments.Received()) {
        line += (line.empty() ? "" : " ") + Quoted(argument);
    }
    std::ofstream(platform::ResolveCase(file), std::ios::binary | std::ios::app) << line << "\r\n";
}

// The call number kept in the counter file: the number there plus one, written back. Runs side by side
// take turns through a lock beside it, so each gets a number of its own.
int CountCall(const std::string& file) {
    platform::FileLock turn;
    std::string lockError;
    while (turn.TryLock(file + ".lock", lockError) == platform::FileLock::Result::HeldElsewhere) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int call = std::atoi(platform::ReadWholeFile(file).value_or("0").c_str()) + 1;
    std::string error;
    platform::WriteFileAtomically(file, std::to_string(call) + "\r\n", error);
    return call;
}

// "--on-input FILE" with "--holding TEXT" or "--lacking TEXT"; true without "--on-input".
bool InputAsAsked(const StandInArguments& arguments) {
    if (!arguments.Has("--on-input")) {
        return true;
    }
    const bool holding = arguments.Has("--holding");
    const std::string text = arguments.Value(holding ? "--holding" : "--lacking");
    const std::string content =
        platform::ReadWholeFile(platform::ResolveCase(arguments.Value("--on-input"))).value_or("");
    return (content.find(text) != std::string::npos) == holding;
}

void WriteReturnCodeFile(const std::string& file, const StandInResult& result) {
    std::ofstream(platform::ResolveCase(file), std::ios::binary)
        << result.code << (result.message.empty() ? "" : " " + result.message) << "\r\n";
}

StandInResult DoWork(const std::function<StandInResult()>& work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        return {2, failure.what()};
    }
}

// Work for the processor alone, measured in processor time, so runs side by side compete for cores and
// take longer when there are fewer cores than runs, as a real simulation would.
void KeepBusy(std::chrono::milliseconds duration) {
    const std::clock_t until =
        std::clock() + static_cast<std::clock_t>(duration.count() * CLOCKS_PER_SEC / 1000);
    volatile unsigned long long sum = 0;
    while (std::clock() < until) {
        for (int i = 0; i < 100000; ++i) {
            sum = sum + static_cast<unsigned long long>(i) * i;
        }
    }
}

}  // namespace

int RunStandIn(const StandInArguments& arguments, const std::function<StandInResult()>& work) {
    if (arguments.Has("--log")) {
        AppendCallLog(arguments.Value("--log"), arguments);
    }
    if (arguments.Has("--pid-file")) {
        std::string error;
        platform::WriteFileAtomically(arguments.Value("--pid-file"),
                                      std::to_string(platform::CurrentProcessId()), error);
    }
    if (arguments.Has("--parent-file")) {
        std::ofstream(arguments.Value("--parent-file"), std::ios::binary | std::ios::app)
            << platform::ParentProcessId() << "\n";
    }
    const int call = arguments.Has("--count-file") ? CountCall(arguments.Value("--count-file")) : 0;
    const bool faultsAct =
        (!arguments.Has("--on-call") || arguments.Integer("--on-call", 0) == call) && InputAsAsked(arguments);
    if (faultsAct && arguments.Has("--crash")) {
        std::abort();
    }
    if (faultsAct && arguments.Has("--delay-ms")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(arguments.Integer("--delay-ms", 0)));
    }
    if (faultsAct && arguments.Has("--busy-ms")) {
        KeepBusy(std::chrono::milliseconds(arguments.Integer("--busy-ms", 0)));
    }
    StandInResult result = faultsAct && arguments.Has("--skip-work") ? StandInResult{} : DoWork(work);
    if (faultsAct && arguments.Has("--return-code")) {
        result = {arguments.Integer("--return-code", 0), arguments.Value("--message")};
    }
    if (arguments.Has("--return-file")) {
        WriteReturnCodeFile(arguments.Value("--return-file"), result);
    }
    return arguments.Integer("--exit-code", 0);
}

}  // namespace vld::suite
