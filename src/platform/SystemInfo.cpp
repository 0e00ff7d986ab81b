/*
 * Describes the running system from the distribution's os-release file and uname, and counts the
 * processors this process may run on.
 */
#include "platform/SystemInfo.h"

#include <sched.h>
#include <sys/utsname.h>

#include <algorithm>
#include <fstream>

namespace vld::platform {

namespace {

// PRETTY_NAME of os-release, without its quotes.
std::string DistributionName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        // rfind from position 0 tests only for the prefix; 12 is the length of "PRETTY_NAME=". A
        // missing file reads no line and gives "", which sends ReadSystemInfo to the kernel name.
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string name = line.substr(12);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
                name = name.substr(1, name.size() - 2);
            }
            return name;
        }
    }
    return "";
}

}  // namespace

std::optional<SystemInfo> ReadSystemInfo() {
    utsname names{};
    if (uname(&names) != 0) {
        return std::nullopt;
    }
    SystemInfo info;
    info.OsName = DistributionName();
    if (info.OsName.empty()) {
        info.OsName = names.sysname;
    }
    info.Kernel = std::string(names.sysname) + " " + names.release;
    info.Architecture = names.machine;
    return info;
}

int ProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask is counted, so processors the process may not use are left out; failure
    // gives 1, and max keeps an empty mask at 1.
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace vld::platform
