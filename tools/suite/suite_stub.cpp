// A stand-in for any of the suite's programs in tests: it does what its options say, in this order.
//   --touch FILE          create FILE (empty)
//   --wait-for FILE       wait until FILE exists; after 10 s give up with return code 99
//   --delay-ms N          sleep N milliseconds
//   --args-file FILE      write each argument received (after the program name) on a line of its own
//   --return-file FILE    write the return-code file: the code, and a blank and the message when given
//   --return-code N       the code for the return-code file (default 0)
//   --message TEXT        the message for the return-code file
//   --crash               end abnormally (after everything above)
//   --exit-code N         the exit status otherwise (default 0)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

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
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--crash") {
            options[args[i]] = "1";
        } else if (args[i].starts_with("--") && i + 1 < args.size()) {
            options[args[i]] = args[i + 1];
            ++i;
        }
    }
    const auto option = [&](const std::string& name) {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    };

    if (!option("--touch").empty()) {
        std::ofstream(option("--touch"));
    }
    std::string code = option("--return-code").empty() ? "0" : option("--return-code");
    std::string message = option("--message");
    if (!option("--wait-for").empty() && !WaitFor(option("--wait-for"))) {
        code = "99";
        message = "timed out waiting for " + option("--wait-for");
    }
    if (!option("--delay-ms").empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(option("--delay-ms").c_str())));
    }
    if (!option("--args-file").empty()) {
        std::ofstream out(option("--args-file"), std::ios::binary);
        for (const std::string& arg : args) {
            out << arg << '\n';
        }
    }
    if (!option("--return-file").empty()) {
        std::ofstream out(option("--return-file"), std::ios::binary);
        out << code << (message.empty() ? "" : " " + message) << "\r\n";
    }
    if (!option("--crash").empty()) {
        std::abort();
    }
    return std::atoi(option("--exit-code").c_str());
}
