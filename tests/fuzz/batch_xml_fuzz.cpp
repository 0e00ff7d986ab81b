// Fuzz target of the XML batch file reader and writer: the input is an XML batch document.

#include "BatchFuzzTarget.h"
#include "batch/XmlBatchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vld::fuzz::CheckBatchFile(data, size, "xml", vld::Load_XML_File, vld::Write_XML_File);
    return 0;
}
