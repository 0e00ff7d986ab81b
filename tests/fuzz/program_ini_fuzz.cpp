// Fuzz target of the program ini: any bytes are read as the program ini file by everything that reads
// one at start, the settings, the case file names and the PI header attributes. Besides crashes it stops
// on a read that never ends: the ini is a file of the installation, often edited by hand.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "casemanager/clsFileNames.h"
#include "pi/PiSeriesWriter.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"
#include "services/Reporter.h"
#include "services/clsReadIniSection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const std::string ini = folder.file("vldbatch.ini");
    vld::fuzz::WriteBytes(ini, std::string_view(reinterpret_cast<const char*>(data), size));

    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    vld::LoadProgramSettings(messages, ini);
    vld::clsFileNames names(ini);
    vld::ReadPiRootAttributes(ini);
    vld::IniAccess::ReadIniValue("General", "SimulateCall", "", ini);
    for (const char* name : {"General", "VELDO FileNames", "FLOXPIXMLHEADER"}) {
        vld::clsReadIniSection section;
        section.File = ini;
        section.Section = name;
        section.ReadSection(true);
        for (const std::string& key : section.KeyAsArray()) {
            section.GetKey(key);
        }
    }
    return 0;
}
