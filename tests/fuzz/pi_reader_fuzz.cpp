// Fuzz target of the PI time-series reader: the input is a PI file and its companion file (the layout of
// SplitTwoFiles). Besides crashes it stops on a read that fails without saying why, and on series whose
// value count and room disagree.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "pi/PiSeriesReader.h"
#include "services/Reporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const vld::fuzz::TwoFiles files = vld::fuzz::SplitTwoFiles(data, size);
    vld::fuzz::WriteBytes(folder.file("input.xml"), files.first);
    vld::fuzz::WriteBytes(folder.file("input.bin"), files.second);

    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    std::vector<vld::clsSeries> series;
    std::string error;
    if (vld::getSeriesFromXML(messages, folder.file("input.xml"), series, error)) {
        for (const vld::clsSeries& s : series) {
            if (s.lValCounter() != s.Room() ||
                (s.lValCounter() > 0 && s.dtEventDate(s.lValCounter()) == -1)) {
                std::abort();
            }
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
