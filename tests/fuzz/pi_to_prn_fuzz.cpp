// Fuzz target of the conversion of PI series into PRN time tables: the input is a PI file and its
// companion file (the layout of SplitTwoFiles); every series it holds is converted, with and without the
// zero column. Besides crashes it stops on a conversion that reports success without a table.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "pi/PiSeriesReader.h"
#include "pi/SeriesConversion.h"
#include "services/Reporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const vld::fuzz::TwoFiles files = vld::fuzz::SplitTwoFiles(data, size);
    const std::string xml = folder.file("input.xml");
    vld::fuzz::WriteBytes(xml, files.first);
    vld::fuzz::WriteBytes(folder.file("input.bin"), files.second);

    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    std::vector<vld::clsSeries> series;
    std::string error;
    vld::getSeriesFromXML(messages, xml, series, error);
    for (std::size_t i = 0; i < series.size() && i < 3; ++i) {
        for (const bool zeroColumn : {false, true}) {
            std::string prn;
            if (vld::ConvertXML2PRN(messages, xml, series[i].sLocationID, series[i].sParameterID, false,
                                    zeroColumn, prn) &&
                !std::filesystem::is_regular_file(prn)) {
                std::abort();
            }
        }
    }
    return 0;
}
