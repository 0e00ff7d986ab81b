// A stand-in for any of the suite's programs in the program runner's tests.
//
// Switches, done in this order (and the common ones of standin/StandInRun.h, such as --crash,
// --delay-ms N, --return-file FILE, --return-code N, --message TEXT, --exit-code N):
//   --touch FILE          create FILE (empty)
//   --wait-for FILE       wait until FILE exists; after 10 s give up with return code 99
//   --args-file FILE      write each argument received (after the program name) on a line of its own
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "standin/StandInRun.h"

namespace {

bool WaitFor(const std::string& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        if (arguments.Has("--touch")) {
            std::ofstream(arguments.Value("--touch"));
        }
        if (arguments.Has("--wait-for") && !WaitFor(arguments.Value("--wait-for"))) {
            return {99, "timed out waiting for " + arguments.Value("--wait-for")};
        }
        if (arguments.Has("--args-file")) {
            std::ofstream out(arguments.Value("--args-file"), std::ios::binary);
            for (const std::string& argument : arguments.Received()) {
                out << argument << '\n';
            }
        }
        return {};
    });
}
