// Fuzz target of the return-code files that the suite's programs leave: any bytes are read as one.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "services/RunShell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vld::fuzz::WriteBytes(folder.file("simulate.rtn"), bytes);
    std::vector<vld::ShellTask> tasks(1);
    tasks[0].CommandLine = "simulate";
    tasks[0].ReturnCodeFile = folder.file("simulate.rtn");
    vld::ReadReturnCodes(tasks);
    return 0;
}
