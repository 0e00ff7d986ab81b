// Fuzz target of the classic batch file reader and writer: the input is a .vbf file.

#include "BatchFuzzTarget.h"
#include "batch/ClassicBatchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vld::fuzz::CheckBatchFile(data, size, "vbf", vld::Load_VBF_File, vld::Write_VBF_File);
    return 0;
}
